// The page under a large snapshot, in Debian's headless Chromium: the time from the moment the answer text
// of lay_trang_thai reaches the page (parsed there, as the window's bridge does) until the table is
// painted and scrollable, then a fling through the whole table and a steady scroll, frame by frame, and two
// searches (the first folds the names, the next finds them folded). The page is
// the built one (web/ with its vendor files); window.api is a fixed stand-in that holds the answer.
//   node bench/trang.mjs WEB_DIR SO_LAN TEN=FILE...   (prints one JSON line)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [thu_muc_web, so_lan_chu, ...cac_anh] = process.argv.slice(2);
const SO_LAN = Number(so_lan_chu || 3);
const KHUNG_CUON = 240; // frames of each scroll
const KHUNG_DAI_MS = 50; // a frame longer than this is visible as a stutter

const KIEU = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.json': 'application/json; charset=utf-8',
};

function mo_may_chu(anh) {
  const goc = path.resolve(thu_muc_web);
  const may_chu = http.createServer((yc, tl) => {
    const url = decodeURIComponent(new URL(yc.url, 'http://x').pathname);
    if (url.startsWith('/__anh/')) {
      tl.writeHead(200, { 'content-type': KIEU['.json'] });
      tl.end(fs.readFileSync(anh.get(url.slice('/__anh/'.length))));
      return;
    }
    const file = path.join(goc, url === '/' ? 'index.html' : url);
    if (!file.startsWith(goc) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      tl.writeHead(404).end();
      return;
    }
    tl.writeHead(200, { 'content-type': KIEU[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(tl);
  });
  return new Promise((xong) => may_chu.listen(0, '127.0.0.1', () => xong(may_chu)));
}

// window.api before any page script: lay_trang_thai waits until the benchmark hands over the answer; the
// folder's uncovered clusters, which the page asks for after each new result list, are none; every other
// operation answers a failure (the page does not call them on its own).
function api_gia() {
  let tra = null;
  window.__cho_anh = new Promise((xong) => (tra = xong));
  const goi = (ten) => {
    if (ten === 'lay_trang_thai') return window.__cho_anh;
    return Promise.resolve(ten === 'thong_ke_cau_truc' ? { ok: true, cau_truc: [] } : { ok: false, error: ten });
  };
  window.api = new Proxy({}, { get: (_d, ten) => (ten === 'then' ? undefined : () => goi(ten)) });
  window.__gui_anh = (van_ban) => {
    const t0 = performance.now();
    tra(JSON.parse(van_ban));
    return t0;
  };
}

async function do_mot_lan(trinh_duyet, url, ten) {
  const trang = await trinh_duyet.newPage({ viewport: { width: 1150, height: 860 }, locale: 'vi-VN' });
  const loi = [];
  trang.on('pageerror', (e) => loi.push(e.message));
  await trang.addInitScript(api_gia);
  await trang.goto(url);
  await trang.evaluate(async (ten) => {
    window.__van_ban = await (await fetch(`/__anh/${ten}`)).text();
  }, ten);
  const ket_qua = await trang.evaluate(async ({ khung_cuon, khung_dai }) => {
    const hai_khung = () => new Promise((xong) => requestAnimationFrame(() => requestAnimationFrame(xong)));
    const t0 = window.__gui_anh(window.__van_ban);
    while (!document.body.classList.contains('da-tai')) await new Promise((xong) => setTimeout(xong, 0));
    await hai_khung();
    const ve_ms = performance.now() - t0;
    const cuon = document.getElementById('cuon-bang');
    const so_hang = Number(document.querySelector('.bang-ao').getAttribute('aria-rowcount')) - 1;

    // A scroll: a fixed step every frame from a starting point, each frame's length taken from rAF and the
    // long tasks counted by PerformanceObserver.
    const cuon_thu = async (bat_dau, buoc) => {
      cuon.scrollTop = bat_dau;
      await hai_khung();
      const dai = [];
      let so_viec_dai = 0;
      const quan_sat = new PerformanceObserver((ds) => (so_viec_dai += ds.getEntries().length));
      try {
        quan_sat.observe({ entryTypes: ['longtask'] });
      } catch {}
      await new Promise((xong) => {
        let truoc = null;
        let k = 0;
        const khung = (t) => {
          if (truoc !== null) dai.push(t - truoc);
          truoc = t;
          if (k++ >= khung_cuon) return xong();
          cuon.scrollTop = Math.round(bat_dau + k * buoc);
          requestAnimationFrame(khung);
        };
        requestAnimationFrame(khung);
      });
      await hai_khung();
      quan_sat.disconnect();
      dai.sort((a, b) => a - b);
      return {
        khung_trung_vi_ms: dai[Math.floor(dai.length / 2)],
        khung_p95_ms: dai[Math.floor(dai.length * 0.95)],
        khung_dai_nhat_ms: dai.at(-1),
        so_khung_dai: dai.filter((d) => d > khung_dai).length,
        so_viec_dai,
      };
    };
    // A fling from the top to the very bottom (every frame shows rows it has never shown), then a steady
    // scroll of three rows a frame from the middle, as a wheel or the arrow keys move it.
    const nhanh = await cuon_thu(0, (cuon.scrollHeight - cuon.clientHeight) / khung_cuon);
    const o_cuoi = [...document.querySelectorAll('#cuon-bang .hang-ao:not([hidden]) .o-so')].map((o) =>
      Number(o.textContent),
    );
    const deu = await cuon_thu(Math.floor(cuon.scrollHeight / 2), 90);

    // The search, typed at once: from the input event to the filtered table painted, the page's pause
    // of 120 ms after the last key included. The first search folds every row's current name (once per
    // snapshot); the next one finds them folded.
    const o_tim = document.getElementById('tim-ten');
    const tim = async (chu) => {
      const truoc = document.querySelector('.bang-ao').getAttribute('aria-rowcount');
      const t = performance.now();
      o_tim.value = chu;
      o_tim.dispatchEvent(new Event('input'));
      // Bounded: a page whose search finds the same number of rows again would otherwise be waited for.
      while (document.querySelector('.bang-ao').getAttribute('aria-rowcount') === truoc) {
        if (performance.now() - t > 10_000) return null;
        await new Promise((xong) => requestAnimationFrame(xong));
      }
      await hai_khung();
      return { ms: performance.now() - t, so_hang: Number(document.querySelector('.bang-ao').getAttribute('aria-rowcount')) - 1 };
    };
    const tim_dau = await tim('hoa don');
    const tim_sau = await tim('bien ban hop');
    return {
      ve_ms,
      so_hang,
      den_cuoi: o_cuoi.includes(so_hang),
      so_hang_dom: document.querySelectorAll('#cuon-bang .hang-ao').length,
      nhanh,
      deu,
      tim_dau,
      tim_sau,
    };
  }, { khung_cuon: KHUNG_CUON, khung_dai: KHUNG_DAI_MS });
  await trang.close();
  if (loi.length) throw new Error(`page errors: ${loi.join('; ')}`);
  return ket_qua;
}

const anh = new Map(cac_anh.map((a) => a.split('=')));
const may_chu = await mo_may_chu(anh);
const url = `http://127.0.0.1:${may_chu.address().port}/`;
const trinh_duyet = await chromium.launch({
  executablePath: process.env.DALVORINE_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'],
});
const ra = { khung_dai_ms: KHUNG_DAI_MS, khung_cuon: KHUNG_CUON };
try {
  for (const ten of anh.keys()) {
    ra[ten] = { byte: fs.statSync(anh.get(ten)).size, lan: [] };
    for (let lan = 0; lan < SO_LAN; lan++) ra[ten].lan.push(await do_mot_lan(trinh_duyet, url, ten));
  }
} finally {
  await trinh_duyet.close();
  may_chu.close();
}
console.log(JSON.stringify(ra));
