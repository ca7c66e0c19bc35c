// A folder of 10,000 files: the preview keeps only the rows in view in the DOM, whichever part of the
// list is shown, and the keyboard, the search and the status filter reach every row.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { chup, hang_xem_truoc } from './ho_tro/trinh_duyet.mjs';

const SO_FILE = 10_000;
const TOI_DA_HANG_DOM = 80; // a view of ~25 rows and a margin on each side, far below the 10,000
const ten = (i) => `BB_2024_${String(i).padStart(5, '0')}-scan.pdf`;

let trang, loi;
mo_phien_trang({
  file: Array.from({ length: SO_FILE }, (_, i) => ten(i + 1)),
  sau_khi_mo: (p) => ({ trang, loi } = p),
});

const so_hang_dom = () => trang.locator('#cuon-bang .hang-ao').count();
const cu_hien = async () => (await hang_xem_truoc(trang)).map((r) => r.cu);

test('10,000 rows scroll with a bounded number of row elements', { timeout: GIOI_HAN_MS }, async () => {
  assert.equal(await trang.getAttribute('.bang-ao', 'aria-rowcount'), String(SO_FILE + 1));
  assert.equal(await trang.textContent('#chu-nut-doi-ten'), `Đổi tên ${SO_FILE} file`);
  assert.equal((await cu_hien())[0], ten(1));
  assert.ok((await so_hang_dom()) <= TOI_DA_HANG_DOM);

  // The keyboard scrolls the list: End goes to the last file.
  await trang.focus('#cuon-bang');
  await trang.keyboard.press('End');
  await trang.waitForFunction(
    (t) => [...document.querySelectorAll('#cuon-bang .o-cu .ten')].some((e) => e.textContent === t),
    ten(SO_FILE),
  );
  const cuoi = await cu_hien();
  assert.equal(cuoi.at(-1), ten(SO_FILE));
  assert.ok(cuoi.length <= TOI_DA_HANG_DOM, `${cuoi.length} rows in the DOM`);
  assert.ok((await so_hang_dom()) <= TOI_DA_HANG_DOM);
  await chup(trang, '10-danh-sach-lon-cuoi');

  // The middle of the list, by position: the rows around row 5,000 and nothing else.
  await trang.$eval('#cuon-bang', (c) => {
    const cao_hang = parseFloat(getComputedStyle(document.getElementById('bang-ket-qua')).getPropertyValue('--cao-hang'));
    c.scrollTop = 4999 * cao_hang;
  });
  await trang.waitForFunction(
    (t) => [...document.querySelectorAll('#cuon-bang .o-cu .ten')].some((e) => e.textContent === t),
    ten(5000),
  );
  const giua = await cu_hien();
  assert.ok(giua.includes(ten(5010)) && !giua.includes(ten(1)) && !giua.includes(ten(SO_FILE)));
  assert.ok((await so_hang_dom()) <= TOI_DA_HANG_DOM);
  assert.deepEqual(loi, []);
});

test('the search and the status filter narrow the 10,000 rows', { timeout: GIOI_HAN_MS }, async () => {
  await trang.fill('#tim-ten', '09999');
  await trang.waitForFunction(() => document.querySelector('.bang-ao').getAttribute('aria-rowcount') === '2');
  assert.deepEqual(await cu_hien(), [ten(9999)]);

  await trang.fill('#tim-ten', '');
  await trang.click('[data-khoa="loc:CHỜ"]');
  await trang.waitForFunction(() => document.querySelector('.bang-ao').getAttribute('aria-rowcount') === '1');
  assert.equal(await trang.isVisible('.bang-trong'), true);
  assert.equal(await trang.textContent('.bang-trong'), 'Không có file nào khớp bộ lọc.');
  await trang.click('[data-khoa="loc:CHỜ"]');
  await trang.waitForFunction(
    (n) => document.querySelector('.bang-ao').getAttribute('aria-rowcount') === String(n),
    SO_FILE + 1,
  );
  assert.deepEqual(loi, []);
});
