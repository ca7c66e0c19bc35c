// The real window under Xvfb, driven over the DevTools protocol as a user drives it: the program is started
// in a generated folder (which it scans at start), and every step is timed inside the page, from the user's
// action to the page settled (the last DOM change the action caused, and the frame after it). Steps:
// - the bridge alone: window.api.quet() and window.api.cap_nhat_quy_tac(...) awaited in the page, nothing
//   rendered (their core times come from the Api driver of the same run);
// - a rule's action changed through its select ("Hành động"), "Quét lại" clicked, a name-template part
//   switched on or off, each until the page has settled;
// - typing into a rule's "Thay bằng" field: real key events at a typist's pace (with pauses long enough
//   for the edits to go out, so answers arrive while the user types), each key's delay from its event to
//   its handler and to the next frame;
// - scrolling the preview: a fling from top to bottom and a steady scroll, frame lengths and long tasks.
// With DALVORINE_BENCH_HO_SO=DIR, the page's CPU profiles of three steps (a rule's action, "Quét lại", the
// scroll) go there (DevTools profiler).
//   node --experimental-websocket bench/cua_so.mjs EXE SO_LAN N=DIR...   (prints one JSON line)
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { Cdp, cho_den } from '../tests/window/cdp.mjs';
import { cong_trong, mo_xvfb } from '../tests/window/xvfb.mjs';

const [chuong_trinh_chu, so_lan_chu, ...cac_thu_muc] = process.argv.slice(2);
const chuong_trinh = path.resolve(chuong_trinh_chu); // started in the measured folder
const SO_LAN = Number(so_lan_chu || 3);
const THU_MUC_HO_SO = process.env.DALVORINE_BENCH_HO_SO;
const KHUNG_CUON = 240;
const KHUNG_DAI_MS = 50;
// A typist's pace, cycled: two quick keys, then a pause longer than the page's wait before it sends an
// edit (300 ms), so the edit goes out and its answer comes back while the next keys are typed.
const NHIP_GO_MS = [90, 110, 420];
const SO_PHIM = 24;

// Installed once in the page: __do_den_yen(hanh_dong) runs an action and resolves when the page has
// settled: at least one call went out and came back (the busy class came and went), and nothing changed in
// the DOM for a while after. The time is the first frame after the last change, from the action.
function cai_dat_trang() {
  window.__do_den_yen = (hanh_dong, { yen_ms = 400 } = {}) =>
    new Promise((xong, loi) => {
      let t_thay_doi = 0;
      let t_khung = 0;
      let co_goi = false;
      let so_thay_doi = 0;
      const quan_sat = new MutationObserver((ds) => {
        t_thay_doi = performance.now();
        so_thay_doi += ds.length;
        if (document.body.classList.contains('dang-ban')) co_goi = true;
        requestAnimationFrame(() => (t_khung = performance.now()));
      });
      quan_sat.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
      const t0 = performance.now();
      try {
        hanh_dong();
      } catch (e) {
        quan_sat.disconnect();
        loi(e);
        return;
      }
      const kiem = () => {
        const bay_gio = performance.now();
        if (document.body.classList.contains('dang-ban')) co_goi = true;
        if (co_goi && !document.body.classList.contains('dang-ban') && t_khung >= t_thay_doi && bay_gio - t_thay_doi > yen_ms) {
          quan_sat.disconnect();
          xong({ ms: so_thay_doi ? t_khung - t0 : 0, so_thay_doi });
          return;
        }
        if (bay_gio - t0 > 120_000) {
          quan_sat.disconnect();
          loi(new Error('the page did not settle in 120 s'));
          return;
        }
        setTimeout(kiem, 10);
      };
      setTimeout(kiem, 0);
    });
  window.__hai_khung = () => new Promise((xong) => requestAnimationFrame(() => requestAnimationFrame(xong)));
}

async function cho_trang(cdp, gioi_han_ms) {
  await cho_den(
    () =>
      cdp.tinh(
        "location.pathname.endsWith('/web/index.html') && document.body?.classList.contains('da-tai') && " +
          "!document.body.classList.contains('dang-ban')",
      ),
    { gioi_han_ms, moi_ms: 200, mo_ta: 'the page to load' },
  );
}

const trung_vi = (ds) => [...ds].sort((a, b) => a - b)[Math.floor(ds.length / 2)];

