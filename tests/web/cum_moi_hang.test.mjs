// Rules from what the user sees anywhere, in Chromium against the real program: a part of a preview row
// that is not the main sample made into a rule by mouse and by keyboard (the count first, the focus kept
// in the list); the folder's parts no rule covers listed with their counts beside the rules and in the
// structure view, each a click from a rule.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kiem_tra_axe } from './ho_tro/axe.mjs';
import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_hang, cho_ranh, chup } from './ho_tro/trinh_duyet.mjs';

let trang, loi;
mo_phien_trang({
  file: [
    'BC_2024.pdf',
    'HD_001_ky.pdf',
    'HD_002_da ky.pdf',
    'HD_003_final.pdf',
    'HD_004_final.pdf',
    'HD_005_nhap.pdf',
    'HD_006_hòa.pdf',
    'HD_007_hoà.pdf',
  ],
  sau_khi_mo: (p) => ({ trang, loi } = p),
});

const hang = (ten) => trang.locator('#cuon-bang .hang-ao:not([hidden])').filter({ has: trang.locator(`.o-cu .ten[title="${ten}"]`) });
const hop = () => trang.locator('.chon-cum[role="dialog"]');
const dem = (chu) => trang.waitForFunction((chu) => document.querySelector('.dem-chon-cum')?.textContent === chu, chu);
const cum_chua_co = () =>
  trang.$$eval('#khoi-cum-chua-co .nut-cum-chua-co', (n) => n.map((x) => [x.dataset.cum, x.querySelector('.badge').textContent]));
const quy_tac_chinh_xac = () =>
  trang.evaluate(() =>
    window.api
      .lay_trang_thai()
      .then((s) => s.quy_tac.filter((q) => q.kieu_khop === 'chinh_xac').map((q) => [q.gia_tri, q.hanh_dong, q.thay_bang])),
  );

test("the folder's parts no rule covers, counted, each a click from a rule", { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  await trang.waitForSelector('#khoi-cum-chua-co:not([hidden])');
  // The two spellings of "hòa" are one part: an exact rule for either covers both.
  assert.equal(await trang.textContent('#khoi-cum-chua-co'), 'Cụm chưa có quy tắcfinal 2hoà 2da ky 1nhap 1');
  assert.deepEqual(await cum_chua_co(), [
    ['final', '2'],
    ['hoà', '2'],
    ['da ky', '1'],
    ['nhap', '1'],
  ]);
  await trang.click('#khoi-cum-chua-co [data-cum="final"]');
  await hop().getByLabel('Xóa bỏ').check();
  await dem('Sẽ đổi tên mới của 2 file.');
  await trang.mouse.move(1, 1);
  assert.deepEqual(await kiem_tra_axe(trang), []);
  await hop().getByRole('button', { name: 'Áp dụng' }).click();
  await cho_hang(trang, [
    { cu: 'BC_2024.pdf', moi: 'BC_2024_QĐ_v1.pdf' },
    { cu: 'HD_001_ky.pdf', moi: 'HD_001_ky_QĐ_v1.pdf' },
    { cu: 'HD_002_da ky.pdf', moi: 'HD_002_da ky_QĐ_v1.pdf' },
    { cu: 'HD_003_final.pdf', moi: 'HD_003_QĐ_v1.pdf' },
    { cu: 'HD_004_final.pdf', moi: 'HD_004_QĐ_v1.pdf' },
    { cu: 'HD_005_nhap.pdf', moi: 'HD_005_nhap_QĐ_v1.pdf' },
    { cu: 'HD_006_hòa.pdf', moi: 'HD_006_hòa_QĐ_v1.pdf' },
    { cu: 'HD_007_hoà.pdf', moi: 'HD_007_hoà_QĐ_v1.pdf' },
  ]);
  await trang.waitForFunction(() => !document.querySelector('#khoi-cum-chua-co [data-cum="final"]'));
  assert.deepEqual(await cum_chua_co(), [
    ['hoà', '2'],
    ['da ky', '1'],
    ['nhap', '1'],
  ]);
  // The focus stays in the list, on the part now in that place.
  assert.equal(await trang.evaluate(() => document.activeElement.dataset.cum), 'hoà');

  // The structure view lists them per structure; a rule made there redraws the open view.
  await trang.click('#nut-bo-quy-tac');
  await trang.click('#nut-cau-truc');
  await trang.locator('#hop-cau-truc.show').waitFor();
  const trong_hop = trang.locator('#bang-cau-truc .nut-cum-chua-co');
  await trong_hop.first().waitFor();
  const trong_hop_ds = () => trong_hop.evaluateAll((n) => n.map((x) => x.dataset.cum).sort());
  assert.deepEqual(await trong_hop_ds(), ['da ky', 'hoà', 'hòa', 'nhap']);
  await trang.waitForFunction(() => getComputedStyle(document.getElementById('hop-cau-truc')).opacity === '1');
  assert.deepEqual(await kiem_tra_axe(trang), []);
  await trang.click('#bang-cau-truc [data-cum="nhap"]');
  await hop().getByLabel('Thay bằng…').check();
  await hop().getByRole('textbox').fill('bản nháp');
  await dem('Sẽ đổi tên mới của 1 file.');
  await trang.keyboard.press('Enter');
  await trang.waitForFunction(() => !document.querySelector('#bang-cau-truc [data-cum="nhap"]'));
  assert.deepEqual(await trong_hop_ds(), ['da ky', 'hoà', 'hòa']);
  assert.equal(await trang.locator('#hop-cau-truc.show').count(), 1);
  // The example of each structure shows its parts, each a click from a rule too.
  const bc = trang.locator('#bang-cau-truc .vi-du-cau-truc .cum-phan[data-cum="BC"]');
  await bc.click();
  await hop().getByLabel('Thay bằng…').check();
  await hop().getByRole('textbox').fill('Báo cáo');
  await dem('Sẽ đổi tên mới của 1 file.');
  await hop().getByRole('button', { name: 'Áp dụng' }).click();
  await trang.waitForFunction(() =>
    [...document.querySelectorAll('#bang-cau-truc td')].some((td) => td.textContent === 'BC_2024.pdf → Báo cáo_2024_QĐ_v1.pdf'),
  );
  await trang.waitForFunction(() => document.activeElement?.matches('#bang-cau-truc .cum-phan.cum-thay[data-cum="BC"]'));
  // Escape closes the choice, not the view, and the focus goes back to the part (by keyboard here).
  await trang.keyboard.press('Enter');
  await hop().waitFor();
  await trang.keyboard.press('Escape');
  assert.equal(await hop().count(), 0);
  assert.equal(await trang.evaluate(() => document.activeElement.dataset.cum), 'BC');
  assert.equal(await trang.locator('#hop-cau-truc.show').count(), 1);
  await trang.click('#hop-cau-truc .modal-header [data-bs-dismiss]');
  await trang.waitForSelector('#hop-cau-truc', { state: 'hidden' });
  await cho_ranh(trang);
  assert.deepEqual((await quy_tac_chinh_xac()).find((q) => q[0] === 'nhap'), ['nhap', 'thay', 'bản nháp']);
  assert.deepEqual(loi, []);
});

