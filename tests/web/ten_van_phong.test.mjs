// The names an office wants, in Chromium against the real program: rules made by choosing a part of the
// sample (mouse and keyboard), with the count of files before applying; derived patterns said in words,
// with examples that follow the rule's value; the parts of a structure moved, dropped and joined by one
// delimiter with the new name shown as the user works; and the numbering order beside the template.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_ranh, chup, hang_xem_truoc } from './ho_tro/trinh_duyet.mjs';

let trang, loi;
mo_phien_trang({
  file: ['BC_123_2024_UBND.pdf', 'BC_77_2023_UBND.pdf', 'CV-103.pdf', 'CV-11.pdf', 'CV-2.pdf'],
  truoc_khi_mo: (p) => p.may_chu.dieu_khien('@today', '2026-03-05'),
  sau_khi_mo: (p) => ({ trang, loi } = p),
});

const vi_du_quy_tac = () =>
  trang.$$eval('.bang-quy-tac tbody tr:not(.hang-ghi-chu) .vi-du', (e) => e.map((x) => x.textContent));
const chip = (noi_dung) => trang.locator(`#khoi-mau-chinh .chip-cum[data-cum="${noi_dung}"]`);
const xem_truoc_mau = () => trang.textContent('#xem-truoc-mau');

test('derived patterns read in words, the pattern at hand, in the table and the summary', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  await cho_ranh(trang);
  const mo_ta = await trang.$$eval('.bang-quy-tac .mo-ta-khop:not([hidden])', (e) =>
    e.map((x) => [x.textContent, x.title]),
  );
  assert.deepEqual(mo_ta, [
    ['mọi số', 'Biểu thức: ^\\d+$'],
    ['số có từ 4 chữ số trở lên', 'Biểu thức: ^\\d{4,}$'],
  ]);
  const tom_tat = await trang.textContent('.mo-ta-quy-tac');
  assert.match(tom_tat, /\[mọi số\] Giữ nguyên/);
  assert.doesNotMatch(tom_tat, /\\d/);
  // The number rule decides nothing: its note names the rule before it in words.
  await trang.waitForFunction(() => [...document.querySelectorAll('.ghi-chu-quy-tac')].some((e) => e.textContent.includes('“mọi số”')));
  await chup(trang, '40-quy-tac-bang-chu');
  assert.deepEqual(loi, []);
});

test('a rule made by choosing a part, with the files it changes counted first', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  assert.deepEqual(await vi_du_quy_tac(), ['BC', 'CV', 'UBND', '123', '2024']);
  // The mouse: "2024" is decided by a pattern; replacing it adds an exact rule before the patterns.
  await chip('2024').click();
  const hop = trang.locator('.chon-cum[role="dialog"]');
  await hop.getByLabel('Thay bằng…').check();
  await hop.getByRole('textbox').fill('năm 2024');
  await trang.waitForFunction(() => document.querySelector('.dem-chon-cum')?.textContent === 'Sẽ đổi tên mới của 1 file.');
  await chup(trang, '41-chon-cum');
  await hop.getByRole('button', { name: 'Áp dụng' }).click();
  await trang.waitForFunction(() => document.querySelector('#xem-truoc-mau')?.textContent.includes('năm 2024'));
  await cho_ranh(trang);
  assert.deepEqual(await vi_du_quy_tac(), ['BC', 'CV', 'UBND', '2024', '123', '2024']);
  assert.equal(await hop.count(), 0);

  // The keyboard: Enter on a part, arrows to "Xóa bỏ", Enter to apply; the existing exact rule changes.
  await chip('UBND').focus();
  await trang.keyboard.press('Enter');
  await trang.waitForSelector('.chon-cum[role="dialog"]');
  await trang.keyboard.press('ArrowDown');
  await trang.keyboard.press('ArrowDown');
  await trang.waitForFunction(() => document.querySelector('.dem-chon-cum')?.textContent === 'Sẽ đổi tên mới của 2 file.');
  await trang.keyboard.press('Enter');
  await trang.waitForFunction(() => !document.querySelector('#xem-truoc-mau')?.textContent.includes('UBND'));
  await cho_ranh(trang);
  assert.equal(await trang.inputValue('[data-khoa="quy-tac:2:hanh_dong"]'), 'xoa');
  assert.equal((await vi_du_quy_tac()).length, 6);
  // Escape closes the choice and gives the focus back to the part.
  await chip('BC').focus();
  await trang.keyboard.press('Enter');
  await trang.waitForSelector('.chon-cum[role="dialog"]');
  await trang.keyboard.press('Escape');
  assert.equal(await trang.evaluate(() => document.activeElement.dataset.cum), 'BC');
  assert.deepEqual(loi, []);
});

