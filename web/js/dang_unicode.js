// Hints on preview rows whose current name looks like other names but is spelled differently (decomposed
// letters, or the tone placement the folder uses less often), so the user sees why look-alike names were
// treated alike; and the note on a new name that differs from the current one only in its Unicode form.
// The program decides which names to mark (lay_dang_unicode), once per new result list.
import { dang_ky_ve, goi } from './ung_dung.js';

let hang_da_hoi = null; // the result list the marks were asked for
let dau_hieu = new Map(); // current name -> {to_hop, dau_thanh}
let khi_co_dau_hieu = () => {};

const DAU_THANH = {
  cu: 'dấu thanh đặt kiểu cũ (hòa, thủy) — coi như cùng chữ với kiểu mới (hoà, thuỷ)',
  moi: 'dấu thanh đặt kiểu mới (hoà, thuỷ) — coi như cùng chữ với kiểu cũ (hòa, thủy)',
};

// The hint for a row's current name, or '' when it has none.
export function goi_y_dang(ten_cu) {
  const d = dau_hieu.get(ten_cu);
  if (!d) return '';
  const phan = [];
  if (d.to_hop) phan.push('chữ tổ hợp (dựng rời) — coi như chữ dựng sẵn');
  if (DAU_THANH[d.dau_thanh]) phan.push(DAU_THANH[d.dau_thanh]);
  return phan.length ? `Tên viết ${phan.join('; ')}` : '';
}

// Whether the new name is the current one in another Unicode form only (the program renames it).
export function chi_doi_dang_unicode(cu, moi) {
  return cu !== moi && cu.normalize('NFC') === moi.normalize('NFC');
}

async function hoi(hang) {
  hang_da_hoi = hang;
  // Plain-ASCII lists have nothing to mark: no call.
  if (!hang.some((r) => /[^\x00-\x7f]/.test(String(r.cu)))) {
    dau_hieu = new Map();
    khi_co_dau_hieu();
    return;
  }
  try {
    const { tra_loi } = await goi('lay_dang_unicode');
    if (hang_da_hoi !== hang) return; // a newer list is being asked for
    dau_hieu = new Map((tra_loi?.hang ?? []).map((h) => [h.cu, h]));
  } catch (e) {
    console.error(e); // a hint only: the rows stay usable without it
    dau_hieu = new Map();
  }
  khi_co_dau_hieu();
}

export function khoi_dong_dang_unicode(ve_lai) {
  khi_co_dau_hieu = ve_lai;
  dang_ky_ve((snap) => {
    const hang = Array.isArray(snap.ket_qua) ? snap.ket_qua : [];
    if (hang !== hang_da_hoi) hoi(hang);
  });
}
