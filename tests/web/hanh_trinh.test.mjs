// The road of a typical use, in Chromium against the real program, on a temporary folder of real files:
// the first rows, choosing a folder, a type, a replacement that waits and then is typed, the name
// template and the extension, and a rename whose outcome (one file blocked on disk) shows on the page
// and on disk. A file name that is HTML must show as text and never run.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { tao_file, ten_trong } from './ho_tro/thu_muc_tam.mjs';
import { cho_hang, cho_ranh, chup } from './ho_tro/trinh_duyet.mjs';

// An alert() would show as an unexpected dialog in `loi`.
const TEN_HTML = '<img src=x onerror=alert(1)>_2024.pdf';

let goc, hop_dong, may_chu, trang, loi;
mo_phien_trang({
  file: ['ghi_chu_2024.pdf', TEN_HTML],
  chuan_bi: (thu_muc) =>
    tao_file(path.join(thu_muc, 'hop_dong'), [
      'HD_2024_015-signed.pdf',
      'HD_2024_016-signed.pdf',
      'HD_2023_001-scan.pdf',
      'Đơn ĐK_12.pdf',
      'bao_gia.docx',
    ]),
  truoc_khi_mo: (p) => p.may_chu.dieu_khien('@today', '2026-03-05'),
  cho: false,
  sau_khi_mo: async (p) => {
    ({ goc, may_chu, trang, loi } = p);
    hop_dong = path.join(goc, 'hop_dong');
    await trang.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: may_chu.url.slice(0, -1) });
  },
});

// The rule row whose example is `vi_du`.
function hang_quy_tac(vi_du) {
  return trang.locator('.bang-quy-tac tbody tr', {
    has: trang.locator('.vi-du', { hasText: new RegExp(`^${vi_du}$`) }),
  });
}

