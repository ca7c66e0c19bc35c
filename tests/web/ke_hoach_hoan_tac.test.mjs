// The plan before the rename and the undo after it, in Chromium against the real program: a row whose new
// name an entry outside the list already holds is marked before anything is renamed (icon and reason, by
// keyboard too), filtered and counted; a fixed text with "/" is refused in its field at once; the
// confirmation says how many will fail and why; the outcome lists what was renamed (copied as tab-separated
// lines) and undoes it, asking first, with progress, until the folder is as it was.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_hang, cho_ranh, chup } from './ho_tro/trinh_duyet.mjs';

let goc, may_chu, trang, loi;
mo_phien_trang({
  file: ['a.pdf', 'b.pdf', 'c.pdf'],
  // A folder already holds a.pdf's new name: that row must be foretold to fail.
  chuan_bi: (thu_muc) => fs.mkdirSync(path.join(thu_muc, 'a_QĐ_v1.pdf')),
  sau_khi_mo: async (p) => {
    ({ goc, may_chu, trang, loi } = p);
    await trang.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: may_chu.url.slice(0, -1) });
  },
});

const LY_DO_A = 'tên mới đã tồn tại (a_QĐ_v1.pdf)';

// Waits until the plan has been checked and drawn: the failure filter shows `n`.
async function cho_ke_hoach(n) {
  await trang.waitForFunction(
    (n) => document.querySelector('[data-khoa="loc:SE_LOI"] .so-loc')?.textContent === String(n),
    n,
  );
  await cho_ranh(trang);
}

