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

// Texts that read as one word: precomposed or decomposed, the tone mark over either vowel ("hòa", "hoà").
// The key is the decomposed text with each word's tone marks moved to its end; it is only compared, never
// shown. A Vietnamese syllable carries one tone, so the same letters with the same tone are the same word.
const DAU_THANH_RE = /[\u0300\u0301\u0303\u0309\u0323]/gu;
export function khoa_giong(chu) {
  const s = String(chu);
  if (/^[\x00-\x7f]*$/.test(s)) return s;
  return s.normalize('NFD').replace(/(?:\p{L}\p{M}*)+/gu, (tu) => {
    const dau = tu.match(DAU_THANH_RE);
    return dau ? tu.replace(DAU_THANH_RE, '') + dau.join('') : tu;
  });
}

// The texts with each look-alike spelling after the first left out, in their order.
export function bo_lap_giong(ds) {
  const da_co = new Set();
  return ds.filter((chu) => {
    const k = khoa_giong(chu);
    if (da_co.has(k)) return false;
    da_co.add(k);
    return true;
  });
}