test('a part of a row that is not the main sample, by mouse', { timeout: GIOI_HAN_MS }, async () => {
  assert.notEqual(await trang.evaluate(() => window.api.lay_trang_thai().then((s) => s.stem_mau)), 'HD_001_ky');
  const h = hang('HD_001_ky.pdf');
  // Only the row the pointer is on shows its parts.
  await h.hover();
  const phan = h.locator('.cum-phan[data-cum="ky"]');
  await phan.waitFor();
  assert.deepEqual(await h.locator('.cum-phan').evaluateAll((n) => n.map((x) => x.textContent)), ['HD', '001', 'ky']);
  // The name still reads exactly as on disk.
  assert.equal(await h.locator('.o-cu .ten').textContent(), 'HD_001_ky.pdf');
  assert.equal(await trang.locator('#cuon-bang .hang-ao:has(.cum-phan)').count(), 1);

  await phan.click();
  assert.equal(await hop().getAttribute('aria-label'), 'Quy tắc cho cụm “ky”');
  await chup(trang, '42-cum-hang');
  await hop().getByLabel('Thay bằng…').check();
  await hop().getByRole('textbox').fill('đã ký');
  await dem('Sẽ đổi tên mới của 1 file.');
  await hop().getByRole('button', { name: 'Áp dụng' }).click();
  await cho_hang(trang, [
    { cu: 'BC_2024.pdf', moi: 'Báo cáo_2024_QĐ_v1.pdf' },
    { cu: 'HD_001_ky.pdf', moi: 'HD_001_đã ký_QĐ_v1.pdf' },
    { cu: 'HD_002_da ky.pdf', moi: 'HD_002_da ky_QĐ_v1.pdf' },
    { cu: 'HD_003_final.pdf', moi: 'HD_003_QĐ_v1.pdf' },
    { cu: 'HD_004_final.pdf', moi: 'HD_004_QĐ_v1.pdf' },
    { cu: 'HD_005_nhap.pdf', moi: 'HD_005_bản nháp_QĐ_v1.pdf' },
    { cu: 'HD_006_hòa.pdf', moi: 'HD_006_hòa_QĐ_v1.pdf' },
    { cu: 'HD_007_hoà.pdf', moi: 'HD_007_hoà_QĐ_v1.pdf' },
  ]);
  assert.deepEqual((await quy_tac_chinh_xac()).find((q) => q[0] === 'ky'), ['ky', 'thay', 'đã ký']);
  // The part now shows what its rule does.
  await h.hover();
  await trang.waitForFunction(() => document.querySelector('#cuon-bang .cum-phan[data-cum="ky"]')?.classList.contains('cum-thay'));
  // The focus came back to the part: its row keeps its parts until neither the pointer nor the focus is on it.
  assert.equal(await trang.evaluate(() => document.activeElement.dataset.cum), 'ky');
  await trang.mouse.move(1, 1);
  await trang.focus('#tim-ten');
  await trang.waitForFunction(() => !document.querySelector('#cuon-bang .cum-phan'));
  assert.equal(await h.locator('.o-cu .ten').textContent(), 'HD_001_ky.pdf');
  assert.deepEqual(loi, []);
});

