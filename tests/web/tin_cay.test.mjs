// What a clerk must be able to trust at a glance, in Chromium against the real program: a row foretold to
// fail shows one failure status and is counted once; after a pass the rename is no longer the default and
// the confirmation warns before renaming the same files again; closing the window with renames to undo
// asks first; a typed path that is not a folder changes nothing and its message covers nothing; another
// folder that changes the selected types says so and gives them back with a click; Office owner files are
// not listed; long names keep their end in view and stand whole for the focused row; the preview is one
// tab stop walked with the arrow keys.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { tao_file } from './ho_tro/thu_muc_tam.mjs';
import { cho_hang, cho_ranh, chup } from './ho_tro/trinh_duyet.mjs';

const DAI = [
  'Quyết định bổ nhiệm cán bộ phòng Tài chính – Kế toán năm 2024_0001-signed.pdf',
  'Quyết định bổ nhiệm cán bộ phòng Tài chính – Kế toán năm 2024_0002-signed.pdf',
  'Đơn xin nghỉ phép.docx',
  '~$n xin nghỉ phép.docx',
];

let goc, may_chu, trang, loi;
mo_phien_trang({
  file: ['a.pdf', 'b.pdf', 'c.pdf'],
  chuan_bi: (thu_muc) => {
    // A folder already holds a.pdf's new name: that row is foretold to fail.
    fs.mkdirSync(path.join(thu_muc, 'a_QĐ_v1.pdf'));
    tao_file(path.join(thu_muc, 'dai'), DAI);
  },
  sau_khi_mo: (p) => ({ goc, may_chu, trang, loi } = p),
});

async function cho_ke_hoach(n) {
  await trang.waitForFunction(
    (n) => document.querySelector('[data-khoa="loc:SE_LOI"] .so-loc')?.textContent === String(n),
    n,
  );
  await cho_ranh(trang);
}

const so_loc = (ma) => trang.textContent(`[data-khoa="loc:${ma}"] .so-loc`);

// Marks of the status cells that stick out of their cell or of their row, at the current width.
function dau_bi_cat() {
  const ra = [];
  for (const hang of document.querySelectorAll('#cuon-bang .hang-ao:not([hidden])')) {
    const o = hang.querySelector('.o-tt').getBoundingClientRect();
    const h = hang.getBoundingClientRect();
    for (const dau of hang.querySelectorAll('.o-tt .badge, .o-tt .nut-se-loi:not([hidden])')) {
      const b = dau.getBoundingClientRect();
      if (b.right > o.right + 0.5 || b.right > h.right + 0.5 || b.left < o.left - 0.5) ra.push(hang.innerText);
    }
  }
  return ra;
}