test('the plan is shown before the rename and the rename is undone after it', { timeout: GIOI_HAN_MS }, async (t) => {
  await t.test('a row the rename would leave is marked, reachable, filtered and counted', async () => {
    await cho_ke_hoach(1);
    await cho_hang(trang, [
      { cu: 'a.pdf', moi: 'a_QĐ_v1.pdf', trang_thai: 'SẼ LỖI' },
      { cu: 'b.pdf', moi: 'b_QĐ_v1.pdf', trang_thai: 'OK' },
      { cu: 'c.pdf', moi: 'c_QĐ_v1.pdf', trang_thai: 'OK' },
    ]);
    const dau = trang.locator('#cuon-bang .hang-ao:not([hidden]) .nut-se-loi:not([hidden])');
    assert.equal(await dau.count(), 1);
    assert.equal(await dau.getAttribute('aria-label'), `Sẽ không đổi được: ${LY_DO_A}`);
    assert.equal(await dau.getAttribute('title'), `Sẽ không đổi được: ${LY_DO_A}`);
    const hang_a = trang.locator('#cuon-bang .hang-ao', { has: trang.locator('.o-cu .ten', { hasText: /^a\.pdf$/ }) });
    assert.equal(await hang_a.getAttribute('data-se-loi'), '');
    await dau.focus();
    assert.equal(await trang.evaluate(() => document.activeElement.getAttribute('aria-label')), `Sẽ không đổi được: ${LY_DO_A}`);
    assert.match(await trang.textContent('#ghi-chu-doi-ten'), /1 file sẽ không đổi được/);

    await trang.click('[data-khoa="loc:SE_LOI"]');
    await cho_hang(trang, [{ cu: 'a.pdf', moi: 'a_QĐ_v1.pdf', trang_thai: 'SẼ LỖI' }]);
    await chup(trang, '20-ke-hoach-se-loi');
    await trang.click('[data-khoa="loc:SE_LOI"]');
    await cho_hang(trang, [{ cu: 'a.pdf' }, { cu: 'b.pdf' }, { cu: 'c.pdf' }]);
  });

  await t.test('a fixed text with "/" is refused in its field at once, and every row is foretold to fail', async () => {
    await trang.click('#the-ten-moi');
    const o = trang.locator('#khoi-mau-ten [data-khoa$=":gia-tri"]');
    await o.fill('15/2024/QĐ-UBND');
    const canh_bao = trang.locator('#khoi-mau-ten .canh-bao-ten');
    await canh_bao.waitFor();
    assert.equal(await canh_bao.textContent(), 'Tên file không được chứa ký tự / — file sẽ không đổi được tên.');
    assert.equal(await o.getAttribute('aria-invalid'), 'true');
    assert.equal(await o.getAttribute('aria-describedby'), await canh_bao.getAttribute('id'));
    await cho_ke_hoach(3);
    assert.match(await trang.textContent('#ghi-chu-doi-ten'), /3 file sẽ không đổi được/);
    await chup(trang, '21-chu-co-dinh-sai');

    await o.fill('QĐ_v1');
    await canh_bao.waitFor({ state: 'detached' });
    assert.equal(await o.getAttribute('aria-invalid'), null);
    await cho_hang(trang, [
      { cu: 'a.pdf', moi: 'a_QĐ_v1.pdf' },
      { cu: 'b.pdf', moi: 'b_QĐ_v1.pdf' },
      { cu: 'c.pdf', moi: 'c_QĐ_v1.pdf' },
    ]);
    await cho_ke_hoach(1);
  });

  await t.test('the confirmation says how many will be renamed and how many not, and why', async () => {
    await trang.click('#nut-doi-ten');
    await trang.waitForSelector('#hop-xac-nhan.show');
    assert.equal(await trang.textContent('#noi-dung-xac-nhan'), 'Sẽ đổi tên 2 file, 1 file sẽ không đổi được, trong thư mục:');
    assert.deepEqual(await trang.locator('#danh-sach-se-loi li').allTextContents(), [`a.pdf: ${LY_DO_A}`]);
    assert.equal(await trang.textContent('#nut-dong-y-doi-ten'), 'Đổi tên 2 file');
    await chup(trang, '22-xac-nhan-se-loi');
  });

  await t.test('the outcome lists the renamed files, copied as tab-separated lines, and offers undo', async () => {
    await trang.click('#nut-dong-y-doi-ten');
    await trang.waitForSelector('#hop-ket-qua.show');
    assert.equal(await trang.textContent('#chu-ket-qua'), 'Đã đổi tên 2/3 file.');
    assert.equal(await trang.textContent('#tieu-de-da-doi'), 'Đã đổi tên 2 file (tên cũ → tên mới):');
    assert.equal(await trang.inputValue('#danh-sach-da-doi'), 'b.pdf → b_QĐ_v1.pdf\nc.pdf → c_QĐ_v1.pdf');
    assert.equal(await trang.inputValue('#danh-sach-loi'), `a.pdf: ${LY_DO_A}`);
    await trang.click('#nut-sao-chep-da-doi');
    await trang.waitForFunction(() => document.querySelector('#nut-sao-chep-da-doi span').textContent === 'Đã sao chép');
    assert.equal(await trang.evaluate(() => navigator.clipboard.readText()), 'b.pdf\tb_QĐ_v1.pdf\nc.pdf\tc_QĐ_v1.pdf');
    assert.equal((await trang.textContent('#nut-hoan-tac-ket-qua')).trim(), 'Hoàn tác 2 file');
    assert.equal(await trang.locator('#nut-hoan-tac').isVisible(), true);
    assert.deepEqual(fs.readdirSync(goc).sort(), ['a.pdf', 'a_QĐ_v1.pdf', 'b_QĐ_v1.pdf', 'c_QĐ_v1.pdf']);
    await chup(trang, '23-ket-qua-da-doi');
  });

  await t.test('undo asks first, shows its progress and gives the folder back', async () => {
    await trang.click('#nut-hoan-tac-ket-qua');
    await trang.waitForSelector('#hop-hoan-tac.show');
    assert.match(await trang.textContent('#noi-dung-hoan-tac'), /^Đưa 2 file của lượt đổi tên gần nhất về tên cũ\?/);
    assert.match(await trang.textContent('#noi-dung-hoan-tac'), /cho đến khi đóng cửa sổ/);

    const giu = may_chu.giu_lai('hoan_tac');
    await trang.click('#nut-dong-y-hoan-tac');
    await giu.da_den;
    assert.equal(await trang.$eval('#vung-dieu-khien', (f) => f.disabled), true);
    await trang.evaluate(() =>
      window.dispatchEvent(new CustomEvent('dalvorine:tien-do', { detail: { viec: 'hoan_tac', xong: 1, tong: 2 } })),
    );
    assert.equal(await trang.textContent('#chu-tien-do'), 'Đang hoàn tác… 1/2 file');
    giu.tha();

    await trang.waitForSelector('#hop-ket-qua.show');
    assert.equal(await trang.textContent('#tieu-de-ket-qua'), 'Kết quả hoàn tác');
    assert.equal(await trang.textContent('#chu-ket-qua'), 'Đã đưa 2/2 file về tên cũ.');
    assert.equal(await trang.locator('#khoi-loi').isVisible(), false);
    assert.equal(await trang.locator('#nut-hoan-tac-ket-qua').isVisible(), false);
    assert.deepEqual(fs.readdirSync(goc).sort(), ['a.pdf', 'a_QĐ_v1.pdf', 'b.pdf', 'c.pdf']);
    await trang.click('#hop-ket-qua .modal-footer [data-bs-dismiss]');
    await trang.waitForSelector('#hop-ket-qua', { state: 'hidden' });
    assert.equal(await trang.locator('#nut-hoan-tac').isVisible(), false);
    await cho_hang(trang, [{ cu: 'a.pdf' }, { cu: 'b.pdf' }, { cu: 'c.pdf' }]);
  });

  assert.deepEqual(loi, []);
});