test('the road: from the first rows to the files renamed on disk', { timeout: GIOI_HAN_MS }, async (t) => {
  await t.test('the first snapshot shows the working folder, and an HTML file name stays text', async () => {
    await cho_hang(trang, [
      { cu: TEN_HTML, moi: '<img src=x onerror=alert(1)>_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'ghi_chu_2024.pdf', moi: 'ghi_chu_QĐ_v1.pdf', trang_thai: 'OK' },
    ]);
    assert.equal(await trang.inputValue('#duong-dan-thu-muc'), fs.realpathSync(goc));
    assert.equal(await trang.textContent('#thong-ke'), 'Quét 2 file · Sẽ đổi: 2 | Trùng: 0 | Chờ: 0 | Bỏ qua: 0');
    assert.equal(await trang.locator('main img').count(), 0);
    assert.equal(await trang.textContent('#chu-nut-doi-ten'), 'Đổi tên 2 file');
    await chup(trang, '01-tai-trang');
  });

  await t.test('choosing a folder in the dialog scans it with the types it holds', async () => {
    await may_chu.dieu_khien('@dialog', hop_dong);
    await trang.click('#nut-chon-thu-muc');
    await cho_hang(trang, [
      { cu: 'bao_gia.docx', trang_thai: 'OK' },
      { cu: 'HD_2023_001-scan.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_015-signed.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_016-signed.pdf', trang_thai: 'OK' },
      { cu: 'Đơn ĐK_12.pdf', trang_thai: 'OK' },
    ]);
    assert.equal(await trang.inputValue('#duong-dan-thu-muc'), fs.realpathSync(hop_dong));
    const hop_thoai = await may_chu.dieu_khien('@dialogs');
    assert.equal(hop_thoai.at(-1).initial, fs.realpathSync(goc));
    await chup(trang, '02-chon-thu-muc');
  });

  await t.test('toggling a type off rescans without it', async () => {
    await trang.click('#the-loai-file');
    const docx = trang.locator('[data-khoa="loai:docx"]');
    assert.equal(await docx.getAttribute('aria-pressed'), 'true');
    await docx.click();
    await cho_hang(trang, [
      { cu: 'HD_2023_001-scan.pdf', moi: 'HD_2023_001_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_015-signed.pdf', moi: 'HD_2024_015_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_016-signed.pdf', moi: 'HD_2024_016_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'Đơn ĐK_12.pdf', moi: '12_QĐ_v1.pdf', trang_thai: 'OK' },
    ]);
    assert.equal(await trang.locator('[data-khoa="loai:docx"]').getAttribute('aria-pressed'), 'false');
    assert.equal(await trang.locator('[data-khoa="loai:pdf"]').getAttribute('aria-pressed'), 'true');
    await chup(trang, '03-loai-file');
  });

  await t.test('a replacement without text makes the rows wait; typing it makes them ready', async () => {
    // Keys the page does not know must travel back with every edit; give each rule one.
    const { quy_tac } = await may_chu.dieu_khien('lay_trang_thai');
    await may_chu.dieu_khien(
      'cap_nhat_quy_tac',
      quy_tac.map((q) => ({ ...q, ghi_chu: `riêng ${q.gia_tri}` })),
      null,
      null,
    );
    await trang.click('#nut-quet');
    await cho_ranh(trang);

    await trang.click('#the-quy-tac');
    const hd = hang_quy_tac('HD');
    assert.equal(await trang.locator('.bang-quy-tac thead th', { hasText: 'Hành động' }).count(), 1);
    assert.equal(await hd.locator('td.cot-thay input').isDisabled(), true);
    await hd.locator('td.cot-hanh-dong select').selectOption({ label: 'Thay thế' });
    await cho_hang(trang, [
      { cu: 'HD_2023_001-scan.pdf', moi: '(thiếu nội dung thay thế)', trang_thai: 'CHỜ' },
      { cu: 'HD_2024_015-signed.pdf', moi: '(thiếu nội dung thay thế)', trang_thai: 'CHỜ' },
      { cu: 'HD_2024_016-signed.pdf', moi: '(thiếu nội dung thay thế)', trang_thai: 'CHỜ' },
      { cu: 'Đơn ĐK_12.pdf', moi: '12_QĐ_v1.pdf', trang_thai: 'OK' },
    ]);
    assert.equal(await trang.textContent('#chu-nut-doi-ten'), 'Đổi tên 1 file');
    await chup(trang, '04-thay-the-cho');

    const truoc = may_chu.nhat_ky.length;
    await hd.locator('td.cot-thay input').pressSequentially('Hợp đồng');
    await cho_hang(trang, [
      { cu: 'HD_2023_001-scan.pdf', moi: 'Hợp đồng_2023_001_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_015-signed.pdf', moi: 'Hợp đồng_2024_015_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_016-signed.pdf', moi: 'Hợp đồng_2024_016_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'Đơn ĐK_12.pdf', moi: '12_QĐ_v1.pdf', trang_thai: 'OK' },
    ]);
    const gui = may_chu.nhat_ky.slice(truoc).filter((g) => g.op === 'cap_nhat_quy_tac');
    assert.ok(gui.length >= 1 && gui.length < 'Hợp đồng'.length, `one send per pause, not per key: ${gui.length}`);
    const [ds_quy_tac, cau_hinh, doi_duoi] = gui.at(-1).args;
    assert.deepEqual(
      ds_quy_tac.find((q) => q.gia_tri === 'HD'),
      {
        kieu_khop: 'chinh_xac',
        gia_tri: 'HD',
        vi_du: 'HD',
        hanh_dong: 'thay',
        thay_bang: 'Hợp đồng',
        uu_tien: 10,
        ghi_chu: 'riêng HD',
      },
    );
    assert.ok(ds_quy_tac.every((q) => q.ghi_chu === `riêng ${q.gia_tri}`));
    assert.equal(cau_hinh.chu.gia_tri, 'QĐ_v1');
    assert.equal(doi_duoi, null);
    assert.equal(await trang.locator('.chip-thay').first().textContent(), 'HD→Hợp đồng');
  });

  await t.test('the name template: fixed text off, the date on and moved to the front', async () => {
    await trang.click('#the-ten-moi');
    const hang_phan = (nhan) => trang.locator('.hang-phan', { hasText: nhan });
    await hang_phan('Chữ cố định').locator('input[role="switch"]').uncheck();
    await hang_phan('Ngày hôm nay').locator('input[role="switch"]').check();
    await hang_phan('Ngày hôm nay').locator('select').selectOption('dd-mm-yyyy');
    await hang_phan('Ngày hôm nay')
      .getByRole('button', { name: /Đưa lên/ })
      .click();
    // The focus follows the part it moved, so a second press moves it again.
    await trang.keyboard.press('Enter');
    assert.deepEqual(await trang.$$eval('.hang-phan .form-check-label', (l) => l.map((e) => e.textContent)), [
      'Ngày hôm nay',
      'Tên sau quy tắc',
      'Chữ cố định',
      'Số thứ tự',
    ]);
    await cho_hang(trang, [
      { cu: 'HD_2023_001-scan.pdf', moi: '05-03-2026_Hợp đồng_2023_001.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_015-signed.pdf', moi: '05-03-2026_Hợp đồng_2024_015.pdf', trang_thai: 'OK' },
      { cu: 'HD_2024_016-signed.pdf', moi: '05-03-2026_Hợp đồng_2024_016.pdf', trang_thai: 'OK' },
      { cu: 'Đơn ĐK_12.pdf', moi: '05-03-2026_12.pdf', trang_thai: 'OK' },
    ]);
    const cuoi = may_chu.nhat_ky.filter((g) => g.op === 'cap_nhat_quy_tac').at(-1).args[1];
    assert.deepEqual(cuoi.thu_tu, ['ngay', 'ten', 'chu', 'stt']);
    assert.deepEqual([cuoi.chu.bat, cuoi.ngay.bat, cuoi.ngay.dinh_dang], [false, true, 'dd-mm-yyyy']);
  });

  await t.test('the extension change: a typed target, then a suggested one, marks the rows it changes', async () => {
    await trang.check('#bat-doi-duoi');
    await trang.selectOption('#chon-duoi-moi', { label: 'Tùy chỉnh…' });
    await trang.locator('.o-duoi-tuy-chinh').pressSequentially('.TXT');
    await cho_hang(trang, [
      { cu: 'HD_2023_001-scan.pdf', moi: '05-03-2026_Hợp đồng_2023_001.txt', doi_duoi: true },
      { cu: 'HD_2024_015-signed.pdf', moi: '05-03-2026_Hợp đồng_2024_015.txt', doi_duoi: true },
      { cu: 'HD_2024_016-signed.pdf', moi: '05-03-2026_Hợp đồng_2024_016.txt', doi_duoi: true },
      { cu: 'Đơn ĐK_12.pdf', moi: '05-03-2026_12.txt', doi_duoi: true },
    ]);
    assert.deepEqual(may_chu.nhat_ky.filter((g) => g.op === 'cap_nhat_doi_duoi').at(-1).args, [
      { bat: true, sang: '.TXT', tuy_chinh: true },
    ]);

    await trang.selectOption('#chon-duoi-moi', 'docx');
    await cho_hang(trang, [
      { cu: 'HD_2023_001-scan.pdf', moi: '05-03-2026_Hợp đồng_2023_001.docx', trang_thai: 'OK', doi_duoi: true },
      { cu: 'HD_2024_015-signed.pdf', moi: '05-03-2026_Hợp đồng_2024_015.docx', trang_thai: 'OK', doi_duoi: true },
      { cu: 'HD_2024_016-signed.pdf', moi: '05-03-2026_Hợp đồng_2024_016.docx', trang_thai: 'OK', doi_duoi: true },
      { cu: 'Đơn ĐK_12.pdf', moi: '05-03-2026_12.docx', trang_thai: 'OK', doi_duoi: true },
    ]);
    assert.deepEqual(may_chu.nhat_ky.filter((g) => g.op === 'cap_nhat_doi_duoi').at(-1).args, [
      { bat: true, sang: 'docx', tuy_chinh: false },
    ]);
    assert.equal(await trang.locator('.o-duoi-tuy-chinh').isVisible(), false);
    await chup(trang, '05-mau-ten-doi-duoi');
  });

  await t.test(
    'the rename asks first, locks the page while it runs, and reports every file it could not rename',
    async () => {
      // A file of an unselected type already holds one new name: that rename must fail, not overwrite it.
      fs.writeFileSync(path.join(hop_dong, '05-03-2026_12.docx'), 'đã có');
      await trang.click('#nut-doi-ten');
      await trang.waitForSelector('#hop-xac-nhan.show');
      // The check made before the confirmation finds the file that holds one new name.
      assert.equal(
        await trang.textContent('#noi-dung-xac-nhan'),
        'Sẽ đổi tên 3 file, 1 file sẽ không đổi được, trong thư mục:',
      );
      assert.equal(
        await trang.textContent('#danh-sach-se-loi'),
        'Đơn ĐK_12.pdf: tên mới đã tồn tại (05-03-2026_12.docx)',
      );
      assert.equal(await trang.textContent('#thu-muc-xac-nhan'), fs.realpathSync(hop_dong));
      await chup(trang, '06-xac-nhan');

      const giu = may_chu.giu_lai('doi_ten');
      await trang.click('#nut-dong-y-doi-ten');
      await giu.da_den;
      assert.equal(await trang.$eval('#vung-dieu-khien', (f) => f.disabled), true);
      assert.equal(await trang.locator('#nut-chon-thu-muc').isDisabled(), true);
      // A call that lasts shows the indicator (after a moment: short calls do not flicker it).
      await trang.locator('#dang-xu-ly').waitFor({ state: 'visible' });
      assert.equal(await trang.locator('#tien-do').isVisible(), true);
      // The window's bridge reports progress; the HTTP bridge does not, so play one report here.
      await trang.evaluate(() =>
        window.dispatchEvent(new CustomEvent('dalvorine:tien-do', { detail: { viec: 'doi_ten', xong: 2, tong: 4 } })),
      );
      assert.equal(await trang.textContent('#chu-tien-do'), 'Đang đổi tên… 2/4 file');
      assert.equal(await trang.getAttribute('#thanh-tien-do', 'aria-valuenow'), '50');
      giu.tha();

      await trang.waitForSelector('#hop-ket-qua.show');
      assert.equal(await trang.textContent('#chu-ket-qua'), 'Đã đổi tên 3/4 file.');
      assert.equal(await trang.textContent('#tieu-de-loi'), 'Không đổi được 1 file:');
      const loi_hien = await trang.inputValue('#danh-sach-loi');
      assert.match(loi_hien, /Đơn ĐK_12\.pdf/);
      assert.equal(loi_hien.split('\n').length, 1);
      await trang.click('#nut-sao-chep-loi');
      await trang.waitForFunction(() => document.querySelector('#nut-sao-chep-loi span').textContent === 'Đã sao chép');
      assert.equal(await trang.evaluate(() => navigator.clipboard.readText()), loi_hien);
      assert.equal(await trang.$eval('#vung-dieu-khien', (f) => f.disabled), false);
      await chup(trang, '07-ket-qua');

      assert.deepEqual(
        ten_trong(hop_dong),
        [
          '05-03-2026_12.docx',
          '05-03-2026_Hợp đồng_2023_001.docx',
          '05-03-2026_Hợp đồng_2024_015.docx',
          '05-03-2026_Hợp đồng_2024_016.docx',
          'bao_gia.docx',
          'Đơn ĐK_12.pdf',
        ].sort(),
      );
      assert.equal(fs.readFileSync(path.join(hop_dong, '05-03-2026_12.docx'), 'utf8'), 'đã có');
      await trang.click('#hop-ket-qua .modal-footer [data-bs-dismiss]');
      await trang.waitForSelector('#hop-ket-qua', { state: 'hidden' });
    },
  );

  assert.deepEqual(loi, []);
});
