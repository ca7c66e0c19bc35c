// The undo: the log of the renames it would take back now (kept by the program for the life of the
// window), its button, its question and its run, and the question the window asks through the page
// before it closes while something can still be undone.
import { lay } from './dom.js';
import { hien_ket_qua } from './ket_qua_doi_ten.js';
import { bat_dang_doi_ten } from './tien_do.js';
import { bao_loi_goi, dang_ky_ve, day_ban_nhap, goi, tra_cuu, ui, ve, xu_ly_tra_loi } from './ung_dung.js';

let nhat_ky = []; // the renames hoan_tac would take back now, [{cu, moi}]
const sau_hoan_tac = []; // told after an undo that went through

// The renames of the newest pass an undo would take back now.
export function lay_nhat_ky() {
  return nhat_ky;
}

export function ve_nut_hoan_tac() {
  const nut = lay('nut-hoan-tac');
  nut.hidden = nhat_ky.length === 0;
  nut.disabled = ui.dang_doi_ten;
  lay('chu-nut-hoan-tac').textContent = `Hoàn tác ${nhat_ky.length} file`;
  nut.title = 'Đổi các file của lượt đổi tên gần nhất về tên cũ';
}

export async function cap_nhat_nhat_ky() {
  const tra_loi = await tra_cuu('lay_nhat_ky_doi_ten');
  if (tra_loi) nhat_ky = Array.isArray(tra_loi.cap) ? tra_loi.cap : [];
  ve_nut_hoan_tac();
}

function hoi_hoan_tac() {
  if (!nhat_ky.length || ui.dang_doi_ten) return;
  bootstrap.Modal.getOrCreateInstance(lay('hop-ket-qua')).hide();
  lay('noi-dung-hoan-tac').textContent =
    `Đưa ${nhat_ky.length} file của lượt đổi tên gần nhất về tên cũ? ` +
    'Có thể hoàn tác từng lượt, lượt mới nhất trước, cho đến khi đóng cửa sổ.';
  lay('nut-dong-y-hoan-tac').textContent = `Hoàn tác ${nhat_ky.length} file`;
  bootstrap.Modal.getOrCreateInstance(lay('hop-hoan-tac')).show();
}

async function hoan_tac() {
  bootstrap.Modal.getOrCreateInstance(lay('hop-hoan-tac')).hide();
  bat_dang_doi_ten(true, 'hoan_tac');
  try {
    await day_ban_nhap();
    const { tra_loi, phien } = await goi('hoan_tac');
    if (tra_loi?.ok === true && tra_loi.data) {
      for (const ham of sau_hoan_tac) ham();
      ve(tra_loi.data, phien);
      await cap_nhat_nhat_ky();
      hien_ket_qua(tra_loi, null, true, nhat_ky.length);
    } else {
      await xu_ly_tra_loi(tra_loi, phien);
      await cap_nhat_nhat_ky();
    }
  } catch (e) {
    bao_loi_goi(e);
  } finally {
    bat_dang_doi_ten(false);
  }
}

function hoi_dong_cua_so() {
  for (const mo of document.querySelectorAll('.modal.show')) {
    if (mo.id !== 'hop-dong-cua-so') bootstrap.Modal.getOrCreateInstance(mo).hide();
  }
  lay('noi-dung-dong').textContent =
    `${nhat_ky.length} file của lượt đổi tên gần nhất vẫn có thể hoàn tác. ` +
    'Đóng cửa sổ thì không hoàn tác được nữa.';
  lay('nut-dong-y-dong').textContent = 'Đóng, không hoàn tác';
  bootstrap.Modal.getOrCreateInstance(lay('hop-dong-cua-so')).show();
}

// `khi_xong`: told after each undo that went through.
export function khoi_dong_hoan_tac(khi_xong) {
  sau_hoan_tac.push(khi_xong);
  // The log lives as long as the window: a page loaded again asks for it.
  let da_hoi_nhat_ky = false;
  dang_ky_ve(() => {
    if (da_hoi_nhat_ky) return;
    da_hoi_nhat_ky = true;
    cap_nhat_nhat_ky();
  });
  lay('nut-hoan-tac').addEventListener('click', hoi_hoan_tac);
  lay('nut-hoan-tac-ket-qua').addEventListener('click', hoi_hoan_tac);
  lay('nut-dong-y-hoan-tac').addEventListener('click', () => hoan_tac());
  lay('hop-hoan-tac').addEventListener('shown.bs.modal', () => lay('nut-dong-y-hoan-tac').focus());
  // The window asks before it closes: with renames an undo could still take back, the page asks the user
  // and answers how many (the window then waits for window.close()); with none it answers 0 and the
  // window closes at once.
  window.dalvorine_hoi_dong = () => {
    if (!nhat_ky.length) return 0;
    hoi_dong_cua_so();
    return nhat_ky.length;
  };
  lay('nut-dong-y-dong').addEventListener('click', () => window.close());
  lay('hop-dong-cua-so').addEventListener('shown.bs.modal', () => lay('nut-o-lai').focus());
}