// The bridge alone: the answer awaited in the page, parsed, nothing rendered.
async function do_cau_noi(cdp) {
  const ra = { quet: [], cap_nhat_quy_tac: [] };
  for (let lan = 0; lan < SO_LAN; lan++) {
    ra.quet.push(
      await cdp.tinh(
        `(async () => { const t0 = performance.now(); const r = await window.api.quet();
           if (r.ok !== true) throw new Error('quet failed'); return performance.now() - t0; })()`,
        180_000,
      ),
    );
    ra.cap_nhat_quy_tac.push(
      await cdp.tinh(
        `(async () => { const s = await window.api.lay_trang_thai();
           const t0 = performance.now();
           const r = await window.api.cap_nhat_quy_tac(s.quy_tac, s.hau_to_cau_hinh, null);
           if (r.ok !== true) throw new Error('cap_nhat_quy_tac failed'); return performance.now() - t0; })()`,
        180_000,
      ),
    );
  }
  return ra;
}

// One page action, repeated; each settles before the next.
async function do_hanh_dong(cdp, bieu_thuc) {
  const ra = [];
  for (let lan = 0; lan < SO_LAN; lan++) {
    ra.push(await cdp.tinh(`window.__do_den_yen(() => { ${bieu_thuc} })`, 180_000));
  }
  return ra;
}

// A rule's action select, switched between two of its actions (keep and delete) each time, on the rule
// of the first row.
const DOI_HANH_DONG = `
  const chon = document.querySelector('[data-khoa="quy-tac:0:hanh_dong"]');
  chon.value = chon.value === 'xoa' ? 'giu' : 'xoa';
  chon.dispatchEvent(new Event('change', { bubbles: true }));`;
const QUET_LAI = `document.getElementById('nut-quet').click();`;
// The first template part that is not the stem (the date or the number), switched.
const DOI_PHAN_MAU = `
  const cac = [...document.querySelectorAll('#khoi-mau-ten input[type=checkbox][data-khoa$=":bat"]')];
  const bat = cac.find((c) => !c.disabled && c.closest('li')?.textContent.includes('Ngày')) ?? cac.at(-1);
  bat.click();`;

async function do_go_phim(cdp) {
  // The first rule set to "thay", so its "Thay bằng" field is open, then focused.
  await cdp.tinh(
    `window.__do_den_yen(() => {
      const chon = document.querySelector('[data-khoa="quy-tac:0:hanh_dong"]');
      chon.value = 'thay';
      chon.dispatchEvent(new Event('change', { bubbles: true }));
    })`,
    180_000,
  );
  await cdp.tinh(`(() => {
    const o = document.querySelector('[data-khoa="quy-tac:0:thay_bang"]');
    o.value = '';
    o.focus();
    window.__phim = [];
    window.__go = { t_phim_cuoi: 0, t_khung_cuoi: 0, t_thay_doi: 0 };
    if (!window.__nghe_phim) {
      window.__nghe_phim = true;
      document.addEventListener('keydown', (e) => {
        const ban_ghi = { cho_ms: performance.now() - e.timeStamp };
        window.__phim.push(ban_ghi);
        window.__go.t_phim_cuoi = e.timeStamp;
        requestAnimationFrame(() => (ban_ghi.khung_ms = performance.now() - e.timeStamp));
      }, true);
      // The page's changes while and after the user types: the last one, and the frame after it.
      new MutationObserver(() => {
        window.__go.t_thay_doi = performance.now();
        requestAnimationFrame(() => (window.__go.t_khung_cuoi = performance.now()));
      }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    }
    return document.activeElement === o;
  })()`);
  const chu = 'Mới_Bản sao_Đã ký_2024_x';
  let t = Date.now();
  for (let k = 0; k < SO_PHIM; k++) {
    const ky_tu = chu[k % chu.length];
    // Sent on the typist's clock: a key is not held back because the page has not answered the last one.
    cdp.gui('Input.dispatchKeyEvent', { type: 'keyDown', text: ky_tu, unmodifiedText: ky_tu, key: ky_tu });
    cdp.gui('Input.dispatchKeyEvent', { type: 'keyUp', key: ky_tu });
    t += NHIP_GO_MS[k % NHIP_GO_MS.length];
    await new Promise((xong) => setTimeout(xong, Math.max(0, t - Date.now())));
  }
  // Until the last edit's answer has settled: no call running and no change for longer than the page waits
  // before it sends typed text; then the time from the last key to the frame after the last change.
  const yen = await cdp.tinh(
    `new Promise((xong) => {
      const kiem = () => {
        const g = window.__go;
        if (!document.body.classList.contains('dang-ban') && performance.now() - g.t_thay_doi > 800 &&
            g.t_khung_cuoi >= g.t_thay_doi) return xong({ ms: Math.max(0, g.t_khung_cuoi - g.t_phim_cuoi) });
        setTimeout(kiem, 10);
      };
      kiem();
    })`,
    180_000,
  );
  const phim = await cdp.tinh('window.__phim');
  const gia_tri = await cdp.tinh(`document.querySelector('[data-khoa="quy-tac:0:thay_bang"]').value`);
  await cdp.tinh('document.activeElement.blur(), true');
  return { phim, dung: gia_tri === chu.slice(0, SO_PHIM), yen_sau_phim_cuoi_ms: yen?.ms ?? null };
}

