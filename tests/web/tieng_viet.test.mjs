// Vietnamese that looks the same, through the real shell: the row of a name spelled differently from the
// others carries a hint, and the clean-up options beside the template change the example and every row at
// once (a name whose only change is its Unicode form is renamed and says so).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_hang, cho_ranh } from './ho_tro/trinh_duyet.mjs';

// Decomposed, with the tone on the second vowel; the other two precomposed, on the first.
const TO_HOP = 'Hoa\u0300_02.pdf';

let may_chu, trang;
mo_phien_trang({
  file: ['Hòa_01.pdf', TO_HOP, 'Hòa_03.pdf'],
  sau_khi_mo: (p) => ({ may_chu, trang } = p),
});

async function goi_y_cac_hang() {
  return trang.$$eval('#cuon-bang .hang-ao:not([hidden])', (hang) =>
    hang.map((h) => {
      const nut = h.querySelector('.nut-dang');
      return [h.querySelector('.o-cu .ten').textContent, nut.hidden ? '' : nut.title];
    }),
  );
}

test('look-alike names: one rule, and a hint on the name spelled differently', { timeout: GIOI_HAN_MS }, async () => {
  // The default template adds its fixed text to every name.
  await cho_hang(trang, [
    { cu: TO_HOP, moi: 'Hoa\u0300_02_QĐ_v1.pdf', trang_thai: 'OK' },
    { cu: 'Hòa_01.pdf', moi: 'Hòa_01_QĐ_v1.pdf', trang_thai: 'OK' },
    { cu: 'Hòa_03.pdf', moi: 'Hòa_03_QĐ_v1.pdf', trang_thai: 'OK' },
  ]);
  await trang.waitForFunction(() => !document.querySelector('#cuon-bang .nut-dang').hidden);
  assert.deepEqual(await goi_y_cac_hang(), [
    [
      TO_HOP,
      'Tên viết chữ tổ hợp (dựng rời) — coi như chữ dựng sẵn; ' +
        'dấu thanh đặt kiểu mới (hoà, thuỷ) — coi như cùng chữ với kiểu cũ (hòa, thủy)',
    ],
    ['Hòa_01.pdf', ''],
    ['Hòa_03.pdf', ''],
  ]);
  // One exact rule for the word however it is written, and the number rule.
  const snap = await trang.evaluate(() => window.api.lay_trang_thai());
  assert.deepEqual(
    snap.quy_tac.map((r) => r.kieu_khop),
    ['chinh_xac', 'regex'],
  );
});

test('clean-up options change the example and the rows', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-ten-moi');
  // Without the template's fixed text, every name stays as it is.
  await trang.locator('[data-khoa="mau:1:bat"]').uncheck();
  await cho_hang(trang, [
    { cu: TO_HOP, moi: TO_HOP, trang_thai: 'BỎ QUA' },
    { cu: 'Hòa_01.pdf', moi: 'Hòa_01.pdf', trang_thai: 'BỎ QUA' },
    { cu: 'Hòa_03.pdf', moi: 'Hòa_03.pdf', trang_thai: 'BỎ QUA' },
  ]);
  const vi_du = trang.locator('#vi-du-ten-moi');
  assert.equal(await vi_du.textContent(), TO_HOP);

  await trang.locator('[data-khoa="lam-sach:chuan_hoa_unicode"]').check();
  await cho_ranh(trang);
  assert.equal(await vi_du.textContent(), 'Hoà_02.pdf');
  await cho_hang(trang, [
    { cu: TO_HOP, moi: 'Hoà_02.pdf', trang_thai: 'OK' },
    { cu: 'Hòa_01.pdf', moi: 'Hòa_01.pdf', trang_thai: 'BỎ QUA' },
    { cu: 'Hòa_03.pdf', moi: 'Hòa_03.pdf', trang_thai: 'BỎ QUA' },
  ]);
  const chi_dang = await trang.$$eval('#cuon-bang .hang-ao:not([hidden]) .the-chi-dang', (el) =>
    el.map((e) => (e.hidden ? '' : e.textContent)),
  );
  assert.deepEqual(chi_dang, ['chỉ đổi dạng Unicode', '', '']);

  await trang.locator('[data-khoa="lam-sach:dau_thanh"]').selectOption('cu');
  await cho_hang(trang, [
    { cu: TO_HOP, moi: 'Hòa_02.pdf', trang_thai: 'OK' },
    { cu: 'Hòa_01.pdf', moi: 'Hòa_01.pdf', trang_thai: 'BỎ QUA' },
    { cu: 'Hòa_03.pdf', moi: 'Hòa_03.pdf', trang_thai: 'BỎ QUA' },
  ]);

  await trang.locator('[data-khoa="lam-sach:bo_dau"]').check();
  await trang.locator('[data-khoa="lam-sach:chu"]').selectOption('hoa');
  await cho_hang(trang, [
    { cu: TO_HOP, moi: 'HOA_02.pdf', trang_thai: 'OK' },
    { cu: 'Hòa_01.pdf', moi: 'HOA_01.pdf', trang_thai: 'OK' },
    { cu: 'Hòa_03.pdf', moi: 'HOA_03.pdf', trang_thai: 'OK' },
  ]);
  assert.equal(await vi_du.textContent(), 'HOA_02.pdf');

  // Each send carries the whole record: the options this panel does not show travel along unchanged.
  const gui = may_chu.nhat_ky.filter((g) => g.op === 'cap_nhat_tuy_chon_ten').map((g) => g.args[0]);
  assert.equal(gui.length, 4);
  assert.deepEqual(Object.keys(gui.at(-1)), [
    'noi_khi_xoa',
    'bo_cuc',
    'thu_tu_danh_so',
    'nguon_ngay',
    'chuan_hoa_unicode',
    'dau_thanh',
    'bo_dau',
    'chu',
    'khoang_trang',
  ]);
  assert.deepEqual(
    { ...gui.at(-1), bo_cuc: undefined },
    {
      noi_khi_xoa: 'lien',
      bo_cuc: undefined,
      thu_tu_danh_so: 'ten',
      nguon_ngay: 'hom_nay',
      chuan_hoa_unicode: true,
      dau_thanh: 'cu',
      bo_dau: true,
      chu: 'hoa',
      khoang_trang: 'giu',
    },
  );
  // The controls show what the program holds.
  assert.equal(await trang.locator('[data-khoa="lam-sach:chu"]').inputValue(), 'hoa');
  assert.equal(await trang.locator('[data-khoa="lam-sach:bo_dau"]').isChecked(), true);
});
