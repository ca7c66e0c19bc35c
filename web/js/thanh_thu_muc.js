// The folder bar: the chosen folder, the folder dialog, the rescan, and the two ready-made lines that
// tell the user where they stand (the statistics line and the automatic-scan description).
import { lay } from './dom.js';
import { lenh_tao_lai } from './tao_lai_quy_tac.js';
import { dang_ky_ve, lenh } from './ung_dung.js';

function ve_thanh_thu_muc(snap) {
  const o = lay('duong-dan-thu-muc');
  const thu_muc = snap.thu_muc ?? '';
  o.textContent = thu_muc || 'Chưa chọn thư mục';
  o.classList.toggle('text-body-secondary', !thu_muc);
  o.title = thu_muc;

  lay('thong-ke').textContent = snap.thong_ke ?? '';
  const mo_ta = lay('mo-ta-quet-tu-dong');
  mo_ta.textContent = snap.mo_ta_quet_tu_dong ?? '';
  mo_ta.title = snap.mo_ta_quet_tu_dong ?? '';
  mo_ta.hidden = !snap.mo_ta_quet_tu_dong;

  lay('ten-phan-mem').textContent = snap.ten_phan_mem ?? 'Dalvorine';
  lay('tagline').textContent = snap.tagline ?? '';
  document.title = snap.ten_phan_mem ?? 'Dalvorine';
}

export function khoi_dong_thanh_thu_muc() {
  dang_ky_ve(ve_thanh_thu_muc);
  // Another folder learns its own rules, so the edits of this one would go.
  lay('nut-chon-thu-muc').addEventListener('click', () => lenh_tao_lai('chon_thu_muc'));
  lay('nut-quet').addEventListener('click', () => lenh('quet'));
}
