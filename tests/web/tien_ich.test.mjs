// The desktop conveniences of the page, in Chromium against the real program: a row makes its file a
// sample or stops it being one (mouse and keyboard), the folder box opens a typed or pasted path, closing
// a dialog by Escape gives the focus back to the control that opened it, a long new name keeps its
// extension in view at the window's minimum width, the confirmation counts the names that received a
// collision index, and "Bỏ tất cả mẫu" says that it returns to the automatic samples.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { GIOI_HAN_MS, mo_may_chu } from './ho_tro/may_chu.mjs';
import { tao_file, tao_thu_muc_tam, xoa_thu_muc } from './ho_tro/thu_muc_tam.mjs';
import { cho_ranh, chup, mo_trang, mo_trinh_duyet } from './ho_tro/trinh_duyet.mjs';

const TEN_DAI = 'Biên bản họp hội đồng quản trị lần thứ nhất năm 2024_bản chính thức.pdf';
let goc, viet, may_chu, trinh_duyet, trang, loi;

before(
  async () => {
    goc = fs.realpathSync(tao_file(tao_thu_muc_tam(), ['bao_cao_2024.pdf', 'ghi_chu_2023.pdf', 'ghi_chu_2024.pdf', TEN_DAI]));
    viet = tao_file(path.join(goc, 'Hồ sơ công văn'), ['Công văn_01.docx', 'Công văn_02.docx']);
    may_chu = await mo_may_chu(goc);
    await may_chu.dieu_khien('@today', '2026-03-05');
    trinh_duyet = await mo_trinh_duyet();
    ({ trang, loi } = await mo_trang(trinh_duyet, may_chu.url, { rong: 920, cao: 640 }));
    await cho_ranh(trang);
  },
  { timeout: GIOI_HAN_MS },
);

after(async () => {
  await trinh_duyet?.close();
  await may_chu?.dong();
  xoa_thu_muc(goc);
});

const nguon_mau = () => trang.textContent('#nguon-mau');
const nut_mau = (ten) => trang.locator('#cuon-bang .hang-ao:not([hidden])', { has: trang.locator(`.o-cu .ten[title="${ten}"]`) }).locator('.nut-mau-hang');
const cac_goi = (op) => may_chu.nhat_ky.filter((g) => g.op === op).map((g) => g.args);

// Waits until the page has made `n` calls of `op` and they have all been answered.
async function cho_goi(op, n) {
  const het_han = Date.now() + 15_000;
  while (cac_goi(op).length < n) {
    if (Date.now() > het_han) throw new Error(`the page made ${cac_goi(op).length} calls of ${op}, not ${n}`);
    await new Promise((r) => setTimeout(r, 20));
  }
  await cho_ranh(trang);
}

const nhan_dang_chon = () => trang.evaluate(() => document.activeElement.getAttribute('aria-label'));

