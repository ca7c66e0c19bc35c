// Rules the user can see through, in Chromium against the real program: each rule's count of files and
// what a rule that decides nothing lost to, the note on a pattern too slow for some names, the types the
// catalogue lacks and any typed type, the search that ignores case and Vietnamese accents, and the
// question before a fresh derivation throws edited rules away.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { tao_file } from './ho_tro/thu_muc_tam.mjs';
import { cho_hang, cho_ranh, chup } from './ho_tro/trinh_duyet.mjs';

const BA_MUOI = ['a', 'b', 'c', 'd'].map((c) => `${c.repeat(30)}!`);

let goc, cham, loai, tim, may_chu, trang, loi;
mo_phien_trang({
  file: ['HD_2024_015.pdf', 'HD_2023_7.pdf', 'BC_2024.pdf'],
  chuan_bi: (thu_muc) => {
    tao_file(path.join(thu_muc, 'cham'), ['Hop dong.pdf', ...BA_MUOI.map((t) => `${t}.pdf`)]);
    tao_file(path.join(thu_muc, 'loai'), ['scan_01.tif', 'scan_02.TIF', 'scan_03.tiff', 'HD_001.pdf']);
    tao_file(path.join(thu_muc, 'tim'), ['QĐ-12_2024.pdf', 'Đơn xin nghỉ_3.pdf', 'Hợp đồng_5.pdf', 'Biên bản_1.pdf']);
  },
  truoc_khi_mo: (p) => p.may_chu.dieu_khien('@today', '2026-03-05'),
  sau_khi_mo: (p) => {
    ({ goc, may_chu, trang, loi } = p);
    [cham, loai, tim] = ['cham', 'loai', 'tim'].map((t) => path.join(goc, t));
  },
});

// The rule row whose example is `vi_du`, and the line of notes under it.
const hang_quy_tac = (vi_du) =>
  trang.locator('.bang-quy-tac tbody tr:not(.hang-ghi-chu)', {
    has: trang.locator('.vi-du', { hasText: new RegExp(`^${vi_du.replace(/[\\^$.*+?()[\]{}|]/g, '\\$&')}$`) }),
  });
const ghi_chu = (vi_du) => hang_quy_tac(vi_du).locator('xpath=following-sibling::tr[1]');
const so_file = () => trang.$$eval('.bang-quy-tac .so-file-quy-tac', (e) => e.map((x) => x.textContent));
const da_goi = (op) => may_chu.nhat_ky.filter((g) => g.op === op);
const khong_dung = (vi_du) => hang_quy_tac(vi_du).evaluate((tr) => tr.classList.contains('quy-tac-khong-dung'));

