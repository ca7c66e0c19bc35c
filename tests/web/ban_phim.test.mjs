// The page at the window's minimum size (920 × 640) and with the keyboard alone: nothing spills out of
// its box on any tab, the focus is always visible, it reaches the controls in reading order, and a
// control that the keyboard works keeps the focus when the page re-renders from the answer.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_ranh, chup } from './ho_tro/trinh_duyet.mjs';

let trang, loi;
mo_phien_trang({
  file: [
    'Quyết định bổ nhiệm cán bộ phòng Tài chính – Kế toán năm 2024_0001-signed.pdf',
    'Quyết định bổ nhiệm cán bộ phòng Tài chính – Kế toán năm 2024_0002-signed.pdf',
    'CV_15_UBND-scan.pdf',
    'danh_sach.txt',
  ],
  kich_thuoc: { rong: 920, cao: 640 },
  sau_khi_mo: (p) => ({ trang, loi } = p),
});

// Visible boxes whose content is wider than the box and not clipped or scrolled: text running into
// its neighbours. Answers a short description of each.
function tran_ra() {
  const ra = [];
  for (const el of document.querySelectorAll('body *')) {
    if (!el.getClientRects().length || el.closest('[hidden], .modal:not(.show)')) continue;
    const s = getComputedStyle(el);
    if (s.display === 'inline' || s.overflowX !== 'visible' || el.clientWidth === 0) continue;
    if (el.scrollWidth > el.clientWidth + 1)
      ra.push(`${el.tagName.toLowerCase()}.${[...el.classList].join('.')} "${el.textContent.trim().slice(0, 40)}"`);
  }
  return ra;
}

test(
  'at 920 × 640 the page fits the window and no text spills out, on every tab',
  { timeout: GIOI_HAN_MS },
  async () => {
    assert.deepEqual(
      await trang.evaluate(() => [
        document.documentElement.scrollWidth <= innerWidth,
        document.documentElement.scrollHeight <= innerHeight,
      ]),
      [true, true],
    );
    for (const the of ['the-loai-file', 'the-file-mau', 'the-quy-tac', 'the-ten-moi']) {
      await trang.click(`#${the}`);
      await trang.waitForSelector(`#${the}.active`);
      await trang.waitForFunction(() => !document.querySelector('.tab-pane.fade:not(.show).active'));
      assert.deepEqual(await trang.evaluate(tran_ra), [], `tab ${the}`);
      await chup(trang, `11-920-${the}`);
    }
    // All 39 types, grouped, still fit the pane.
    await trang.click('#the-loai-file');
    await trang.check('#hien-tat-ca-loai');
    assert.equal(await trang.locator('#danh-sach-loai-file .nut-loai').count(), 39);
    assert.deepEqual(await trang.evaluate(tran_ra), []);
    await chup(trang, '11-920-tat-ca-loai');
    await trang.uncheck('#hien-tat-ca-loai');

    // The detailed rule view is wider than the pane: it scrolls sideways inside its own box.
    await trang.click('#the-quy-tac');
    await trang.check('#hien-chi-tiet-khop');
    assert.deepEqual(await trang.evaluate(tran_ra), []);
    assert.equal(await trang.locator('.bang-quy-tac th', { hasText: 'Ưu tiên' }).isVisible(), true);
    await chup(trang, '12-920-quy-tac-chi-tiet');
    await trang.uncheck('#hien-chi-tiet-khop');
    assert.deepEqual(loi, []);
  },
);

test('the keyboard reaches the controls in reading order, with a visible focus', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  // Start the Tab walk from the top of the page, as after opening the window.
  await trang.evaluate(() => {
    document.body.tabIndex = -1;
    document.body.focus();
    document.body.removeAttribute('tabindex');
  });
  const da_qua = [];
  for (let i = 0; i < 12; i++) {
    await trang.keyboard.press('Tab');
    da_qua.push(
      await trang.evaluate(() => {
        const el = document.activeElement;
        const s = getComputedStyle(el);
        const thay = s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0;
        return { id: el.id || el.dataset.khoa || el.textContent.trim().slice(0, 20), thay };
      }),
    );
  }
  const ids = da_qua.map((d) => d.id);
  for (const [truoc, sau] of [
    ['nut-gioi-thieu', 'nut-chon-thu-muc'],
    ['nut-chon-thu-muc', 'nut-quet'],
    ['nut-quet', 'the-quy-tac'],
  ]) {
    assert.ok(
      ids.indexOf(truoc) >= 0 && ids.indexOf(truoc) < ids.indexOf(sau),
      `${truoc} before ${sau}: ${ids.join(', ')}`,
    );
  }
  assert.deepEqual(
    da_qua.filter((d) => !d.thay),
    [],
    'every focused control shows its focus',
  );
  assert.deepEqual(loi, []);
});

test(
  'Space and Enter work a type toggle, which keeps the focus through the re-render',
  { timeout: GIOI_HAN_MS },
  async () => {
    await trang.click('#the-loai-file');
    const txt = trang.locator('[data-khoa="loai:txt"]');
    assert.equal(await txt.getAttribute('aria-pressed'), 'false');
    await txt.focus();
    await trang.keyboard.press('Space');
    await trang.waitForFunction(
      () => document.querySelector('[data-khoa="loai:txt"]').getAttribute('aria-pressed') === 'true',
    );
    await cho_ranh(trang);
    assert.equal(await trang.evaluate(() => document.activeElement.dataset.khoa), 'loai:txt');
    assert.match(await trang.textContent('#mo-ta-quet-tu-dong'), /^Đã quét 4 file \(PDF, TXT\)/);

    await trang.keyboard.press('Enter');
    await trang.waitForFunction(
      () => document.querySelector('[data-khoa="loai:txt"]').getAttribute('aria-pressed') === 'false',
    );
    await cho_ranh(trang);
    assert.equal(await trang.evaluate(() => document.activeElement.dataset.khoa), 'loai:txt');
    assert.deepEqual(loi, []);
  },
);

test('icon-only buttons carry a label for screen readers', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-ten-moi');
  const khong_nhan = await trang.$$eval('button', (nut) =>
    nut
      .filter((b) => b.getClientRects().length && !b.textContent.trim() && !b.getAttribute('aria-label'))
      .map((b) => b.outerHTML.slice(0, 80)),
  );
  assert.deepEqual(khong_nhan, []);
  assert.equal(await trang.getAttribute('html', 'lang'), 'vi');
});