test('a row makes its file a sample, or stops it being one, by keyboard and by mouse', { timeout: GIOI_HAN_MS }, async () => {
  // Automatic samples: every listed file is a sample, so every row offers "Bỏ mẫu".
  assert.equal(await nguon_mau(), 'Mẫu lấy tự động từ 4 file của thư mục.');
  assert.equal(await nut_mau('ghi_chu_2023.pdf').getAttribute('aria-label'), 'Bỏ mẫu: ghi_chu_2023.pdf');

  // Keyboard: Enter, then Space, on the row's button; the focus stays on the same file's button, whose
  // label follows the answer.
  await nut_mau('ghi_chu_2023.pdf').focus();
  await trang.keyboard.press('Enter');
  await cho_goi('xoa_file_mau', 1);
  assert.deepEqual(cac_goi('xoa_file_mau'), [['ghi_chu_2023.pdf']]);
  assert.equal(await nguon_mau(), 'Mẫu do bạn chọn: 3 file.');
  assert.equal(await nhan_dang_chon(), 'Dùng làm mẫu: ghi_chu_2023.pdf');
  await trang.keyboard.press('Space');
  await cho_goi('them_file_mau', 1);
  assert.deepEqual(cac_goi('them_file_mau'), [[['ghi_chu_2023.pdf']]]);
  assert.equal(await nhan_dang_chon(), 'Bỏ mẫu: ghi_chu_2023.pdf');

  // Mouse: a row is a sample while its name is among the chosen samples, representative or not.
  let snap = await may_chu.dieu_khien('lay_trang_thai');
  for (const r of snap.ket_qua) {
    const nhan = snap.file_mau_chon.includes(r.cu) ? 'Bỏ mẫu' : 'Dùng làm mẫu';
    assert.equal(await nut_mau(r.cu).getAttribute('title'), nhan, r.cu);
  }
  await nut_mau('bao_cao_2024.pdf').click();
  await cho_goi('xoa_file_mau', 2);
  await nut_mau(TEN_DAI).click();
  await cho_goi('xoa_file_mau', 3);
  assert.equal(await nguon_mau(), 'Mẫu do bạn chọn: 1 file.');
  assert.equal(await nut_mau('bao_cao_2024.pdf').getAttribute('title'), 'Dùng làm mẫu');
  await nut_mau('bao_cao_2024.pdf').click();
  await cho_goi('them_file_mau', 2);
  snap = await may_chu.dieu_khien('lay_trang_thai');
  assert.deepEqual(snap.file_mau_chon, ['ghi_chu_2023.pdf', 'bao_cao_2024.pdf']);
  assert.equal(await nguon_mau(), 'Mẫu do bạn chọn: 2 file.');
  assert.equal(await nut_mau(TEN_DAI).getAttribute('aria-label'), `Dùng làm mẫu: ${TEN_DAI}`);
  assert.deepEqual(loi, []);
});

test('"Bỏ tất cả mẫu" says it returns to the automatic samples, and does', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-file-mau');
  const nut = trang.locator('#nut-xoa-tat-ca-mau');
  assert.equal((await nut.innerText()).trim(), 'Bỏ tất cả mẫu, về mẫu tự động');
  assert.match(await nut.getAttribute('title'), /quay về mẫu tự động/);
  await nut.click();
  await trang.waitForFunction(() => document.querySelector('#nguon-mau').textContent === 'Mẫu lấy tự động từ 4 file của thư mục.');
  await cho_ranh(trang);
  assert.deepEqual(loi, []);
});

test('at 920 px a long new name is cut in its stem, its end and extension in view', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  const do_hang = (ten) =>
    trang.evaluate((ten) => {
      const hang = [...document.querySelectorAll('#cuon-bang .hang-ao:not([hidden])')].find(
        (h) => h.querySelector('.o-cu .ten').title === ten,
      );
      const o = hang.querySelector('.o-moi .ten');
      const [dau, cuoi] = [o.querySelector('.ten-dau'), o.querySelector('.ten-cuoi')];
      return {
        chu: o.textContent,
        chu_hang: hang.innerText.split('\n').find((d) => d.includes('QĐ_v1')),
        cuoi: cuoi.textContent,
        bi_cat: dau.scrollWidth > dau.clientWidth,
        cuoi_trong_o: cuoi.getBoundingClientRect().right <= o.getBoundingClientRect().right + 0.5,
        cuoi_sau_dau: cuoi.getBoundingClientRect().left >= dau.getBoundingClientRect().right - 0.5,
      };
    }, ten);
  const dai = await do_hang(TEN_DAI);
  const ten_moi = 'Biên bản họp hội đồng quản trị lần thứ nhất năm 2024_bản chính thức_QĐ_v1.pdf';
  assert.equal(dai.chu, ten_moi);
  assert.equal(dai.cuoi, '_QĐ_v1.pdf');
  assert.equal(dai.bi_cat, true, 'the long name is cut');
  assert.equal(dai.cuoi_trong_o, true, 'the extension is not cut');
  assert.equal(dai.cuoi_sau_dau, true);
  // Text read from the row (a copy, a screen reader) is the whole name, not two pieces.
  assert.equal(dai.chu_hang, ten_moi);
  const ngan = await do_hang('bao_cao_2024.pdf');
  assert.equal(ngan.bi_cat, false);
  assert.equal(ngan.cuoi, '_QĐ_v1.pdf');
  await chup(trang, '20-ten-dai-920');
  assert.deepEqual(loi, []);
});

