// Debian's Chromium driven by playwright-core, one browser per test file, plus what every page test
// needs: a page opened on the test server that has rendered its first snapshot, the page's own errors
// collected (a test fails on any), and screenshots kept in tests/artifacts/ for a human to look at.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const THU_MUC_ANH = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../artifacts');

export async function mo_trinh_duyet() {
  return chromium.launch({
    executablePath: process.env.DALVORINE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout: 30_000,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
  });
}

// Opens the page at `url` and waits for its first render. `loi` collects uncaught errors and console errors.
// `kich_ban`: a function run in the page before any of its own scripts (and before the bridge).
export async function mo_trang(trinh_duyet, url, { rong = 1150, cao = 860 } = {}, kich_ban = undefined) {
  const trang = await trinh_duyet.newPage({ viewport: { width: rong, height: cao }, locale: 'vi-VN' });
  if (kich_ban) await trang.addInitScript(kich_ban);
  trang.setDefaultTimeout(15_000);
  const loi = [];
  trang.on('pageerror', (e) => loi.push(`pageerror: ${e.message}`));
  trang.on('console', (m) => {
    if (m.type() === 'error') loi.push(`console: ${m.text()}`);
  });
  trang.on('dialog', (d) => {
    loi.push(`unexpected dialog: ${d.message()}`);
    d.dismiss();
  });
  await trang.goto(url);
  await trang.waitForSelector('body.da-tai');
  return { trang, loi };
}

export async function chup(trang, ten) {
  fs.mkdirSync(THU_MUC_ANH, { recursive: true });
  await trang.screenshot({ path: path.join(THU_MUC_ANH, `${ten}.png`), animations: 'disabled' });
}

// Waits until no call of the page is running.
export async function cho_ranh(trang) {
  await trang.waitForFunction(() => !document.body.classList.contains('dang-ban'));
}

// The preview rows in the DOM, as {cu, moi, trang_thai, la_mau, doi_duoi}.
export async function hang_xem_truoc(trang) {
  return trang.$$eval('#cuon-bang .hang-ao:not([hidden])', (hang) =>
    hang.map((h) => ({
      cu: h.querySelector('.o-cu .ten').textContent,
      moi: h.querySelector('.o-moi .ten').textContent,
      trang_thai: h.querySelector('.o-tt .badge').textContent.trim(),
      la_mau: !h.querySelector('.the-mau').hidden,
      doi_duoi: !h.querySelector('.the-duoi').hidden,
    })),
  );
}

// Waits until the preview rows equal `du_kien` (a list as hang_xem_truoc gives it, or a list of
// {cu, moi, trang_thai} whose other keys are not compared); on time-out, fails showing the rows seen.
export async function cho_hang(trang, du_kien, { thoi_gian = 10_000 } = {}) {
  const khoa = du_kien.length ? Object.keys(du_kien[0]) : ['cu'];
  try {
    await trang.waitForFunction(
      ({ du_kien, khoa }) => {
        const hang = [...document.querySelectorAll('#cuon-bang .hang-ao:not([hidden])')].map((h) => {
          const r = {
            cu: h.querySelector('.o-cu .ten').textContent,
            moi: h.querySelector('.o-moi .ten').textContent,
            trang_thai: h.querySelector('.o-tt .badge').textContent.trim(),
            la_mau: !h.querySelector('.the-mau').hidden,
            doi_duoi: !h.querySelector('.the-duoi').hidden,
          };
          return Object.fromEntries(khoa.map((k) => [k, r[k]]));
        });
        return !document.body.classList.contains('dang-ban') && JSON.stringify(hang) === JSON.stringify(du_kien);
      },
      { du_kien, khoa },
      { timeout: thoi_gian },
    );
  } catch (e) {
    const thay = (await hang_xem_truoc(trang)).map((r) => Object.fromEntries(khoa.map((k) => [k, r[k]])));
    const { deepStrictEqual } = await import('node:assert/strict');
    deepStrictEqual(thay, du_kien, `preview rows did not become as expected (${e.message.split('\n')[0]})`);
    throw e;
  }
}