test("an exact rule's example follows its value", { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  await trang.check('#hien-chi-tiet-khop');
  await trang.fill('[data-khoa="quy-tac:1:gia_tri"]', 'CV2');
  await trang.waitForFunction(() => document.querySelectorAll('.bang-quy-tac .vi-du')[1]?.textContent === 'CV2');
  await trang.fill('[data-khoa="quy-tac:1:gia_tri"]', 'CV');
  await trang.uncheck('#hien-chi-tiet-khop');
  await cho_ranh(trang);
  assert.deepEqual(loi, []);
});

test('the parts of a structure moved by keyboard and drag, dropped, joined by one delimiter', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  await trang.click('#khoi-bo-cuc .nut-bo-cuc');
  const phan = () => trang.$$eval('#khoi-bo-cuc .phan-bo-cuc', (e) => e.map((x) => x.textContent));
  const vi_du = () => trang.textContent('#khoi-bo-cuc .vi-du-bo-cuc');
  assert.deepEqual(await phan(), ['BC', '123', '2024', 'UBND']);
  await trang.waitForFunction(() => document.querySelector('#khoi-bo-cuc .vi-du-bo-cuc')?.textContent !== '');
  const ban_dau = await vi_du();
  assert.equal(ban_dau, await xem_truoc_mau());

  // Alt+← twice brings "năm 2024" to the front, the focus staying on it.
  await trang.locator('#khoi-bo-cuc .phan-bo-cuc', { hasText: '2024' }).focus();
  await trang.keyboard.press('Alt+ArrowLeft');
  await trang.keyboard.press('Alt+ArrowLeft');
  assert.deepEqual(await phan(), ['2024', 'BC', '123', 'UBND']);
  assert.equal(await trang.evaluate(() => document.activeElement.textContent), '2024');
  // Delete drops "123"; a drag puts BC after UBND.
  await trang.locator('#khoi-bo-cuc .phan-bo-cuc', { hasText: '123' }).focus();
  await trang.keyboard.press('Delete');
  await trang.locator('#khoi-bo-cuc .phan-bo-cuc', { hasText: 'BC' }).dragTo(
    trang.locator('#khoi-bo-cuc .phan-bo-cuc', { hasText: 'UBND' }),
  );
  assert.deepEqual(await phan(), ['2024', 'UBND', 'BC']);
  await trang.selectOption('#phan-cach-bo-cuc', '-');
  // UBND is deleted by its rule: the example shows the year and BC joined by "-", before anything is kept.
  await trang.waitForFunction(() => document.querySelector('#khoi-bo-cuc .vi-du-bo-cuc')?.textContent.startsWith('năm 2024-BC_'));
  assert.equal(await xem_truoc_mau(), ban_dau);
  await chup(trang, '42-bo-cuc');

  await trang.click('[data-khoa="bo-cuc:ap-dung"]');
  await trang.waitForFunction(() => document.querySelector('#xem-truoc-mau')?.textContent.startsWith('năm 2024-BC_'));
  await cho_ranh(trang);
  const hang = await hang_xem_truoc(trang);
  assert.deepEqual(
    hang.filter((h) => h.cu.startsWith('BC')).map((h) => h.moi),
    ['năm 2024-BC_QĐ_v1.pdf', '2023-BC_QĐ_v1.pdf'],
  );
  assert.match(await trang.textContent('#khoi-bo-cuc .nut-bo-cuc'), /\(đang dùng\)/);
  assert.deepEqual(loi, []);
});

test('the numbering order sits with the template and orders the rows', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-ten-moi');
  const cu = async () => (await hang_xem_truoc(trang)).map((h) => h.cu).filter((c) => c.startsWith('CV'));
  assert.deepEqual(await cu(), ['CV-103.pdf', 'CV-11.pdf', 'CV-2.pdf']);
  await trang.selectOption('#tuy-chon-thu-tu-danh-so', 'so_trong_ten');
  await trang.waitForFunction(() =>
    [...document.querySelectorAll('#cuon-bang .hang-ao:not([hidden]) .o-cu .ten')]
      .map((e) => e.textContent)
      .filter((c) => c.startsWith('CV'))
      .join() === 'CV-2.pdf,CV-11.pdf,CV-103.pdf',
  );
  await trang.selectOption('#tuy-chon-noi-khi-xoa', 'giu_phan_cach');
  await trang.waitForFunction(() => document.querySelector('#xem-truoc-mau')?.textContent.startsWith('năm 2024-BC_'));
  await cho_ranh(trang);
  assert.equal(await trang.inputValue('#tuy-chon-thu-tu-danh-so'), 'so_trong_ten');
  assert.equal(await trang.inputValue('#tuy-chon-nguon-ngay'), 'hom_nay');
  await chup(trang, '43-tuy-chon-ten');
  assert.deepEqual(loi, []);
});