test('the confirmation counts the new names that received a collision index', { timeout: GIOI_HAN_MS }, async () => {
  await trang.locator('#nut-doi-ten').focus();
  await trang.keyboard.press('Enter');
  await trang.waitForFunction(() => document.getElementById('hop-xac-nhan').contains(document.activeElement));
  assert.equal(await trang.textContent('#noi-dung-xac-nhan'), 'Đổi tên 4 file trong thư mục:');
  assert.deepEqual(await trang.locator('#trung-xac-nhan li').allTextContents(), [
    '2 tên mới bị trùng nhau nên được thêm số thứ tự để phân biệt.',
  ]);
  await chup(trang, '21-xac-nhan-trung');
  // Escape closes it, and the focus is back on the rename button.
  await trang.keyboard.press('Escape');
  await trang.waitForSelector('#hop-xac-nhan', { state: 'hidden' });
  await trang.waitForFunction(() => document.activeElement?.id === 'nut-doi-ten');
  assert.deepEqual(cac_goi('doi_ten'), []);
  assert.deepEqual(loi, []);
});

test('Escape gives the focus back to the control that opened a dialog', { timeout: GIOI_HAN_MS }, async () => {
  await trang.locator('#nut-gioi-thieu').focus();
  await trang.keyboard.press('Enter');
  await trang.waitForFunction(() => document.getElementById('hop-gioi-thieu').contains(document.activeElement));
  await trang.keyboard.press('Escape');
  await trang.waitForSelector('#hop-gioi-thieu', { state: 'hidden' });
  await trang.waitForFunction(() => document.activeElement?.id === 'nut-gioi-thieu');

  // An alert closed by Escape gives the focus back to where the user was before moving into it.
  await may_chu.dieu_khien('@dialog', '/khong/co');
  await trang.locator('#nut-chon-thu-muc').focus();
  await trang.keyboard.press('Enter');
  const the = trang.locator('#vung-thong-bao .the-loi');
  await the.waitFor();
  await cho_ranh(trang);
  await the.getByRole('button', { name: 'Đóng thông báo' }).focus();
  await trang.keyboard.press('Escape');
  assert.equal(await the.count(), 0);
  assert.equal(await trang.evaluate(() => document.activeElement?.id), 'nut-chon-thu-muc');
  assert.deepEqual(loi, []);
});

test('the folder box opens a typed or pasted path with Enter, and Escape puts the folder back', { timeout: GIOI_HAN_MS }, async () => {
  const o = trang.locator('#duong-dan-thu-muc');
  const the = trang.locator('#vung-thong-bao .the-loi');
  // The failed dialog above left its path as the folder; a typed one is opened the same way.
  assert.equal(await o.inputValue(), '/khong/co');

  await o.fill(`  ${viet}  `);
  await o.press('Enter');
  await trang.waitForFunction(() => document.getElementById('thong-ke').textContent.startsWith('Quét 2 file'));
  await cho_ranh(trang);
  assert.equal(await o.inputValue(), viet);
  assert.deepEqual(cac_goi('mo_thu_muc').at(-1), [viet]);
  assert.equal(await the.count(), 0);

  // Escape while typing puts the current folder back, and nothing is opened.
  const so_goi = cac_goi('mo_thu_muc').length;
  await o.fill('/noi/khac');
  await o.press('Escape');
  assert.equal(await o.inputValue(), viet);
  assert.equal(cac_goi('mo_thu_muc').length, so_goi);

  // A file is no folder: the message, under the box, names the path as typed, and the box keeps it.
  const file = path.join(goc, 'ghi_chu_2023.pdf');
  await o.fill(file);
  await o.press('Enter');
  await trang.locator('#loi-duong-dan').waitFor();
  assert.equal(await trang.locator('#loi-duong-dan').innerText(), `Không đọc được thư mục:\n${file}`);
  await cho_ranh(trang);
  assert.equal(await o.inputValue(), file);
  assert.equal(await the.count(), 0);

  // Pasted, then Enter: back to the first folder.
  await o.focus();
  await o.selectText();
  await trang.evaluate((goc) => navigator.clipboard?.writeText?.(goc).catch(() => {}), goc);
  await o.fill(goc);
  await o.press('Enter');
  await trang.waitForFunction(() => document.getElementById('thong-ke').textContent.startsWith('Quét 4 file'));
  await cho_ranh(trang);
  assert.equal(await o.inputValue(), goc);
  assert.deepEqual(loi, []);
});
