// The page redraws a pane only when the part of the snapshot it shows changed, and never writes into a
// snapshot. The bridge here answers as the window does for lists that did not change: the very array of
// the last answer, and every answer deep-frozen, so a page that mutates a snapshot fails with a TypeError
// and a page that compares lists by identity is tested with reused arrays.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_ranh, hang_xem_truoc } from './ho_tro/trinh_duyet.mjs';

// Runs in the page before the bridge is installed: wraps window.api as it is set.
function cau_noi_dong_bang() {
  const dong_bang = (x) => {
    if (x && typeof x === 'object' && !Object.isFrozen(x)) {
      Object.freeze(x);
      for (const k of Object.keys(x)) dong_bang(x[k]);
    }
    return x;
  };
  const truoc = new Map(); // key -> {chu (its JSON), mang (the frozen array handed out)}
  const giu_mang = (snap) => {
    if (!snap || typeof snap !== 'object') return;
    for (const k of ['ket_qua', 'file_mau', 'file_mau_chon', 'file_mau_bo_qua']) {
      if (!Array.isArray(snap[k])) continue;
      const chu = JSON.stringify(snap[k]);
      if (truoc.get(k)?.chu === chu) snap[k] = truoc.get(k).mang;
      else truoc.set(k, { chu, mang: dong_bang(snap[k]) });
    }
  };
  window.__so_tra_loi = 0;
  let api;
  Object.defineProperty(window, 'api', {
    configurable: true,
    get: () => api,
    set: (goc) => {
      api = new Proxy(Object.freeze(Object.create(null)), {
        get(_dich, op) {
          if (typeof op !== 'string' || op === 'then') return undefined;
          return async (...doi_so) => {
            const tra_loi = await goc[op](...doi_so);
            giu_mang(tra_loi);
            giu_mang(tra_loi?.data);
            window.__so_tra_loi += 1;
            return dong_bang(tra_loi);
          };
        },
      });
    },
  });
}

let trang, loi;
mo_phien_trang({
  file: ['HD_2024_015-signed.pdf', 'HD_2024_016-signed.pdf', 'HD_2023_001-scan.pdf', 'BB 07.2024 ban sao.pdf'],
  kich_ban: cau_noi_dong_bang,
  sau_khi_mo: (p) => ({ trang, loi } = p),
});

const VUNG = ['danh-sach-loai-file', 'khoi-file-mau', 'duong-dan-thu-muc', 'mo-ta-quet-tu-dong', 'khoi-mau-chinh'];

// Counts the DOM changes in each pane from now on.
async function dem_thay_doi() {
  await trang.evaluate((vung) => {
    window.__thay_doi = Object.fromEntries(vung.map((id) => [id, 0]));
    window.__quan_sat?.forEach((q) => q.disconnect());
    window.__quan_sat = vung.map((id) => {
      const q = new MutationObserver((ds) => (window.__thay_doi[id] += ds.length));
      q.observe(document.getElementById(id), { subtree: true, childList: true, attributes: true, characterData: true });
      return q;
    });
  }, VUNG);
}

const thay_doi = () => trang.evaluate(() => ({ ...window.__thay_doi }));

test('panes follow their own data only, from frozen and reused answers', { timeout: GIOI_HAN_MS }, async (t) => {
  await cho_ranh(trang);
  assert.ok(await trang.evaluate(() => window.__so_tra_loi > 0), 'the frozen bridge answered');
  const dau = await hang_xem_truoc(trang);
  assert.equal(dau.length, 4);

  await t.test("a rule's action redraws the preview and the main sample, nothing else", async () => {
    await dem_thay_doi();
    const chon = trang.locator('[data-khoa="quy-tac:0:hanh_dong"]');
    await chon.selectOption((await chon.inputValue()) === 'xoa' ? 'giu' : 'xoa');
    await trang.waitForFunction(
      (truoc) => [...document.querySelectorAll('#cuon-bang .o-moi .ten')].map((e) => e.textContent).join('|') !== truoc,
      dau.map((r) => r.moi).join('|'),
    );
    await cho_ranh(trang);
    const dem = await thay_doi();
    assert.ok(dem['khoi-mau-chinh'] > 0, 'the main sample shows the new action');
    assert.deepEqual(
      { ...dem, 'khoi-mau-chinh': 0 },
      Object.fromEntries(VUNG.map((id) => [id, 0])),
      'panes whose data did not change were left alone',
    );
  });

  await t.test('after that, a change of the samples still reaches the samples and the rows', async () => {
    await dem_thay_doi();
    const nut = trang
      .locator('#cuon-bang .hang-ao:not([hidden])', { hasText: 'BB 07.2024 ban sao.pdf' })
      .locator('.nut-mau-hang');
    const nhan = await nut.getAttribute('aria-label');
    const mau_truoc = await trang.textContent('#khoi-file-mau');
    await nut.click();
    const nhan_moi = nhan.startsWith('Bỏ mẫu')
      ? 'Dùng làm mẫu: BB 07.2024 ban sao.pdf'
      : 'Bỏ mẫu: BB 07.2024 ban sao.pdf';
    await trang.waitForFunction(
      (nhan) =>
        [...document.querySelectorAll('#cuon-bang .nut-mau-hang')].some((b) => b.getAttribute('aria-label') === nhan),
      nhan_moi,
    );
    await cho_ranh(trang);
    assert.notEqual(await trang.textContent('#khoi-file-mau'), mau_truoc);
    assert.ok((await thay_doi())['khoi-file-mau'] > 0);
  });

  await t.test('a status filter and its count still follow the rows', async () => {
    const tat_ca = await trang.textContent('[data-khoa="loc:*"] .so-loc');
    assert.equal(tat_ca, '4');
    await trang.click('[data-khoa="loc:BỎ QUA"]');
    const bo_qua = Number(await trang.textContent('[data-khoa="loc:BỎ QUA"] .so-loc'));
    assert.equal((await hang_xem_truoc(trang)).length, bo_qua);
    await trang.click('[data-khoa="loc:BỎ QUA"]');
    assert.equal((await hang_xem_truoc(trang)).length, 4);
  });

  assert.deepEqual(loi, []);
});
