// The rename plan as the program foretells it: after every snapshot with ready rows, kiem_tra_doi_ten says
// which rows the rename would not rename and why. The check goes out as soon as the snapshot is drawn, or,
// while the user is typing (an edit waits to be sent), a short pause after the last snapshot, so typing
// sends no burst. A check that an edit overtakes is dropped unread, and an answer that a newer snapshot has
// overtaken is dropped, so the marks always belong to the rows on screen.
import { hen_gio } from './dom.js';
import { co_ban_nhap_cho, dang_ky_ve, goi, goi_ban_nhap } from './ung_dung.js';

const CHO_MS = 300;

const ke_hoach = {
  phien: 0, // bumped by every snapshot
  phien_tra_loi: -1, // the snapshot the plan below belongs to
  se_doi: 0,
  se_loi: [], // [{cu, moi, ly_do}] in row order
  theo_hang: new Map(), // `${cu}\u0000${moi}` -> ly_do
};
const nguoi_nghe = [];
let dang_kiem_tra = null; // the running check's promise

export function khoa_hang(cu, moi) {
  return `${cu}\u0000${moi}`;
}

// The reason the rename would give for this row, or undefined.
export function ly_do_se_loi(r) {
  return ke_hoach.phien_tra_loi === ke_hoach.phien ? ke_hoach.theo_hang.get(khoa_hang(r.cu, r.moi)) : undefined;
}

// {se_doi, se_loi} for the rows on screen, or null while it is not known.
export function ke_hoach_hien_tai() {
  return ke_hoach.phien_tra_loi === ke_hoach.phien ? { se_doi: ke_hoach.se_doi, se_loi: ke_hoach.se_loi } : null;
}

export function dang_ky_ke_hoach(ham) {
  nguoi_nghe.push(ham);
}

function bao() {
  for (const ham of nguoi_nghe) {
    try {
      ham();
    } catch (e) {
      console.error(e);
    }
  }
}

// `co_the_bo`: a check made on its own, after a snapshot, which a later edit makes useless.
async function kiem_tra(co_the_bo) {
  const phien = ke_hoach.phien;
  const { tra_loi, bo_qua } = await (co_the_bo ? goi_ban_nhap : goi)('kiem_tra_doi_ten');
  if (bo_qua || phien !== ke_hoach.phien) return; // a newer edit or snapshot came meanwhile
  const se_loi = tra_loi?.ok === true && Array.isArray(tra_loi.se_loi) ? tra_loi.se_loi : [];
  ke_hoach.se_doi = Number(tra_loi?.se_doi ?? 0);
  ke_hoach.se_loi = se_loi;
  ke_hoach.theo_hang = new Map(se_loi.map((h) => [khoa_hang(h.cu, h.moi), String(h.ly_do)]));
  ke_hoach.phien_tra_loi = phien;
  bao();
}

function chay_kiem_tra(co_the_bo = false) {
  dang_kiem_tra = kiem_tra(co_the_bo)
    .catch((e) => console.warn('kiem_tra_doi_ten', e))
    .finally(() => (dang_kiem_tra = null));
  return dang_kiem_tra;
}

const hen = hen_gio(() => chay_kiem_tra(true), CHO_MS);
let hen_ngay = 0; // the check due as soon as the snapshot's render is over

function huy_hen() {
  hen.huy();
  clearTimeout(hen_ngay);
  hen_ngay = 0;
}

// The plan of the rows on screen checked afresh (before a confirmation: the folder may have changed since
// the last check).
export async function lay_ke_hoach_ngay() {
  huy_hen();
  if (dang_kiem_tra) await dang_kiem_tra;
  await chay_kiem_tra();
  return ke_hoach_hien_tai();
}

// Registered before the regions that draw from the plan, so that they see it already reset.
export function khoi_dong_ke_hoach() {
  dang_ky_ve((snap) => {
    ke_hoach.phien += 1;
    const co_hang_san_sang = Number(snap?.doi_ten_ke_hoach?.so_file_san_sang ?? 0) > 0;
    huy_hen();
    if (co_hang_san_sang && co_ban_nhap_cho()) {
      hen();
    } else if (co_hang_san_sang) {
      hen_ngay = setTimeout(() => {
        hen_ngay = 0;
        chay_kiem_tra(true);
      }, 0);
    } else {
      ke_hoach.se_doi = 0;
      ke_hoach.se_loi = [];
      ke_hoach.theo_hang = new Map();
      ke_hoach.phien_tra_loi = ke_hoach.phien;
    }
  });
}
