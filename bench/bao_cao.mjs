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

const CAC_N = fs
  .readdirSync(thu_muc)
  .filter((f) => /^api-\d+\.json$/.test(f))
  .map((f) => Number(f.match(/\d+/)[0]))
  .sort((a, b) => a - b);

const PHEP = [
  ['khoi_dong', 'start-up (Api + first lay_trang_thai)', 'b'],
  ['chon_thu_muc', 'chon_thu_muc', 'b'],
  ['lay_trang_thai', 'lay_trang_thai', 'b'],
  ['cap_nhat_quy_tac', 'cap_nhat_quy_tac (one rule "thay")', 'b'],
  ['dat_loai_file', 'dat_loai_file (drop "docx")', 'b'],
  ['doi_ten', 'doi_ten (every ready row, fresh copy)', 'c'],
];

const ra = ['# Benchmark results', '', may(), ''];
const muc_tieu = [];
for (const n of CAC_N) {
  const nen = doc(`nen-${n}.json`);
  const api = doc(`api-${n}.json`);
  const san = { a: trung_vi(nen.a), b: trung_vi(nen.b), c: trung_vi(nen.c) };
  ra.push(`## ${so(n)} files (${nen.a.length} runs; median, min–max, in ms)`, '');
  ra.push('| floor | time |', '|---|---|');
  ra.push(`| (a) readdir + chu_thuong + sort | ${bo(nen.a)} |`);
  ra.push(`| (b) (a) + second enumeration counting extensions | ${bo(nen.b)} |`);
  ra.push(`| (c) fstatat + renameat2(RENAME_NOREPLACE), ${so(nen.so_cap)} renames | ${bo(nen.c)} |`, '');
  ra.push('| Api call, through CauNoi::goi_van_ban | time | ratio to floor | answer bytes | bytes per file |');
  ra.push('|---|---|---|---|---|');
  const ti_le = {};
  for (const [khoa, nhan, san_khoa] of PHEP) {
    const p = api.phep[khoa];
    const r = trung_vi(p.ms) / san[san_khoa];
    ti_le[khoa] = r;
    ra.push(`| ${nhan} | ${bo(p.ms)} | ${r.toFixed(2)}x (${san_khoa}) | ${so(p.byte)} | ${(p.byte / n).toFixed(0)} |`);
  }
  const mb = api.bo_nho_dinh_kb / 1024;
  ra.push('', `Peak memory of the Api process (ru_maxrss): ${mb.toFixed(1)} MB; after each step of the first run: ` +
    Object.entries(api.bo_nho_theo_buoc_kb).map(([k, v]) => `${k} ${(v / 1024).toFixed(1)}`).join(', ') +
    ` MB. doi_ten renamed ${so(api.doi_ten_thanh_cong)} files.`, '');
  if (n === 10000) {
    muc_tieu.push([`cap_nhat_quy_tac, 10,000 files: ≤ 5x (b)`, ti_le.cap_nhat_quy_tac, ti_le.cap_nhat_quy_tac <= 5]);
  }
  if (n === 100000) {
    muc_tieu.push([`chon_thu_muc, 100,000 files: ≤ 5x (b)`, ti_le.chon_thu_muc, ti_le.chon_thu_muc <= 5]);
    muc_tieu.push([`cap_nhat_quy_tac, 100,000 files: ≤ 5x (b)`, ti_le.cap_nhat_quy_tac, ti_le.cap_nhat_quy_tac <= 5]);
    muc_tieu.push([`doi_ten, 100,000 files: ≤ 1.3x (c)`, ti_le.doi_ten, ti_le.doi_ten <= 1.3]);
    muc_tieu.push([`peak memory, 100,000 files: < 300 MB`, mb, mb < 300, 'MB']);
  }
}

const trang = doc('trang.json');
if (trang) {
  ra.push(`## The page (headless Chromium, ${trang.khung_cuon}-frame scroll through the whole table)`, '');
  ra.push('| snapshot | answer bytes | received → painted, ms | frame median / p95 / longest, ms | frames > ' +
    `${trang.khung_dai_ms} ms | long tasks |`);
  ra.push('|---|---|---|---|---|---|');
  for (const [ten, t] of Object.entries(trang)) {
    if (!t || !Array.isArray(t.lan)) continue;
    const lan = t.lan;
    const ve = lan.map((l) => l.ve_ms);
    const tv = (k) => ms(trung_vi(lan.map((l) => l[k])));
    const dem = (k) => String(trung_vi(lan.map((l) => l[k])));
    const khung = `${tv('khung_trung_vi_ms')} / ${tv('khung_p95_ms')} / ${tv('khung_dai_nhat_ms')}`;
    const dai = `${dem('so_khung_dai')} | ${dem('so_viec_dai')}`;
    ra.push(`| ${so(Number(ten))} rows | ${so(t.byte)} | ${bo(ve)} | ${khung} | ${dai} |`);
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
