// Turns the JSON lines of one benchmark run (a folder of nen-N.json, api-N.json and trang.json) into the
// Markdown report: the machine, the floor, every Api figure with its ratio to the floor measured in the
// same run, the peak memory, the page, and each target met or missed.
//   node bench/bao_cao.mjs RUN_DIR "COMMAND"
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [thu_muc, lenh = 'bash bench/run.sh'] = process.argv.slice(2);
const doc = (ten) => {
  const f = path.join(thu_muc, ten);
  return fs.existsSync(f) ? JSON.parse(fs.readFileSync(f, 'utf8')) : null;
};

const trung_vi = (ds) => {
  const s = [...ds].sort((a, b) => a - b);
  const g = Math.floor(s.length / 2);
  return s.length % 2 ? s[g] : (s[g - 1] + s[g]) / 2;
};
const ms = (x) => (x >= 100 ? x.toFixed(0) : x >= 10 ? x.toFixed(1) : x.toFixed(2));
const bo = (ds) => `${ms(trung_vi(ds))} (${ms(Math.min(...ds))}–${ms(Math.max(...ds))})`;
const so = (x) => x.toLocaleString('en-US');
const dat = (ok) => (ok ? 'met' : '**missed**');

function may() {
  const cpu = fs
    .readFileSync('/proc/cpuinfo', 'utf8')
    .split('\n')
    .find((d) => d.startsWith('model name'));
  return [
    `- Machine: ${os.cpus().length} CPUs (nproc), ${cpu ? cpu.split(':')[1].trim() : os.cpus()[0].model}, ` +
      `${(os.totalmem() / 2 ** 30).toFixed(1)} GiB memory, ${os.type()} ${os.release()}`,
    `- Date: ${new Date().toISOString().replace('T', ' ').slice(0, 16)} UTC; load average at the end ` +
      `${os
        .loadavg()
        .map((x) => x.toFixed(2))
        .join(', ')}`,
    `- Command: \`${lenh}\``,
  ].join('\n');
}

// One file per size and run (nen-N-RUN.json, api-N-RUN.json): the floor and the Api are measured in turn,
// run after run, so that both see the machine in the same state.
const cac_file = (loai, n) =>
  fs
    .readdirSync(thu_muc)
    .filter((f) => new RegExp(`^${loai}-${n}(-\\d+)?\\.json$`).test(f))
    .sort()
    .map((f) => doc(f));
// Each floor figure, and each Api step, as its wall times `ms` and CPU times `cpu_ms` over the runs.
const gop_nen = (n) =>
  cac_file('nen', n).reduce((kq, x) => {
    for (const k of ['a', 'b', 'c', 'd']) {
      kq[k] ??= { ms: [], cpu_ms: [] };
      kq[k].ms.push(...x[k].ms);
      kq[k].cpu_ms.push(...x[k].cpu_ms);
    }
    kq.so_cap = x.so_cap;
    return kq;
  }, {});
const gop_api = (n) =>
  cac_file('api', n).reduce((kq, x) => {
    if (!kq.phep) return structuredClone(x);
    for (const [k, p] of Object.entries(x.phep)) {
      kq.phep[k].ms.push(...p.ms);
      kq.phep[k].cpu_ms.push(...p.cpu_ms);
    }
    kq.bo_nho_dinh_kb = Math.max(kq.bo_nho_dinh_kb, x.bo_nho_dinh_kb);
    return kq;
  }, {});

const CAC_N = [
  ...new Set(
    fs
      .readdirSync(thu_muc)
      .map((f) => f.match(/^api-(\d+)(-\d+)?\.json$/))
      .filter(Boolean)
      .map((m) => Number(m[1])),
  ),
].sort((a, b) => a - b);

const PHEP = [
  ['khoi_dong', 'start-up (Api + first lay_trang_thai)', 'b'],
  ['chon_thu_muc', 'chon_thu_muc', 'b'],
  ['lay_trang_thai', 'lay_trang_thai', 'b'],
  ['cap_nhat_quy_tac', 'cap_nhat_quy_tac (one rule "thay")', 'b'],
  ['dat_loai_file', 'dat_loai_file (drop "docx")', 'b'],
  ['quet', 'quet (the rules the automatic scan derived)', 'b'],
  ['quet_shell', 'quet through the JSON-lines shell (request line in, answer line out)', 'b'],
  ['kiem_tra_doi_ten', 'kiem_tra_doi_ten (the plan checked before the rename)', 'b'],
  ['doi_ten', 'doi_ten (every ready row, fresh copy)', 'c'],
  ['quet_sau_doi_ten', 'quet on the renamed copy (the rescan doi_ten ends with)', 'b'],
  ['hoan_tac', 'hoan_tac (every rename of doi_ten taken back, then the rescan)', 'd'],
];

