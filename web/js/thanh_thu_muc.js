// The folder bar: the chosen folder, which also takes a typed or pasted path (Enter opens it, Escape or
// leaving the box puts the current folder back), a folder dropped on the window, the folder dialog, the
// rescan, and the two ready-made lines that tell the user where they stand (the statistics line and the
// automatic-scan description). A typed or dropped path that is not a folder changes nothing: the message
// stands under the box, covering nothing, and the box keeps the text for correction.
import { lay, dat_chu, dat_thuoc_tinh } from './dom.js';
import { hoi_truoc_tao_lai, lenh_tao_lai } from './tao_lai_quy_tac.js';
import { bao_loi_goi, dang_ky_ve, goi, lenh, ui, ve } from './ung_dung.js';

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
  const dang_sua = o === document.activeElement || !lay('loi-duong-dan').hidden;
  if ((bat_ke_tieu_diem || !dang_sua) && o.value !== thu_muc) o.value = thu_muc;
  dat_thuoc_tinh(o, 'title', thu_muc);
}

function bao_loi_duong_dan(thong_diep) {
  const o = o_duong_dan();
  const loi = lay('loi-duong-dan');
  loi.hidden = !thong_diep;
  loi.textContent = thong_diep ?? '';
  if (thong_diep) o.setAttribute('aria-invalid', 'true');
  else o.removeAttribute('aria-invalid');
}

async function mo_thu_muc(duong_dan) {
  if (ui.dang_doi_ten) return;
  if (!(await hoi_truoc_tao_lai('mo_thu_muc'))) return;
  try {
    const { tra_loi, phien } = await goi('mo_thu_muc', duong_dan);
    if (tra_loi?.ok === true && tra_loi.data) {
      bao_loi_duong_dan(null);
      ve(tra_loi.data, phien);
      dat_duong_dan(true);
    } else if (tra_loi?.ok === false && tra_loi.error !== undefined) {
      // Nothing changed: the folder and its rows stay; the path stays in the box to be corrected.
      const o = o_duong_dan();
      o.value = duong_dan;
      bao_loi_duong_dan(String(tra_loi.error));
      o.focus();
    }
  } catch (e) {
    bao_loi_goi(e);
  }
}

let thu_muc_da_ve = null;
let truoc = null; // {thu_muc, loai_file} of the last snapshot
let loai_cu = null; // the selection before another folder changed it, while the line offers it back

const ten_loai = (ds) => ds.map((t) => String(t).toUpperCase()).join(', ');

// Opening another folder selects the types present in it; when that changes the selection, one line says
// so and offers the previous selection back.
function ve_doi_loai(snap) {
  const loai = Array.isArray(snap.loai_file) ? snap.loai_file : [];
  if (truoc && snap.thu_muc !== truoc.thu_muc) {
    const doi = loai.length !== truoc.loai_file.length || loai.some((t) => !truoc.loai_file.includes(t));
    loai_cu = doi ? truoc.loai_file : null;
  } else if (truoc && loai_cu && loai.join('|') !== truoc.loai_file.join('|')) {
    loai_cu = null; // the user changed the types since
  }
  truoc = { thu_muc: snap.thu_muc, loai_file: loai };
  const dong = lay('doi-loai-file');
  dong.hidden = !loai_cu;
  if (!loai_cu) return;
  dat_chu(
    lay('chu-doi-loai-file'),
    `Đã chọn ${ten_loai(loai)} — các loại có trong thư mục này (trước đó: ${ten_loai(loai_cu)}).`,
  );
  dat_chu(lay('nut-tra-loai-file'), `Chọn lại ${ten_loai(loai_cu)}`);
}

// Back to the previous selection, a type at a time: the old ones first, so one type always stays.
async function tra_loai_cu() {
  const cu = loai_cu;
  if (!cu || ui.dang_doi_ten) return;
  const hien_tai = () => (Array.isArray(ui.snap?.loai_file) ? ui.snap.loai_file : []);
  for (const t of cu) if (!hien_tai().includes(t)) await lenh('dat_loai_file', t);
  for (const t of [...hien_tai()]) if (!cu.includes(t)) await lenh('dat_loai_file', t);
  loai_cu = null;
  lay('doi-loai-file').hidden = true;
  truoc = { thu_muc: ui.snap?.thu_muc, loai_file: hien_tai() };
}

function ve_thanh_thu_muc(snap) {
  if (snap.thu_muc !== thu_muc_da_ve) {
    // Another folder, by the dialog or a drop: a path being corrected has no more reason to stay.
    if (thu_muc_da_ve !== null) bao_loi_duong_dan(null);
    thu_muc_da_ve = snap.thu_muc;
  }
  ve_doi_loai(snap);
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
    bao_loi_duong_dan(null);
    dat_duong_dan(true);
  }
}

export function khoi_dong_thanh_thu_muc() {
  dang_ky_ve(ve_thanh_thu_muc);
  const o = o_duong_dan();
  o.addEventListener('keydown', khi_go_phim);
  // Leaving the box puts the folder back, unless the box holds a path being corrected.
  o.addEventListener('blur', () => {
    if (lay('loi-duong-dan').hidden) dat_duong_dan(true);
  });
  o.addEventListener('input', () => bao_loi_duong_dan(null));
  // The window hands over a folder dropped on it; files are refused before the page sees them.
  window.addEventListener('dalvorine:tha-thu-muc', (e) => {
    const duong_dan = e.detail?.duong_dan;
    if (typeof duong_dan === 'string' && duong_dan) mo_thu_muc(duong_dan);
  });
  // Another folder learns its own rules, so the edits of this one would go.
  lay('nut-chon-thu-muc').addEventListener('click', () => lenh_tao_lai('chon_thu_muc'));
  lay('nut-quet').addEventListener('click', () => lenh('quet'));
  lay('nut-tra-loai-file').addEventListener('click', () => tra_loai_cu());
}
