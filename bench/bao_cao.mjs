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
  ['thong_ke_cau_truc', 'thong_ke_cau_truc (the structures, gathered by the scan)', 'b'],
  ['luu_bo_quy_tac', 'luu_bo_quy_tac (the rule set written beside, then moved over)', 'b'],
  ['mo_bo_quy_tac', 'mo_bo_quy_tac (the set read, then one rescan with its rules)', 'b'],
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
    if (ti_le.mo_bo_quy_tac !== undefined) {
      // A rule set is worth opening only if it costs no more than the rescan it ends with.
      for (const k of ['thong_ke_cau_truc', 'mo_bo_quy_tac']) {
        const r = trung_vi(api.phep[k].ms) / trung_vi(api.phep.quet.ms);
        muc_tieu.push([`${k}, 100,000 files: ≤ 1.1x quet`, r, r <= 1.1]);
      }
    }
    muc_tieu.push([`doi_ten, 100,000 files: ≤ 1.3x (c)`, ti_le.doi_ten, ti_le.doi_ten <= 1.3]);
    const ti_le_d = trung_vi(api.phep.doi_ten.ms) / san.d;
    muc_tieu.push([`(doi_ten, 100,000 files, against (d): ≤ 1.3x)`, ti_le_d, ti_le_d <= 1.3]);
    muc_tieu.push([`peak memory, 100,000 files: < 300 MB`, mb, mb < 300, 'MB']);
  }
}

// Slow patterns: cham-N-P.json, the largest folder with P names on which nested repeats are slow.
const cham = fs
  .readdirSync(thu_muc)
  .map((f) => f.match(/^cham-(\d+)-(\d+)\.json$/))
  .filter(Boolean)
  .map((m) => ({ n: Number(m[1]), p: Number(m[2]), ...doc(m[0]) }))
  .sort((a, b) => a.p - b.p);
if (cham.length) {
  const cac_mau = Object.keys(cham[0].phep);
  ra.push(`## Patterns slow on some names (${so(cham[0].n)} files + P slow names; ms, median, min–max; CPU median)`, '');
  ra.push('Each pattern put first in front of the derived rules, "thay" → "DOC"; `cap_nhat_quy_tac` rescans and ' +
    'answers, `thong_ke_quy_tac` follows. A slow name is 30 letters "a", "!" and a number.', '');
  const o = (t) => `${bo(t.ms)}; CPU ${ms(trung_vi(t.cpu_ms))}`;
  ra.push(`| P | ${cac_mau.map((m) => (m.startsWith('(') ? m.slice(1, -1) : `\`${m}\``)).join(' | ')} | thong_ke_quy_tac |`);
  ra.push(`|---|${cac_mau.map(() => '---').join('|')}|---|`);
  for (const c of cham) {
    const thong_ke = { ms: [], cpu_ms: [] };
    for (const x of Object.values(c.phep)) {
      thong_ke.ms.push(...x.thong_ke_quy_tac.ms);
      thong_ke.cpu_ms.push(...x.thong_ke_quy_tac.cpu_ms);
    }
    ra.push(`| ${so(c.p)} | ${cac_mau.map((m) => o(c.phep[m].cap_nhat_quy_tac)).join(' | ')} | ${o(thong_ke)} |`);
  }
  const mot = cham.at(-1).ms_mot_ten_cham;
  ra.push('', `One slow name under the work bound (${cham.at(-1).gioi_han_buoc} ICU units of 10,000 steps): ` +
    Object.entries(mot).map(([m, x]) => `\`${m}\` ${ms(x.ms)} ms (CPU ${ms(x.cpu_ms)})`).join(', ') + '.', '');
  const lon = cham.at(-1);
  const ms_lon = Math.max(...Object.entries(lon.phep).filter(([m]) => !m.startsWith('(')).map(([, x]) => trung_vi(x.cap_nhat_quy_tac.ms)));
  muc_tieu.push([`slow pattern, ${so(lon.n)} files + ${so(lon.p)} slow names: a few seconds (< 5 s)`, ms_lon, ms_lon < 5000, 'ms']);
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
    if (lan.every((l) => l.tim_dau && l.tim_sau)) {
      const tim = (k) => `${bo(lan.map((l) => l[k].ms))} ms (${so(lan[0][k].so_hang)} rows found)`;
      ra.push(`| | | | search: first (folds the names) ${tim('tim_dau')}; next ${tim('tim_sau')} | | | |`);
    }
    if (Number(ten) === 100000) {
      muc_tieu.push([`page paints 100,000 rows: < 1000 ms`, trung_vi(ve), trung_vi(ve) < 1000, 'ms']);
    }
  }
  ra.push('', `(${Object.values(trang).find((t) => t?.lan)?.lan.length ?? 0} page loads per snapshot; medians.)`, '');
}

