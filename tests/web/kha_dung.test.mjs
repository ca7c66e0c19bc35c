// The page audited by axe-core against WCAG 2.1 A and AA in every state a user meets: at start, with a
// large folder, with rules edited, with each dialog open, after a rename and after its undo. Any violation
// fails the test and is named (rule and element).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kiem_tra_axe } from './ho_tro/axe.mjs';
import { GIOI_HAN_MS } from './ho_tro/may_chu.mjs';
import { mo_phien_trang } from './ho_tro/phien_trang.mjs';
import { cho_ranh } from './ho_tro/trinh_duyet.mjs';

const SO_FILE = 3000;
const ten = (i) => `CV-${String(i).padStart(4, '0')}-2024_UBND.pdf`;

let trang, loi;
mo_phien_trang({
  file: Array.from({ length: SO_FILE }, (_, i) => ten(i + 1)),
  sau_khi_mo: (p) => ({ trang, loi } = p),
});

// A dialog fades in: audited once it is fully opaque, or its colours are measured half-way.
async function cho_hien(hop) {
  await trang.waitForSelector(`${hop}.show`, { timeout: 60_000 });
  await trang.waitForFunction((hop) => getComputedStyle(document.querySelector(hop)).opacity === '1', hop);
}

async function mo_hop(nut, hop) {
  await trang.click(nut);
  await cho_hien(hop);
}

async function dong_hop(hop) {
  await trang.click(`${hop} .modal-header [data-bs-dismiss]`);
  await trang.waitForSelector(hop, { state: 'hidden' });
}

test('no WCAG 2.1 A/AA violation in any state of the page', { timeout: GIOI_HAN_MS }, async (t) => {
  // Colours are measured at rest: the pointer away from every control, no transition running.
  const kiem = async (trang_thai) => {
    await trang.mouse.move(1, 1);
    await trang.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'));
    assert.deepEqual(await kiem_tra_axe(trang), [], trang_thai);
  };

  await t.test('start, with a large folder', async () => {
    await trang.waitForFunction((n) => document.getElementById('chu-nut-doi-ten').textContent === `Đổi tên ${n} file`, SO_FILE);
    await cho_ranh(trang);
    await kiem('start');
    for (const the of ['the-loai-file', 'the-file-mau', 'the-ten-moi', 'the-quy-tac']) {
      await trang.click(`#${the}`);
      // The pane fades in: audited once it is fully opaque, or its colours are measured half-way.
      await trang.waitForFunction(() => {
        const hien = document.querySelector('.tab-pane.active');
        return hien?.classList.contains('show') && getComputedStyle(hien).opacity === '1';
      });
      await kiem(`tab ${the}`);
    }
  });

  await t.test('rules edited', async () => {
    await trang.click('#the-quy-tac');
    const o = trang.locator('#khoi-quy-tac input[type="text"]:enabled:visible').first();
    if (await o.count()) {
      await o.fill('Sở Tài chính');
      await cho_ranh(trang);
    }
    await kiem('rules edited');
    // The question asked before the rules are learnt afresh, shown as the page shows it.
    await trang.evaluate(() => {
      document.getElementById('noi-dung-tao-lai').textContent =
        'Đổi loại file sẽ học lại quy tắc từ file mẫu: 1 quy tắc bạn đã sửa sẽ bị thay thế.';
      bootstrap.Modal.getOrCreateInstance(document.getElementById('hop-tao-lai')).show();
    });
    await cho_hien('#hop-tao-lai');
    await kiem('relearn question');
    await trang.click('#nut-huy-tao-lai');
    await trang.waitForSelector('#hop-tao-lai', { state: 'hidden' });
  });

  await t.test("a row's parts and the rule choice for one of them", async () => {
    await trang.focus('#cuon-bang');
    await trang.waitForSelector('#cuon-bang .cum-phan');
    await trang.keyboard.press('ArrowRight');
    await kiem("a row's parts");
    await trang.keyboard.press('Enter');
    await trang.waitForSelector('.chon-cum-noi');
    await cho_ranh(trang);
    await kiem("a part's rule choice");
    await trang.keyboard.press('Escape');
  });

  await t.test('each dialog open', async () => {
    await mo_hop('#nut-gioi-thieu', '#hop-gioi-thieu');
    await kiem('about');
    await dong_hop('#hop-gioi-thieu');
    await mo_hop('#nut-doi-ten', '#hop-xac-nhan');
    await kiem('confirmation');
    await dong_hop('#hop-xac-nhan');
  });

  await t.test('after a rename, its outcome, the undo question, after undo', async () => {
    await mo_hop('#nut-doi-ten', '#hop-xac-nhan');
    await trang.click('#nut-dong-y-doi-ten');
    await cho_hien('#hop-ket-qua');
    await kiem('outcome');
    await dong_hop('#hop-ket-qua');
    await cho_ranh(trang);
    await kiem('after a rename');
    await trang.evaluate(() => window.dalvorine_hoi_dong());
    await cho_hien('#hop-dong-cua-so');
    await kiem('closing question');
    await dong_hop('#hop-dong-cua-so');
    await mo_hop('#nut-hoan-tac', '#hop-hoan-tac');
    await kiem('undo question');
    await trang.click('#nut-dong-y-hoan-tac');
    await trang.waitForSelector('#hop-ket-qua.show', { timeout: 60_000 });
    await dong_hop('#hop-ket-qua');
    await cho_ranh(trang);
    await kiem('after undo');
  });

  assert.deepEqual(loi, []);
});
