// What the user sees when things do not go as planned, and the About box: a failure answer shows as a
// dismissible alert with its line breaks (and the page fetches the state the failure left), a cancelled
// dialog shows nothing at all, and the web address opens through the program.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_ranh, chup, hang_xem_truoc } from './ho_tro/trinh_duyet.mjs';

let goc, may_chu, trang, loi;
mo_phien_trang({
  file: ['CV_2024_001-scan.pdf', 'CV_2024_002-scan.pdf', 'QD_2023_010.pdf'],
  sau_khi_mo: (p) => ({ goc, may_chu, trang, loi } = p),
});

const so_thong_bao = () => trang.locator('#vung-thong-bao .the-loi').count();

test('a cancelled dialog shows nothing and changes nothing', { timeout: GIOI_HAN_MS }, async () => {
  const hang_truoc = await hang_xem_truoc(trang);
  const cases = [
    { nut: '#nut-chon-thu-muc', kind: 'folder' },
    { the: '#the-file-mau', nut: '#nut-chon-file-mau', kind: 'files', filters: ['PDF (*.pdf)'] },
  ];
  for (const c of cases) {
    if (c.the) await trang.click(c.the);
    const so_hop_thoai = (await may_chu.dieu_khien('@dialogs')).length;
    await may_chu.dieu_khien('@dialog', null);
    await trang.click(c.nut);
    await cho_ranh(trang);
    const hop_thoai = await may_chu.dieu_khien('@dialogs');
    assert.equal(hop_thoai.length, so_hop_thoai + 1, `${c.nut} opened its dialog`);
    assert.equal(hop_thoai.at(-1).kind, c.kind);
    if (c.filters) assert.deepEqual(hop_thoai.at(-1).filters, c.filters);
    assert.equal(await so_thong_bao(), 0, `${c.nut}: nothing shown`);
    assert.deepEqual(await hang_xem_truoc(trang), hang_truoc);
    assert.equal(await trang.inputValue('#duong-dan-thu-muc'), fs.realpathSync(goc));
  }
  assert.deepEqual(loi, []);
});

test(
  'samples picked in the dialog replace the automatic ones; removing the last brings them back',
  { timeout: GIOI_HAN_MS },
  async () => {
    await trang.click('#the-file-mau');
    const dai_dien = () => trang.$$eval('#khoi-file-mau .danh-sach-mau .ten-file', (e) => e.map((x) => x.textContent));
    assert.equal(await trang.textContent('#nguon-mau'), 'Mẫu lấy tự động từ 3 file của thư mục.');
    assert.deepEqual(await dai_dien(), ['CV_2024_001-scan.pdf', 'QD_2023_010.pdf']);

    await may_chu.dieu_khien('@dialog', [`/noi/khac/QD_2023_010.pdf`]);
    await trang.click('#nut-chon-file-mau');
    await trang.waitForFunction(() => document.querySelector('#nguon-mau').textContent === 'Mẫu do bạn chọn: 1 file.');
    await cho_ranh(trang);
    assert.deepEqual(await dai_dien(), ['QD_2023_010.pdf']);
    assert.equal(await trang.textContent('#dem-quy-tac'), '3');

    await trang.getByRole('button', { name: 'Bỏ mẫu QD_2023_010.pdf' }).click();
    await trang.waitForFunction(() => document.querySelector('#nguon-mau').textContent.startsWith('Mẫu lấy tự động'));
    await cho_ranh(trang);
    assert.deepEqual(await dai_dien(), ['CV_2024_001-scan.pdf', 'QD_2023_010.pdf']);
    assert.deepEqual(loi, []);
  },
);

test(
  'a failure answer shows its message with its line break, until the user closes it',
  { timeout: GIOI_HAN_MS },
  async () => {
    await may_chu.dieu_khien('@dialog', '/khong/co/thu_muc nay');
    await trang.click('#nut-chon-thu-muc');
    const the = trang.locator('#vung-thong-bao .the-loi');
    await the.waitFor();
    assert.equal(await the.getAttribute('role'), 'alert');
    assert.equal(await the.locator('.noi-dung-loi').innerText(), 'Không đọc được thư mục:\n/khong/co/thu_muc nay');
    // The program keeps the new path although it failed; the page shows the state as it now is.
    await trang.waitForFunction(
      () => document.querySelector('#duong-dan-thu-muc').value === '/khong/co/thu_muc nay',
    );
    await cho_ranh(trang);
    await chup(trang, '08-thong-bao-loi');

    await the.getByRole('button', { name: 'Đóng thông báo' }).click();
    assert.equal(await so_thong_bao(), 0);

    // The last selected type cannot be removed: a second message, from another operation.
    await may_chu.dieu_khien('@dialog', goc);
    await trang.click('#nut-chon-thu-muc');
    await cho_ranh(trang);
    await trang.click('#the-loai-file');
    await trang.click('[data-khoa="loai:pdf"]');
    await the.waitFor();
    assert.equal(await the.locator('.noi-dung-loi').innerText(), 'Phải chọn ít nhất một loại file.');
    await the.getByRole('button', { name: 'Đóng thông báo' }).press('Escape');
    assert.equal(await so_thong_bao(), 0);
    assert.deepEqual(loi, []);
  },
);

test(
  'the About box shows the program and opens its web address through the program',
  { timeout: GIOI_HAN_MS },
  async () => {
    const gt = await may_chu.dieu_khien('lay_gioi_thieu');
    await trang.click('#nut-gioi-thieu');
    await trang.waitForSelector('#hop-gioi-thieu.show');
    const doc = (id) => trang.textContent(`#${id}`);
    assert.deepEqual(
      [
        await doc('gt-ten'),
        await doc('gt-phien-ban'),
        await doc('gt-tagline'),
        await doc('gt-eula'),
        await doc('gt-ban-quyen'),
        await doc('gt-tac-gia'),
        await doc('gt-website'),
      ],
      [gt.name, `phiên bản ${gt.version}`, gt.tagline, gt.eula_short, gt.copyright, gt.author, gt.website],
    );
    assert.equal(gt.tagline, 'Đổi tên file theo quy tắc — học từ file mẫu');
    await chup(trang, '09-gioi-thieu');
    await trang.click('#gt-website');
    await cho_ranh(trang);
    assert.deepEqual(await may_chu.dieu_khien('@opened'), [gt.website]);
    assert.equal(trang.url(), may_chu.url);
    await trang.keyboard.press('Escape');
    await trang.waitForSelector('#hop-gioi-thieu', { state: 'hidden' });
    assert.deepEqual(loi, []);
  },
);