// The real window (cua_so-N.json): each page action until settled and each bridge round trip, beside the
// core's time for the same operation (the Api driver's median on the same folder in this run) and floor (b).
const cua_so = CAC_N.map((n) => [n, doc(`cua_so-${n}.json`)?.[n]]).filter(([, x]) => x);
if (cua_so.length) {
  ra.push('## The real window (Xvfb, driven over the DevTools protocol)', '');
  ra.push('Times in ms, median (min–max) of the repeats; "core" is the same operation through ' +
    '`CauNoi::goi_van_ban` in this run (median), "(b)" the floor of this run.', '');
  ra.push('| files | step | window | core | window / core | window / (b) |', '|---|---|---|---|---|---|');
  for (const [n, x] of cua_so) {
    const api = gop_api(n);
    const san_b = trung_vi(gop_nen(n).b.ms);
    const loi = (k) => (api.phep[k] ? trung_vi(api.phep[k].ms) : NaN);
    const dong = (nhan, ds, khoa_loi) => {
      const goc = loi(khoa_loi);
      ra.push(`| ${so(n)} | ${nhan} | ${bo(ds)} | ${ms(goc)} | ${(trung_vi(ds) / goc).toFixed(2)}x | ` +
        `${(trung_vi(ds) / san_b).toFixed(2)}x |`);
      return trung_vi(ds) / goc;
    };
    const cau_noi_quet = dong('bridge: `window.api.quet()` awaited, nothing rendered', x.cau_noi.quet, 'quet');
    const cau_noi_cn = dong('bridge: `window.api.cap_nhat_quy_tac(...)` awaited', x.cau_noi.cap_nhat_quy_tac,
      'cap_nhat_quy_tac');
    const hanh_dong = x.hanh_dong.map((l) => l.ms);
    dong('a rule\'s action changed in its select, until settled', hanh_dong, 'cap_nhat_quy_tac');
    dong('"Quét lại" clicked, until settled', x.quet_lai.map((l) => l.ms), 'quet');
    dong('a template part switched, until settled', x.phan_mau.map((l) => l.ms), 'cap_nhat_quy_tac');
    const phim = x.go_phim.phim;
    const cho = phim.map((p) => p.cho_ms);
    const khung = phim.map((p) => p.khung_ms ?? NaN);
    ra.push(`| ${so(n)} | typing ${phim.length} keys into "Thay bằng" (event → handler; event → next frame) | ` +
      `${ms(trung_vi(cho))} (max ${ms(Math.max(...cho))}); ${ms(trung_vi(khung))} (max ${ms(Math.max(...khung))}) ` +
      `| | ${phim.filter((p) => p.cho_ms > 16.7).length} keys waited more than a frame | ` +
      `settled ${ms(x.go_phim.yen_sau_phim_cuoi_ms)} after the last key${x.go_phim.dung ? '' : ', **text lost**'} |`);
    for (const [kieu, nhan] of [['nhanh', 'fling, top to bottom'], ['deu', 'steady, 3 rows a frame']]) {
      const c = x.cuon[kieu];
      ra.push(`| ${so(n)} | scroll of ${so(x.cuon.so_hang)} rows, ${nhan}: frame median / p95 / longest | ` +
        `${ms(c.khung_trung_vi_ms)} / ${ms(c.khung_p95_ms)} / ${ms(c.khung_dai_nhat_ms)} | | ` +
        `${c.so_viec_dai} long tasks, longest ${ms(c.viec_dai_nhat_ms)} | |`);
    }
    if (n === 10000) muc_tieu.push(['window: a rule\'s action changed, 10,000 files: ≤ 150 ms', trung_vi(hanh_dong),
      trung_vi(hanh_dong) <= 150, 'ms']);
    if (n === 100000) {
      muc_tieu.push(['window: a rule\'s action changed, 100,000 files: ≤ 1000 ms', trung_vi(hanh_dong),
        trung_vi(hanh_dong) <= 1000, 'ms']);
      for (const [nhan, r] of [['quet', cau_noi_quet], ['cap_nhat_quy_tac', cau_noi_cn]]) {
        muc_tieu.push([`window: the bridge adds ≤ 0.5x the core's time to ${nhan}, 100,000 files`, r - 1, r - 1 <= 0.5]);
      }
      const cho_max = Math.max(...cho);
      muc_tieu.push(['window: no keystroke waits over a frame (16.7 ms), 100,000 files', cho_max, cho_max <= 16.7, 'ms']);
      const dai = Math.max(x.cuon.nhanh.viec_dai_nhat_ms, x.cuon.deu.viec_dai_nhat_ms);
      muc_tieu.push(['window: scrolling 100,000 rows, no long task over 50 ms', dai, dai <= 50, 'ms']);
    }
  }
  ra.push('');
}

ra.push('## Targets', '', '| target | this run | |', '|---|---|---|');
for (const [nhan, gia_tri, ok, don_vi] of muc_tieu) {
  ra.push(`| ${nhan} | ${don_vi ? `${gia_tri.toFixed(0)} ${don_vi}` : `${gia_tri.toFixed(2)}x`} | ${dat(ok)} |`);
}
console.log(ra.join('\n'));
