// Rule sets on the page through the real shell: Ctrl+S saves the set where the save dialog says, Ctrl+O
// opens it on the folder (which has since gained a file of a new structure) and reports the structures,
// the new one flagged; a click filters the preview to that structure's rows; the rename confirmation
// says that files of a new structure will be renamed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_hang, cho_ranh } from './ho_tro/trinh_duyet.mjs';

let goc, may_chu, trang, loi;
mo_phien_trang({
  file: ['HD_2024_001-signed.pdf', 'HD_2024_002-signed.pdf', 'HD_2025_004.pdf'],
  sau_khi_mo: (p) => ({ goc, may_chu, trang, loi } = p),
});

test('Ctrl+S saves, Ctrl+O opens with the report, the filter and the confirmation', { timeout: GIOI_HAN_MS }, async () => {
  const bo = path.join(fs.realpathSync(goc), '..', `${path.basename(goc)}-bộ.dalvorine.json`);
  try {
    await may_chu.dieu_khien('@dialog', bo);
    await trang.keyboard.press('Control+s');
    await trang.waitForFunction(() => document.querySelector('#trang-thai-bo-quy-tac').textContent.startsWith('Đã lưu'));
    assert.equal(await trang.textContent('#trang-thai-bo-quy-tac'), `Đã lưu bộ quy tắc: ${bo}`);
    const hop_thoai = await may_chu.dieu_khien('@dialogs');
    assert.equal(hop_thoai.at(-1).kind, 'save');
    assert.equal(hop_thoai.at(-1).initial, path.join(fs.realpathSync(goc), `${path.basename(goc)}.dalvorine.json`));
    assert.equal(JSON.parse(fs.readFileSync(bo, 'utf8')).dinh_dang, 'dalvorine.bo_quy_tac');

    fs.writeFileSync(path.join(goc, 'Đơn ĐK_12.pdf'), '');
    await may_chu.dieu_khien('@dialog', bo);
    await trang.keyboard.press('Control+o');
    await trang.locator('#hop-cau-truc.show').waitFor();
    await cho_ranh(trang);
    assert.equal(await trang.textContent('#tieu-de-cau-truc'), 'Đã mở bộ quy tắc');
    assert.deepEqual(
      await trang.$$eval('#tom-tat-cau-truc div', (d) => d.map((x) => x.textContent)),
      ['3 cấu trúc trong 4 file.', '1 cấu trúc mới mà bộ quy tắc chưa gặp (1 file).', '1 cấu trúc có cụm chưa có quy tắc.'],
    );
    const moi = trang.locator('#bang-cau-truc tr.cau-truc-moi');
    assert.equal(await moi.count(), 1);
    assert.match(await moi.textContent(), /DK_ · NUM\s*cấu trúc mới/);
    assert.match(await moi.textContent(), /Đơn ĐK_12\.pdf → Đơn ĐK_12_QĐ_v1\.pdf/);

    await moi.getByRole('button', { name: 'Xem các file' }).click();
    await cho_hang(trang, [{ cu: 'Đơn ĐK_12.pdf' }]);
    assert.equal(await trang.textContent('#chu-loc-cau-truc'), 'Cấu trúc: DK_ · NUM');
    await trang.click('#nut-bo-loc-cau-truc');
    await cho_hang(trang, [
      { cu: 'HD_2024_001-signed.pdf' },
      { cu: 'HD_2024_002-signed.pdf' },
      { cu: 'HD_2025_004.pdf' },
      { cu: 'Đơn ĐK_12.pdf' },
    ]);

    await trang.click('#nut-doi-ten');
    await trang.locator('#hop-xac-nhan.show').waitFor();
    await cho_ranh(trang);
    assert.equal(
      await trang.textContent('#cau-truc-moi-xac-nhan'),
      'Có 1 file thuộc 1 cấu trúc mới mà bộ quy tắc chưa gặp — chúng cũng sẽ được đổi tên.',
    );
    await trang.keyboard.press('Escape');
    assert.deepEqual(loi, []);
  } finally {
    fs.rmSync(bo, { force: true });
  }
});