// Waits, a bounded time, for something the test server records.
async function cho(dieu_kien, mo_ta) {
  for (const het = Date.now() + 10_000; !dieu_kien(); ) {
    if (Date.now() > het) throw new Error(`timed out waiting for ${mo_ta}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

async function chon_thu_muc(thu_muc) {
  await may_chu.dieu_khien('@dialog', thu_muc);
  await trang.click('#nut-chon-thu-muc');
}

async function cho_so_file(mong_doi) {
  await trang.waitForFunction(
    (m) => JSON.stringify([...document.querySelectorAll('.bang-quy-tac .so-file-quy-tac')].map((e) => e.textContent)) === m,
    JSON.stringify(mong_doi),
  );
}

test('each rule shows how many files it decides; one that decides nothing names the rule before it', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  // Derived: BC, HD, "^\d+$" (keep, example 7) and "^\d{4,}$" (delete, example 2024), the number rules
  // at the same priority: the first takes every number, the years included.
  await cho_so_file(['1', '2', '3', '0']);
  assert.equal(await khong_dung('2024'), true);
  assert.equal(await khong_dung('HD'), false);
  assert.equal(
    (await ghi_chu('2024').textContent()).trim(),
    'Không quyết định cụm nào — quy tắc “mọi số” đứng trước đã khớp các cụm này.',
  );
  assert.equal(await ghi_chu('HD').isVisible(), false);
  assert.equal(
    await hang_quy_tac('7').locator('.so-file-quy-tac').getAttribute('title'),
    '3 file có cụm do quy tắc này quyết định — ví dụ: 2024, 2023, 7',
  );
  await chup(trang, '20-so-file-quy-tac');

  // Moving the year rule before the number rule gives it the years; the counts follow.
  await trang.check('#hien-chi-tiet-khop');
  await hang_quy_tac('2024').locator('td.cot-uu-tien input').fill('35');
  await cho_so_file(['1', '2', '2', '3']);
  assert.equal(await ghi_chu('2024').isVisible(), false);
  assert.equal(await khong_dung('2024'), false);
  await trang.uncheck('#hien-chi-tiet-khop');
  assert.deepEqual(loi, []);
});

test('a fresh derivation asks before it replaces edited rules; cancelling keeps them', { timeout: GIOI_HAN_MS }, async () => {
  // The edit is still in its pause when the button is pressed: it counts all the same.
  await hang_quy_tac('HD').locator('td.cot-hanh-dong select').selectOption({ label: 'Xóa bỏ' });
  await trang.click('#the-file-mau');
  await trang.click('#nut-quet-tu-dong');
  await trang.waitForSelector('#hop-tao-lai.show');
  assert.equal(
    await trang.textContent('#noi-dung-tao-lai'),
    'Quét tự động sẽ học lại quy tắc từ file mẫu: 2 quy tắc bạn đã sửa sẽ bị thay thế.',
  );
  // The safe answer has the focus once the box is open.
  await trang.waitForFunction(() => document.activeElement?.id === 'nut-huy-tao-lai');
  await chup(trang, '21-hoi-truoc-khi-hoc-lai');
  await trang.click('#nut-huy-tao-lai');
  await trang.waitForSelector('#hop-tao-lai', { state: 'hidden' });
  await cho_ranh(trang);
  assert.equal(da_goi('quet_tu_dong').length, 0);
  const quy_tac = (await may_chu.dieu_khien('lay_trang_thai')).quy_tac;
  assert.deepEqual(
    quy_tac.map((q) => [q.vi_du, q.hanh_dong, q.uu_tien]),
    [['BC', 'giu', 10], ['HD', 'xoa', 10], ['7', 'giu', 40], ['2024', 'xoa', 35]],
  );

  // Escape is a "no" too; then a "yes" learns the rules afresh.
  await trang.click('#nut-quet-tu-dong');
  await trang.waitForFunction(() => document.activeElement?.id === 'nut-huy-tao-lai');
  await trang.keyboard.press('Escape');
  await trang.waitForSelector('#hop-tao-lai', { state: 'hidden' });
  assert.equal(da_goi('quet_tu_dong').length, 0);
  await trang.click('#nut-quet-tu-dong');
  await trang.waitForSelector('#hop-tao-lai.show');
  await trang.click('#nut-dong-y-tao-lai');
  await trang.click('#the-quy-tac');
  await cho_so_file(['1', '2', '3', '0']);
  assert.equal(da_goi('quet_tu_dong').length, 1);
  assert.equal(await hang_quy_tac('HD').locator('td.cot-hanh-dong select').inputValue(), 'giu');

  // Nothing edited: no question.
  await trang.click('#the-file-mau');
  await trang.click('#nut-quet-tu-dong');
  await cho(() => da_goi('quet_tu_dong').length === 2, 'the second quet_tu_dong');
  await cho_ranh(trang);
  assert.equal(await trang.locator('#hop-tao-lai.show').count(), 0);
  assert.deepEqual(loi, []);
});

test('a pattern too slow on some names: the same new name alone or among them, and a note', { timeout: GIOI_HAN_MS }, async () => {
  await chon_thu_muc(cham);
  await cho_hang(trang, [
    ...BA_MUOI.map((t) => ({ cu: `${t}.pdf`, trang_thai: 'OK' })),
    { cu: 'Hop dong.pdf', trang_thai: 'OK' },
  ]);
  await may_chu.dieu_khien(
    'cap_nhat_quy_tac',
    [{ kieu_khop: 'regex', gia_tri: '^(\\w+\\s?)+$', vi_du: 'Hop dong', hanh_dong: 'thay', thay_bang: 'DOC', uu_tien: 30 }],
    null,
    null,
  );
  await trang.click('#nut-quet');
  await cho_hang(trang, [
    ...BA_MUOI.map((t) => ({ cu: `${t}.pdf`, moi: `${t}_QĐ_v1.pdf` })),
    { cu: 'Hop dong.pdf', moi: 'DOC_QĐ_v1.pdf' },
  ]);
  await trang.click('#the-quy-tac');
  await cho_so_file(['1']);
  assert.equal(
    (await ghi_chu('Hop dong').textContent()).trim(),
    `Biểu thức chạy quá lâu với 4 cụm (như “${BA_MUOI[0]}”) — các cụm đó được coi là không khớp.`,
  );
  await chup(trang, '22-bieu-thuc-cham');
  assert.deepEqual(loi, []);
});

test('types the catalogue lacks show with their counts, and any type can be typed in', { timeout: GIOI_HAN_MS }, async () => {
  // The slow pattern above was set by hand: leaving the folder asks first.
  await chon_thu_muc(loai);
  await trang.waitForSelector('#hop-tao-lai.show');
  assert.equal(
    await trang.textContent('#noi-dung-tao-lai'),
    'Chọn thư mục khác sẽ học lại quy tắc từ file mẫu: 1 quy tắc bạn đã sửa sẽ bị thay thế.',
  );
  await trang.click('#nut-dong-y-tao-lai');
  await cho_hang(trang, [{ cu: 'HD_001.pdf' }]);

  await trang.click('#the-loai-file');
  await trang.waitForSelector('#nhom-loai-khac');
  assert.equal(await trang.textContent('#nhom-loai-khac'), 'Loại khác trong thư mục');
  const nut = (v) => trang.locator(`[data-khoa="loai:${v}"]`);
  // Named by what they show, the count included.
  assert.equal(await trang.getByRole('button', { name: 'TIF 2 file', exact: true }).getAttribute('data-khoa'), 'loai:tif');
  assert.equal(await trang.getByRole('button', { name: 'TIFF 1 file', exact: true }).getAttribute('data-khoa'), 'loai:tiff');
  await chup(trang, '23-loai-khac');

  await nut('tif').click();
  await cho_hang(trang, [{ cu: 'HD_001.pdf' }, { cu: 'scan_01.tif' }, { cu: 'scan_02.TIF' }]);
  assert.equal(await nut('tif').getAttribute('aria-pressed'), 'true');
  assert.deepEqual(da_goi('dat_loai_file').at(-1).args, ['tif']);

  // A typed type: normalised as the program reads it; one already selected is not sent (it would toggle off).
  await trang.fill('#o-them-loai', ' .TIF ');
  await trang.press('#o-them-loai', 'Enter');
  assert.equal(await trang.textContent('#goi-y-them-loai'), 'Loại TIF đã được chọn.');
  const so_lan = da_goi('dat_loai_file').length;
  await trang.fill('#o-them-loai', '.XYZ');
  await trang.click('#nut-them-loai');
  await trang.waitForFunction(() => document.querySelector('[data-khoa="loai:xyz"]')?.getAttribute('aria-pressed') === 'true');
  assert.equal(da_goi('dat_loai_file').length, so_lan + 1);
  assert.deepEqual(da_goi('dat_loai_file').at(-1).args, ['xyz']);
  assert.equal(await trang.getByRole('button', { name: 'XYZ 0 file', exact: true, pressed: true }).getAttribute('data-khoa'), 'loai:xyz');
  assert.equal(await trang.inputValue('#o-them-loai'), '');
  assert.deepEqual(loi, []);
});

test('the search ignores case and Vietnamese accents, in the current names, the new names or both', { timeout: GIOI_HAN_MS }, async () => {
  await chon_thu_muc(tim);
  const tat_ca = [
    { cu: 'Biên bản_1.pdf' },
    { cu: 'Hợp đồng_5.pdf' },
    { cu: 'QĐ-12_2024.pdf' },
    { cu: 'Đơn xin nghỉ_3.pdf' },
  ];
  await cho_hang(trang, tat_ca);
  assert.equal(await trang.inputValue('#pham-vi-tim'), 'cu');
  const tim_thay = async (chu, mong_doi) => {
    await trang.fill('#tim-ten', chu);
    await cho_hang(trang, mong_doi);
  };
  await tim_thay('QD', [{ cu: 'QĐ-12_2024.pdf' }]);
  await tim_thay('don', [{ cu: 'Hợp đồng_5.pdf' }, { cu: 'Đơn xin nghỉ_3.pdf' }]);
  await tim_thay('hop dong', [{ cu: 'Hợp đồng_5.pdf' }]);
  await tim_thay('NGHỈ', [{ cu: 'Đơn xin nghỉ_3.pdf' }]);

  // Every new name carries the template's "QĐ_v1"; among the current names one holds "QĐ".
  await tim_thay('qd', [{ cu: 'QĐ-12_2024.pdf' }]);
  await trang.selectOption('#pham-vi-tim', 'moi');
  await cho_hang(trang, tat_ca);
  await chup(trang, '24-tim-khong-dau');
  await trang.selectOption('#pham-vi-tim', 'cu');
  await tim_thay('v1', []);
  await trang.selectOption('#pham-vi-tim', 'ca_hai');
  await cho_hang(trang, tat_ca);
  await trang.fill('#tim-ten', '');
  await cho_hang(trang, tat_ca);
  assert.deepEqual(loi, []);
});
