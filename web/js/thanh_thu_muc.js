// The folder bar: the chosen folder, which also takes a typed or pasted path (Enter opens it, Escape or
// leaving the box puts the current folder back), a folder dropped on the window, the folder dialog, the
// rescan, and the two ready-made lines that tell the user where they stand (the statistics line and the
// automatic-scan description).
import { lay, dat_chu, dat_thuoc_tinh } from './dom.js';
import { lenh_tao_lai } from './tao_lai_quy_tac.js';
import { dang_ky_ve, lenh, ui } from './ung_dung.js';

function o_duong_dan() {
  return lay('duong-dan-thu-muc');
}

function thu_muc_hien_tai() {
  return ui.snap?.thu_muc ?? '';
}

// The box shows the program's folder unless the user is typing in it.
function dat_duong_dan(bat_ke_tieu_diem = false) {
  const o = o_duong_dan();
  const thu_muc = thu_muc_hien_tai();
  if ((bat_ke_tieu_diem || o !== document.activeElement) && o.value !== thu_muc) o.value = thu_muc;
  dat_thuoc_tinh(o, 'title', thu_muc);
}

async function mo_thu_muc(duong_dan) {
  if (ui.dang_doi_ten) return;
  await lenh_tao_lai('mo_thu_muc', duong_dan);
  dat_duong_dan(true);
}

function ve_thanh_thu_muc(snap) {
  dat_duong_dan();

  dat_chu(lay('thong-ke'), snap.thong_ke ?? '');
  const mo_ta = lay('mo-ta-quet-tu-dong');
  dat_chu(mo_ta, snap.mo_ta_quet_tu_dong ?? '');
  dat_thuoc_tinh(mo_ta, 'title', snap.mo_ta_quet_tu_dong ?? '');
  if (mo_ta.hidden !== !snap.mo_ta_quet_tu_dong) mo_ta.hidden = !snap.mo_ta_quet_tu_dong;

  dat_chu(lay('ten-phan-mem'), snap.ten_phan_mem ?? 'Dalvorine');
  dat_chu(lay('tagline'), snap.tagline ?? '');
  if (document.title !== (snap.ten_phan_mem ?? 'Dalvorine')) document.title = snap.ten_phan_mem ?? 'Dalvorine';
}

function khi_go_phim(e) {
  if (e.isComposing) return;
  if (e.key === 'Enter') {
    e.preventDefault();
    const duong_dan = o_duong_dan().value.trim();
    if (duong_dan) mo_thu_muc(duong_dan);
    else dat_duong_dan(true);
  } else if (e.key === 'Escape' && o_duong_dan().value !== thu_muc_hien_tai()) {
    e.preventDefault();
    e.stopPropagation();
    dat_duong_dan(true);
  }
}

export function khoi_dong_thanh_thu_muc() {
  dang_ky_ve(ve_thanh_thu_muc);
  const o = o_duong_dan();
  o.addEventListener('keydown', khi_go_phim);
  o.addEventListener('blur', () => dat_duong_dan(true));
  // The window hands over a folder dropped on it; files are refused before the page sees them.
  window.addEventListener('dalvorine:tha-thu-muc', (e) => {
    const duong_dan = e.detail?.duong_dan;
    if (typeof duong_dan === 'string' && duong_dan) mo_thu_muc(duong_dan);
  });
  // Another folder learns its own rules, so the edits of this one would go.
  lay('nut-chon-thu-muc').addEventListener('click', () => lenh_tao_lai('chon_thu_muc'));
  lay('nut-quet').addEventListener('click', () => lenh('quet'));
}