test('a part of a row by keyboard: one tab stop, Right to the parts, Enter, and back to the row', { timeout: GIOI_HAN_MS }, async () => {
  await trang.mouse.move(1, 1);
  await trang.focus('#cuon-bang');
  const o = () => trang.evaluate(() => document.activeElement.dataset.cum ?? document.activeElement.className);
  // Down to "HD_002_da ky.pdf", the third row.
  await trang.keyboard.press('Home');
  await trang.keyboard.press('ArrowDown');
  await trang.keyboard.press('ArrowDown');
  const h = hang('HD_002_da ky.pdf');
  await h.locator('.cum-phan').first().waitFor();
  assert.equal(await trang.evaluate(() => document.activeElement.classList.contains('hang-ao')), true);
  for (const du_kien of ['HD', '002', 'da ky']) {
    await trang.keyboard.press('ArrowRight');
    assert.equal(await o(), du_kien);
  }
  await trang.keyboard.press('ArrowRight');
  assert.match(await o(), /nut-mau-hang/);
  await trang.keyboard.press('ArrowLeft');
  assert.equal(await o(), 'da ky');

  await trang.keyboard.press('Enter');
  await hop().waitFor();
  // Keep is chosen: Down twice reaches "Xóa bỏ"; the count comes before Enter applies it.
  await trang.keyboard.press('ArrowDown');
  await trang.keyboard.press('ArrowDown');
  await dem('Sẽ đổi tên mới của 1 file.');
  await trang.keyboard.press('Enter');
  await trang.waitForFunction(() =>
    [...document.querySelectorAll('#cuon-bang .hang-ao')].some((h) => h.querySelector('.o-moi .ten').textContent === 'HD_002_QĐ_v1.pdf'),
  );
  await cho_ranh(trang);
  assert.deepEqual((await quy_tac_chinh_xac()).find((q) => q[0] === 'da ky'), ['da ky', 'xoa', '']);
  // The choice closed, the focus is back on the part, which now shows its rule.
  await trang.waitForFunction(() => document.activeElement?.matches('#cuon-bang .cum-phan.cum-xoa[data-cum="da ky"]'));
  // Escape closes the choice and gives the focus back to the part.
  await trang.keyboard.press('ArrowLeft');
  await trang.keyboard.press('ArrowLeft');
  assert.equal(await o(), 'HD');
  await trang.keyboard.press('Enter');
  await hop().waitFor();
  await trang.keyboard.press('Escape');
  assert.equal(await hop().count(), 0);
  assert.equal(await o(), 'HD');
  assert.deepEqual(loi, []);
});

test("a rule for one spelling covers the look-alike one, and its examples show one", { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  await trang.click('#khoi-cum-chua-co [data-cum="hoà"]');
  await hop().getByLabel('Thay bằng…').check();
  await hop().getByRole('textbox').fill('Hòa');
  await dem('Sẽ đổi tên mới của 2 file.');
  await hop().getByRole('button', { name: 'Áp dụng' }).click();
  await trang.waitForFunction(() => {
    const moi = [...document.querySelectorAll('#cuon-bang .o-moi .ten')].map((e) => e.textContent);
    return moi.includes('HD_006_Hòa_QĐ_v1.pdf') && moi.includes('HD_007_Hòa_QĐ_v1.pdf');
  });
  await trang.waitForFunction(() => !document.querySelector('#khoi-cum-chua-co [data-cum="hoà"]'));
  await cho_ranh(trang);
  const so_file = trang.locator('.bang-quy-tac tbody tr').filter({ has: trang.locator('.vi-du', { hasText: /^hoà$/ }) }).locator('.so-file-quy-tac');
  assert.match(await so_file.getAttribute('title'), /^2 file có cụm do quy tắc này quyết định — ví dụ: (hoà|hòa)$/);
  assert.deepEqual(loi, []);
});