const ra = ['# Benchmark results', '', may(), ''];
const muc_tieu = [];
for (const n of CAC_N) {
  const nen = gop_nen(n);
  const api = gop_api(n);
  const san = {}, san_cpu = {};
  for (const k of ['a', 'b', 'c', 'd']) {
    san[k] = trung_vi(nen[k].ms);
    san_cpu[k] = trung_vi(nen[k].cpu_ms);
  }
  ra.push(`## ${so(n)} files (${nen.a.ms.length} runs of each, in turn; median, min–max, in ms)`, '');
  ra.push('| floor | time | CPU time |', '|---|---|---|');
  const dong_nen = (k, nhan) => ra.push(`| ${nhan} | ${bo(nen[k].ms)} | ${bo(nen[k].cpu_ms)} |`);
  dong_nen('a', '(a) readdir + chu_thuong + sort');
  dong_nen('b', '(b) (a) + second enumeration counting extensions');
  dong_nen('c', `(c) fstatat + renameat2(RENAME_NOREPLACE), ${so(nen.so_cap)} renames`);
  dong_nen('d', "(d) (c) + fstatat of the old name (the rename pass's folder test)");
  ra.push('');
  ra.push('| Api call, through CauNoi::goi_van_ban (the shell\'s line where said) | time | ratio to floor | ' +
    'CPU time | CPU ratio | answer bytes | bytes per file |');
  ra.push('|---|---|---|---|---|---|---|');
  const ti_le = {}, ti_le_cpu = {};
  for (const [khoa, nhan, san_khoa] of PHEP) {
    const p = api.phep[khoa];
    if (!p) continue;  // a step older runs did not measure
    const r = trung_vi(p.ms) / san[san_khoa];
    const r_cpu = trung_vi(p.cpu_ms) / san_cpu[san_khoa];
    ti_le[khoa] = r;
    ti_le_cpu[khoa] = r_cpu;
    const them = san_khoa === 'c' ? `, ${(trung_vi(p.ms) / san.d).toFixed(2)}x (d)` : '';
    ra.push(`| ${nhan} | ${bo(p.ms)} | ${r.toFixed(2)}x (${san_khoa})${them} | ${ms(trung_vi(p.cpu_ms))} | ` +
      `${r_cpu.toFixed(2)}x (${san_khoa}) | ${so(p.byte)} | ${(p.byte / n).toFixed(0)} |`);
  }
  const mb = api.bo_nho_dinh_kb / 1024;
  ra.push('', `Peak memory of an Api process (ru_maxrss, the largest of the runs): ${mb.toFixed(1)} MB; ` +
    'after each step of the first run: ' +
    Object.entries(api.bo_nho_theo_buoc_kb).map(([k, v]) => `${k} ${(v / 1024).toFixed(1)}`).join(', ') +
    ` MB. doi_ten renamed ${so(api.doi_ten_thanh_cong)} files.`, '');
  if (n === 10000) {
    muc_tieu.push([`cap_nhat_quy_tac, 10,000 files: ≤ 5x (b)`, ti_le.cap_nhat_quy_tac, ti_le.cap_nhat_quy_tac <= 5]);
  }
  if (n === 100000) {
    muc_tieu.push([`chon_thu_muc, 100,000 files: ≤ 5x (b)`, ti_le.chon_thu_muc, ti_le.chon_thu_muc <= 5]);
    muc_tieu.push([`cap_nhat_quy_tac, 100,000 files: ≤ 5x (b)`, ti_le.cap_nhat_quy_tac, ti_le.cap_nhat_quy_tac <= 5]);
    if (ti_le.quet_shell !== undefined) {
      muc_tieu.push([`shell's quet, 100,000 files: ≤ 3x (b)`, ti_le.quet_shell, ti_le.quet_shell <= 3]);
      const r = ti_le_cpu.quet_shell;
      muc_tieu.push([`(shell's quet, 100,000 files, CPU time against (b)'s: ≤ 3x)`, r, r <= 3]);
    }
    muc_tieu.push([`doi_ten, 100,000 files: ≤ 1.3x (c)`, ti_le.doi_ten, ti_le.doi_ten <= 1.3]);
    const ti_le_d = trung_vi(api.phep.doi_ten.ms) / san.d;
    muc_tieu.push([`(doi_ten, 100,000 files, against (d): ≤ 1.3x)`, ti_le_d, ti_le_d <= 1.3]);
    muc_tieu.push([`peak memory, 100,000 files: < 300 MB`, mb, mb < 300, 'MB']);
  }
}

const trang = doc('trang.json');
if (trang) {
  ra.push(`## The page (headless Chromium; ${trang.khung_cuon}-frame scrolls)`, '');
  ra.push('| snapshot | answer bytes | received → painted, ms | scroll | frame median / p95 / longest, ms | ' +
    `frames > ${trang.khung_dai_ms} ms | long tasks |`);
  ra.push('|---|---|---|---|---|---|---|');
  for (const [ten, t] of Object.entries(trang)) {
    if (!t || !Array.isArray(t.lan)) continue;
    const lan = t.lan;
    const ve = lan.map((l) => l.ve_ms);
    for (const [kieu, nhan] of [['nhanh', 'fling, top to bottom'], ['deu', 'steady, 3 rows a frame']]) {
      const tv = (k) => ms(trung_vi(lan.map((l) => l[kieu][k])));
      const dem = (k) => String(trung_vi(lan.map((l) => l[kieu][k])));
      const khung = `${tv('khung_trung_vi_ms')} / ${tv('khung_p95_ms')} / ${tv('khung_dai_nhat_ms')}`;
      const dau = kieu === 'nhanh' ? `| ${so(Number(ten))} rows | ${so(t.byte)} | ${bo(ve)} ` : '| | | ';
      ra.push(`${dau}| ${nhan} | ${khung} | ${dem('so_khung_dai')} | ${dem('so_viec_dai')} |`);
    }
    if (Number(ten) === 100000) {
      muc_tieu.push([`page paints 100,000 rows: < 1000 ms`, trung_vi(ve), trung_vi(ve) < 1000, 'ms']);
    }
  }
  ra.push('', `(${Object.values(trang).find((t) => t?.lan)?.lan.length ?? 0} page loads per snapshot; medians.)`, '');
}

ra.push('## Targets', '', '| target | this run | |', '|---|---|---|');
for (const [nhan, gia_tri, ok, don_vi] of muc_tieu) {
  ra.push(`| ${nhan} | ${don_vi ? `${gia_tri.toFixed(0)} ${don_vi}` : `${gia_tri.toFixed(2)}x`} | ${dat(ok)} |`);
}
console.log(ra.join('\n'));