test('a page a clerk can trust', { timeout: GIOI_HAN_MS }, async (t) => {
  await t.test('a row foretold to fail shows one failure status with its reason, counted once', async () => {
    await cho_ke_hoach(1);
    await cho_hang(trang, [
      { cu: 'a.pdf', moi: 'a_QĐ_v1.pdf', trang_thai: 'SẼ LỖI' },
      { cu: 'b.pdf', moi: 'b_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'c.pdf', moi: 'c_QĐ_v1.pdf', trang_thai: 'OK' },
    ]);
    assert.deepEqual([await so_loc('*'), await so_loc('OK'), await so_loc('SE_LOI')], ['3', '2', '1']);
    assert.equal(await trang.textContent('#ghi-chu-doi-ten'), 'Sẵn sàng 2/3 file · 1 file sẽ không đổi được');
    assert.equal(await trang.textContent('#chu-nut-doi-ten'), 'Đổi tên 2 file');
    // The "OK" filter shows the rows the rename will rename, and only them.
    await trang.click('[data-khoa="loc:OK"]');
    await cho_hang(trang, [{ cu: 'b.pdf' }, { cu: 'c.pdf' }]);
    await trang.click('[data-khoa="loc:OK"]');
    for (const [rong, cao] of [
      [920, 640],
      [1150, 860],
      [1920, 1080],
    ]) {
      await trang.setViewportSize({ width: rong, height: cao });
      await trang.waitForFunction(() => document.querySelectorAll('#cuon-bang .hang-ao:not([hidden])').length === 3);
      assert.deepEqual(await trang.evaluate(dau_bi_cat), [], `${rong} px`);
    }
    await trang.setViewportSize({ width: 1150, height: 860 });
  });

  await t.test('after a pass the rename is no longer the default, and a second pass is warned of', async () => {
    await trang.click('#nut-doi-ten');
    await trang.waitForSelector('#hop-xac-nhan.show');
    assert.equal(await trang.locator('#canh-bao-lan-nua').isVisible(), false);
    await trang.waitForFunction(() => document.activeElement?.id === 'nut-dong-y-doi-ten');
    await trang.click('#nut-dong-y-doi-ten');
    await trang.waitForSelector('#hop-ket-qua.show');
    assert.equal(await trang.textContent('#chu-ket-qua'), 'Đã đổi tên 2/3 file.');
    await trang.click('#hop-ket-qua .modal-footer [data-bs-dismiss]');
    await trang.waitForSelector('#hop-ket-qua', { state: 'hidden' });
    await cho_ke_hoach(1);

    const nut = trang.locator('#nut-doi-ten');
    assert.equal(await nut.isEnabled(), true);
    assert.match(await nut.getAttribute('class'), /btn-outline-secondary/);
    assert.doesNotMatch(await nut.getAttribute('class'), /btn-success/);
    assert.match(await nut.getAttribute('title'), /Ctrl\+Enter/);
    assert.notEqual(await trang.evaluate(() => document.activeElement.id), 'nut-doi-ten');
    assert.match(await trang.textContent('#ghi-chu-doi-ten'), /^Đã đổi tên xong\. /);

    // The shortcut opens the confirmation, which warns first and leaves Enter on "Hủy".
    await trang.keyboard.press('Control+Enter');
    await trang.waitForSelector('#hop-xac-nhan.show');
    assert.equal(
      await trang.textContent('#canh-bao-lan-nua'),
      '2 file vừa được đổi tên ở lượt trước — đổi tiếp sẽ đổi tên chúng lần nữa',
    );
    await trang.waitForFunction(() => document.activeElement?.id === 'nut-huy-doi-ten');
    await chup(trang, '30-canh-bao-doi-lan-nua');
    await trang.keyboard.press('Enter');
    await trang.waitForSelector('#hop-xac-nhan', { state: 'hidden' });
    assert.deepEqual(fs.readdirSync(goc).sort(), ['a.pdf', 'a_QĐ_v1.pdf', 'b_QĐ_v1.pdf', 'c_QĐ_v1.pdf', 'dai']);
  });

  await t.test('closing the window while renames can be undone asks first, naming how many', async () => {
    assert.equal(await trang.evaluate(() => window.dalvorine_hoi_dong()), 2);
    await trang.waitForSelector('#hop-dong-cua-so.show');
    assert.equal(
      await trang.textContent('#noi-dung-dong'),
      '2 file của lượt đổi tên gần nhất vẫn có thể hoàn tác. Đóng cửa sổ thì không hoàn tác được nữa.',
    );
    await trang.waitForFunction(() => document.activeElement?.id === 'nut-o-lai');
    await chup(trang, '31-hoi-truoc-khi-dong');
    await trang.keyboard.press('Enter');
    await trang.waitForSelector('#hop-dong-cua-so', { state: 'hidden' });

    await trang.evaluate(() => {
      window.close = () => (window.da_xin_dong = true);
      window.dalvorine_hoi_dong();
    });
    await trang.waitForSelector('#hop-dong-cua-so.show');
    await trang.click('#nut-dong-y-dong');
    assert.equal(await trang.evaluate(() => window.da_xin_dong), true);
    await trang.click('#nut-o-lai');
    await trang.waitForSelector('#hop-dong-cua-so', { state: 'hidden' });
  });

  await t.test('a change of the template makes the rename the default again; after undo closing asks nothing', async () => {
    await trang.click('#the-ten-moi');
    await trang.locator('#khoi-mau-ten [data-khoa$=":gia-tri"]').fill('QĐ_v2');
    await trang.waitForFunction(() => document.getElementById('nut-doi-ten').classList.contains('btn-success'));
    await trang.locator('#khoi-mau-ten [data-khoa$=":gia-tri"]').fill('QĐ_v1');
    await cho_ranh(trang);

    await trang.click('#nut-hoan-tac');
    // Opened fully (its button takes the focus then): a dialog still opening ignores being closed.
    await trang.waitForSelector('#nut-dong-y-hoan-tac:focus');
    await trang.click('#nut-dong-y-hoan-tac');
    await trang.waitForSelector('#hop-ket-qua.show');
    assert.equal(await trang.textContent('#chu-ket-qua'), 'Đã đưa 2/2 file về tên cũ.');
    await trang.click('#hop-ket-qua .modal-footer [data-bs-dismiss]');
    await trang.waitForSelector('#hop-ket-qua', { state: 'hidden' });
    assert.equal(await trang.evaluate(() => window.dalvorine_hoi_dong()), 0);
    assert.equal(await trang.locator('#hop-dong-cua-so').isVisible(), false);
    await cho_hang(trang, [{ cu: 'a.pdf' }, { cu: 'b.pdf' }, { cu: 'c.pdf' }]);
  });

  await t.test('a typed path that is not a folder changes nothing, and its message covers nothing', async () => {
    await cho_ke_hoach(1);
    const truoc = {
      thong_ke: await trang.textContent('#thong-ke'),
      nut: await trang.textContent('#chu-nut-doi-ten'),
    };
    const o = trang.locator('#duong-dan-thu-muc');
    const sai = path.join(goc, 'khong co');
    await o.fill(sai);
    await o.press('Enter');
    const thong_bao = trang.locator('#loi-duong-dan');
    await thong_bao.waitFor();
    await cho_ranh(trang);
    assert.equal(await thong_bao.innerText(), `Không đọc được thư mục:\n${sai}`);
    assert.equal(await o.inputValue(), sai);
    assert.equal(await o.getAttribute('aria-invalid'), 'true');
    assert.equal(await trang.locator('#vung-thong-bao .the-loi').count(), 0);
    await cho_hang(trang, [{ cu: 'a.pdf' }, { cu: 'b.pdf' }, { cu: 'c.pdf' }]);
    assert.deepEqual(
      { thong_ke: await trang.textContent('#thong-ke'), nut: await trang.textContent('#chu-nut-doi-ten') },
      truoc,
    );
    // Nothing lies over the box: a click there reaches it.
    const khung = await o.boundingBox();
    const tren_cung = await trang.evaluate(
      ({ x, y }) => document.elementFromPoint(x, y)?.id,
      { x: khung.x + khung.width / 2, y: khung.y + khung.height / 2 },
    );
    assert.equal(tren_cung, 'duong-dan-thu-muc');
    await chup(trang, '32-duong-dan-sai');

    // Escape puts the folder back and the message goes.
    await o.focus();
    await o.press('Escape');
    assert.equal(await o.inputValue(), goc);
    assert.equal(await thong_bao.isVisible(), false);
  });

  await t.test('another folder that changes the types says which and why, and gives them back', async () => {
    const o = trang.locator('#duong-dan-thu-muc');
    await o.fill(path.join(goc, 'dai'));
    await o.press('Enter');
    const dong = trang.locator('#doi-loai-file');
    await dong.waitFor();
    await cho_ranh(trang);
    assert.equal(
      await trang.textContent('#chu-doi-loai-file'),
      'Đã chọn PDF, DOCX — các loại có trong thư mục này (trước đó: PDF).',
    );
    // The Office owner file is not a document: neither listed nor counted.
    await cho_hang(trang, [{ cu: DAI[0] }, { cu: DAI[1] }, { cu: DAI[2] }]);
    await chup(trang, '33-doi-loai-file');
    await trang.click('#nut-tra-loai-file');
    await trang.waitForFunction(() => document.getElementById('doi-loai-file').hidden);
    await cho_hang(trang, [{ cu: DAI[0] }, { cu: DAI[1] }]);
    assert.equal(await trang.textContent('#dem-loai-file'), '1');
  });

  await t.test('long names keep their end in view and stand whole for the focused row', async () => {
    for (const [rong, cao, chong] of [
      [920, 640, true],
      [1920, 1080, false],
    ]) {
      await trang.setViewportSize({ width: rong, height: cao });
      await trang.waitForFunction(
        (chong) => document.getElementById('bang-ket-qua').classList.contains('xep-chong') === chong,
        chong,
      );
      await cho_ranh(trang);
      // The end of each name (its last characters and extension) lies inside its cell.
      const ngoai = await trang.evaluate(() =>
        [...document.querySelectorAll('#cuon-bang .hang-ao:not([hidden]) .ten')].flatMap((ten) => {
          const o = ten.closest('.o').getBoundingClientRect();
          const cuoi = ten.querySelector('.ten-cuoi').getBoundingClientRect();
          return cuoi.right <= o.right + 0.5 && cuoi.width > 0 ? [] : [ten.title];
        }),
      );
      assert.deepEqual(ngoai, [], `${rong} px`);
      await trang.locator('#cuon-bang .hang-ao:not([hidden])').first().focus();
      const chi_tiet = trang.locator('#chi-tiet-hang');
      await chi_tiet.waitFor();
      assert.match(await chi_tiet.innerText(), new RegExp(`^${DAI[0].replace(/[.()]/g, '\\$&')} → `));
      await chup(trang, `34-ten-dai-${rong}`);
    }
    await trang.setViewportSize({ width: 1150, height: 860 });
  });

  await t.test('the preview is one tab stop, walked with the arrow keys', async () => {
    // Before the list: the legend's summary.
    await trang.locator('#chu-giai-trang-thai summary').focus();
    await trang.keyboard.press('Tab');
    const dang_o = () =>
      trang.evaluate(() => {
        const el = document.activeElement;
        return {
          vai: el.getAttribute('role') ?? el.classList[2],
          dong: el.closest('[aria-rowindex]')?.getAttribute('aria-rowindex') ?? null,
        };
      });
    assert.deepEqual(await dang_o(), { vai: 'row', dong: '2' });
    await trang.keyboard.press('ArrowDown');
    assert.deepEqual(await dang_o(), { vai: 'row', dong: '3' });
    // Right walks the parts of the row's name (drawn once the row has the focus), then its buttons; Up
    // leaves the row from any of them.
    await trang.waitForSelector('#cuon-bang .hang-ao[aria-rowindex="3"] .cum-phan');
    const phan = [];
    for (let k = 0; k < 8; k++) {
      await trang.keyboard.press('ArrowRight');
      const cum = await trang.evaluate(() => document.activeElement.dataset.cum);
      if (cum === undefined) break;
      assert.deepEqual(await dang_o(), { vai: 'button', dong: '3' });
      phan.push(cum);
    }
    assert.deepEqual(phan, ['Quyết định bổ nhiệm cán bộ phòng Tài chính – Kế toán năm 2024', '0002', 'signed']);
    assert.deepEqual(await dang_o(), { vai: 'nut-mau-hang', dong: '3' });
    await trang.keyboard.press('ArrowLeft');
    assert.equal(await trang.evaluate(() => document.activeElement.dataset.cum), 'signed');
    await trang.keyboard.press('ArrowUp');
    assert.deepEqual(await dang_o(), { vai: 'row', dong: '2' });
    assert.equal(await trang.getAttribute('.bang-ao', 'aria-rowcount'), '3');
    // Tab leaves the list (no row button on the way); Shift+Tab from a row goes back before it.
    await trang.keyboard.press('Tab');
    assert.equal(await trang.evaluate(() => document.getElementById('cuon-bang').contains(document.activeElement)), false);
    await trang.locator('#cuon-bang .hang-ao:not([hidden])').first().focus();
    await trang.keyboard.press('Shift+Tab');
    assert.equal(await trang.evaluate(() => document.activeElement.tagName), 'SUMMARY');
  });

  await t.test('a line with a system error gets a plain explanation of its cause and what to do', async () => {
    const giu = may_chu.giu_lai('doi_ten');
    await trang.click('#nut-doi-ten');
    await trang.waitForSelector('#hop-xac-nhan.show');
    await trang.click('#nut-dong-y-doi-ten');
    await giu.da_den;
    fs.rmSync(path.join(goc, 'dai', DAI[1]));
    giu.tha();
    await trang.waitForSelector('#hop-ket-qua.show');
    assert.equal(await trang.textContent('#chu-ket-qua'), 'Đã đổi tên 1/2 file.');
    assert.match(await trang.inputValue('#danh-sach-loi'), /^Quyết định .*_0002-signed\.pdf: \[Errno 2\] /);
    assert.deepEqual(await trang.locator('#giai-thich-loi li').allTextContents(), [
      '1 file — File không còn ở đó: đã bị xóa, chuyển đi hoặc đổi tên ở nơi khác. ' +
        'Bấm “Quét lại” để xem thư mục hiện tại.',
    ]);
    await chup(trang, '35-giai-thich-loi');
    await trang.click('#hop-ket-qua .modal-footer [data-bs-dismiss]');
    await trang.waitForSelector('#hop-ket-qua', { state: 'hidden' });
  });

  assert.deepEqual(loi, []);
});
