// The editors' sends while the program is still busy with an earlier one: a choice goes out at once, an
// answer the user has already edited over is not rendered, and a send that a later one of the same kind
// makes useless never reaches the program; what the user chose last is what stays.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_ranh } from './ho_tro/trinh_duyet.mjs';

let may_chu, trang;
mo_phien_trang({
  file: ['HD_2024_015-signed.pdf', 'HD_2024_016-signed.pdf'],
  sau_khi_mo: (p) => ({ may_chu, trang } = p),
});

test('choices made while an earlier one is served: only the first and the last reach the program', { timeout: GIOI_HAN_MS }, async () => {
  await trang.click('#the-quy-tac');
  const chon = trang.locator('[data-khoa="quy-tac:0:hanh_dong"]');
  const gui = () => may_chu.nhat_ky.filter((g) => g.op === 'cap_nhat_quy_tac').map((g) => g.args[0][0].hanh_dong);
  const truoc = gui().length;
  const giu = may_chu.giu_lai('cap_nhat_quy_tac');
  // A choice goes out at once, with no wait meant for typing: held here until released.
  await chon.selectOption('xoa');
  await giu.da_den;
  await chon.selectOption('thay');
  await chon.selectOption('giu');
  // The page shows the user's last choice while the first is still being served.
  assert.equal(await chon.inputValue(), 'giu');
  giu.tha();
  await cho_ranh(trang);
  assert.deepEqual(gui().slice(truoc), ['xoa', 'giu']);
  assert.equal(await chon.inputValue(), 'giu');
  assert.equal(await trang.locator('.bang-quy-tac tbody tr').first().getAttribute('data-hanh-dong'), 'giu');
  // No answer left the page busy.
  assert.equal(await trang.evaluate(() => document.body.classList.contains('dang-ban')), false);
});