async function do_cuon(cdp) {
  return cdp.tinh(
    `(async () => {
      const cuon = document.getElementById('cuon-bang');
      const so_hang = Number(document.querySelector('.bang-ao').getAttribute('aria-rowcount')) - 1;
      const cuon_thu = async (bat_dau, buoc) => {
        cuon.scrollTop = bat_dau;
        await window.__hai_khung();
        const dai = [];
        const viec_dai = [];
        const quan_sat = new PerformanceObserver((ds) => viec_dai.push(...ds.getEntries().map((e) => e.duration)));
        try { quan_sat.observe({ entryTypes: ['longtask'] }); } catch {}
        await new Promise((xong) => {
          let truoc = null;
          let k = 0;
          const khung = (t) => {
            if (truoc !== null) dai.push(t - truoc);
            truoc = t;
            if (k++ >= ${KHUNG_CUON}) return xong();
            cuon.scrollTop = Math.round(bat_dau + k * buoc);
            requestAnimationFrame(khung);
          };
          requestAnimationFrame(khung);
        });
        await window.__hai_khung();
        quan_sat.disconnect();
        dai.sort((a, b) => a - b);
        return {
          khung_trung_vi_ms: dai[Math.floor(dai.length / 2)],
          khung_p95_ms: dai[Math.floor(dai.length * 0.95)],
          khung_dai_nhat_ms: dai.at(-1),
          so_khung_dai: dai.filter((d) => d > ${KHUNG_DAI_MS}).length,
          so_viec_dai: viec_dai.length,
          viec_dai_nhat_ms: viec_dai.length ? Math.max(...viec_dai) : 0,
        };
      };
      const nhanh = await cuon_thu(0, (cuon.scrollHeight - cuon.clientHeight) / ${KHUNG_CUON});
      const deu = await cuon_thu(Math.floor(cuon.scrollHeight / 2), 90);
      cuon.scrollTop = 0;
      return { so_hang, nhanh, deu };
    })()`,
    180_000,
  );
}

// The page's CPU profile of one step, summed by function (self time), the largest first.
async function ho_so_trang(cdp, ten, bieu_thuc) {
  await cdp.gui('Profiler.enable');
  await cdp.gui('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.gui('Profiler.start');
  if (typeof bieu_thuc === 'function') await bieu_thuc();
  else await cdp.tinh(bieu_thuc, 180_000);
  const { profile } = await cdp.gui('Profiler.stop', {}, 60_000);
  fs.writeFileSync(path.join(THU_MUC_HO_SO, `${ten}.cpuprofile`), JSON.stringify(profile));
  const tu_than = new Map();
  const theo_ma = new Map(profile.nodes.map((n) => [n.id, n]));
  const buoc = new Map();
  for (let k = 0; k < profile.samples.length; k++) {
    buoc.set(profile.samples[k], (buoc.get(profile.samples[k]) ?? 0) + (profile.timeDeltas[k] ?? 0));
  }
  for (const [ma, us] of buoc) {
    const f = theo_ma.get(ma).callFrame;
    const ten_ham = `${f.functionName || '(anonymous)'} ${path.basename(f.url || '')}:${f.lineNumber + 1}`;
    tu_than.set(ten_ham, (tu_than.get(ten_ham) ?? 0) + us / 1000);
  }
  return [...tu_than.entries()]
    .sort((a, b) => b[1] - a[1])
    .slice(0, 15)
    .map(([ham, ms]) => ({ ham, ms: Math.round(ms * 10) / 10 }));
}

// With DALVORINE_BENCH_PERF=DIR, perf samples the program and its web engine processes (cpu-clock: this
// machine has no hardware counters) through the measured steps, into DIR/perf-N.data.
function bat_perf(pid, n) {
  const thu_muc = process.env.DALVORINE_BENCH_PERF;
  if (!thu_muc) return null;
  fs.mkdirSync(thu_muc, { recursive: true });
  const cac_pid = execFileSync('ps', ['-o', 'pid=', '-g', String(pid)], { encoding: 'utf8' })
    .split('\n')
    .map((d) => d.trim())
    .filter(Boolean);
  const perf = spawn(
    'perf',
    ['record', '-e', 'cpu-clock', '-F', '499', '-g', '-o', path.join(thu_muc, `perf-${n}.data`), '-p', cac_pid.join(',')],
    { stdio: 'ignore' },
  );
  return new Promise((xong) => setTimeout(() => xong(perf), 1000));
}

async function dung_perf(perf) {
  if (!perf) return;
  const ket_thuc = new Promise((xong) => perf.on('exit', xong));
  perf.kill('SIGINT');
  await ket_thuc;
}

async function do_thu_muc(man_hinh, n, thu_muc) {
  const cong = await cong_trong();
  const moi_truong = {
    ...process.env,
    DISPLAY: man_hinh,
    QTWEBENGINE_REMOTE_DEBUGGING: String(cong),
    QTWEBENGINE_DISABLE_SANDBOX: '1',
  };
  delete moi_truong.WAYLAND_DISPLAY;
  const t_mo = Date.now();
  const app = spawn(chuong_trinh, [], { cwd: thu_muc, env: moi_truong, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let nhat_ky = '';
  app.stderr.on('data', (d) => (nhat_ky += d));
  let cdp;
  try {
    cdp = await Cdp.ket_noi(cong, '/web/index.html');
    await cho_trang(cdp, 300_000);
    const khoi_dong_ms = Date.now() - t_mo;
    await cdp.tinh(`(${cai_dat_trang})(), true`);
    const perf = await bat_perf(app.pid, n);
    const ra = { n, khoi_dong_ms };
    ra.cau_noi = await do_cau_noi(cdp);
    ra.hanh_dong = await do_hanh_dong(cdp, DOI_HANH_DONG);
    ra.quet_lai = await do_hanh_dong(cdp, QUET_LAI);
    ra.phan_mau = await do_hanh_dong(cdp, DOI_PHAN_MAU);
    ra.go_phim = await do_go_phim(cdp);
    ra.cuon = await do_cuon(cdp);
    await dung_perf(perf);
    if (THU_MUC_HO_SO) {
      fs.mkdirSync(THU_MUC_HO_SO, { recursive: true });
      ra.ho_so = {
        hanh_dong: await ho_so_trang(cdp, `hanh_dong-${n}`, `window.__do_den_yen(() => { ${DOI_HANH_DONG} })`),
        quet_lai: await ho_so_trang(cdp, `quet_lai-${n}`, `window.__do_den_yen(() => { ${QUET_LAI} })`),
        cuon: await ho_so_trang(cdp, `cuon-${n}`, () => do_cuon(cdp)),
      };
    }
    return ra;
  } catch (e) {
    throw new Error(`${n} files: ${e.message}\n${nhat_ky.slice(-2000)}`);
  } finally {
    cdp?.dong();
    try {
      process.kill(-app.pid, 'SIGKILL');
    } catch {
      // already gone
    }
    app.stderr.destroy();
  }
}

const { xvfb, man_hinh } = await mo_xvfb();
const ra = { khung_dai_ms: KHUNG_DAI_MS, khung_cuon: KHUNG_CUON, so_lan: SO_LAN };
try {
  for (const cap of cac_thu_muc) {
    const [n, thu_muc] = cap.split('=');
    process.stderr.write(`   the window, ${n} files\n`);
    ra[n] = await do_thu_muc(man_hinh, Number(n), thu_muc);
  }
} finally {
  xvfb.kill('SIGKILL');
}
console.log(JSON.stringify(ra));
