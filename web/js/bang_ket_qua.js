// The preview of every file's new name, virtualised: only the rows in view (and a few around them) exist
// in the DOM, recycled as the list scrolls, so a folder of 100,000 files scrolls as lightly as ten.
// Filtering by status and searching by name are the page's own view state and survive every snapshot.
// Each row makes its file a sample or stops it being one; a long name is cut in the middle of its stem, so
// that the end of the stem (where a collision index goes) and the extension stay in view.
// The search ignores letter case and Vietnamese accents ("QD" finds "QĐ", "hop dong" "Hợp đồng"), in the
// current names, the new names or both; each row's names are folded once per snapshot, not per keystroke.
import { tao, bieu_tuong, lay, hen_gio, ve_giu_tieu_diem, dat_chu, dat_thuoc_tinh } from './dom.js';
import { TRANG_THAI, kieu_trang_thai } from './trang_thai_hang.js';
import { dang_ky_ve, lenh } from './ung_dung.js';
import { dang_ky_ke_hoach, ke_hoach_hien_tai, ly_do_se_loi } from './ke_hoach.js';

// The filter of the rows the rename is foretold to leave, beside the status filters.
const LOC_SE_LOI = 'SE_LOI';

export const CAO_HANG = 30;
const DU_THEM = 8; // rows built beyond each edge of the view, so a fast scroll shows no gap

const DUOI_STEM_GIU = 6; // characters of the stem's end kept in view beside the extension

const xem = {
  hang: [], // ket_qua of the last snapshot
  mau_chon: new Set(), // file_mau_chon of the last snapshot: the rows that are samples
  loc: null, // a status, or null for all
  tim: '', // the search, folded
  pham_vi: 'cu', // where to search: 'cu' (current names), 'moi' (new names) or 'ca_hai'
  da_gap: { cu: null, moi: null }, // the folded names of `hang`, made at the first search that needs them
  chi_so: [], // indices into `hang` that pass the filter and the search
};

// A text as the search compares it: accents and other combining marks gone (đ, which has none, becomes
// d), lower case.
export function gap_chu(chu) {
  const s = String(chu);
  // Plain ASCII, most file names, needs no decomposition.
  if (/^[\x00-\x7f]*$/.test(s)) return s.toLowerCase();
  return s.normalize('NFD').replace(/\p{M}/gu, '').replace(/[đĐ]/g, 'd').toLowerCase();
}

function ten_da_gap(khoa) {
  xem.da_gap[khoa] ??= xem.hang.map((r) => gap_chu(r[khoa]));
  return xem.da_gap[khoa];
}

let cuon, dem_cao, cua_so, trong, bang;
const vo_hang = []; // recycled row elements, each {el, i (the filtered row it shows), phien, ...}
let phien_loc = 0; // bumped whenever the filtered list changes, so every element refills

function tao_o(lop, vai_tro = 'cell') {
  return tao('div', { lop: `o ${lop}`, thuoc_tinh: { role: vai_tro } });
}

// A name as two pieces: the part that may be cut with an ellipsis, and the end of the stem with the
// extension, which is never cut. The split does not leave a combining accent or half a surrogate pair at
// the start of the end piece.
function tach_ten_hien_thi(ten_goc) {
  const ten = String(ten_goc);
  const cham = ten.lastIndexOf('.');
  const co_duoi = cham > 0 && cham < ten.length - 1;
  const stem = co_duoi ? ten.slice(0, cham) : ten;
  let cat = Math.max(0, stem.length - DUOI_STEM_GIU);
  while (cat > 0 && /[\p{M}\uDC00-\uDFFF]/u.test(stem[cat])) cat -= 1;
  return [stem.slice(0, cat), ten.slice(cat)];
}

// The two pieces stay inline (no flex items), so that a selection or innerText of a row reads the name
// whole; the head's room is the cell less the end piece, measured on a canvas in the end piece's own font
// (one canvas per column and status, its font read once), which costs no layout.
const but_do = new Map();

function rong_chu(el, khoa, chu) {
  let but = but_do.get(khoa);
  if (but === undefined) {
    const phong = getComputedStyle(el).font;
    if (!phong) return 0; // outside the document an element has no style yet
    but = document.createElement('canvas').getContext('2d');
    but.font = phong;
    but_do.set(khoa, but);
  }
  return but.measureText(chu).width;
}

function tao_ten(cot) {
  const dau = tao('span', { lop: 'ten-dau' });
  const cuoi = tao('span', { lop: 'ten-cuoi' });
  return { el: tao('span', { lop: 'ten' }, [dau, cuoi]), dau, cuoi, cot };
}

function dien_ten(o, ten, tt) {
  const [dau, cuoi] = tach_ten_hien_thi(ten);
  dat_chu(o.dau, dau);
  dat_chu(o.cuoi, cuoi);
  dat_thuoc_tinh(o.el, 'title', ten);
  const rong = Math.ceil(rong_chu(o.cuoi, `${o.cot}:${tt}`, cuoi)) + 1;
  const toi_da = `calc(100% - ${rong}px)`;
  if (o.dau.style.maxWidth !== toi_da) o.dau.style.maxWidth = toi_da;
}

// The answer draws the rows afresh; ve_cua_so gives the focus back to the button of the same file.
async function doi_mau_hang(v) {
  const ten = v.ten;
  if (ten === undefined) return;
  const la_mau = xem.mau_chon.has(ten);
  await lenh(la_mau ? 'xoa_file_mau' : 'them_file_mau', la_mau ? ten : [ten]);
}

function tao_vo_hang() {
  const so = tao_o('o-so');
  const ten_cu = tao_ten('cu');
  const mau = tao('span', { lop: 'badge the-mau', thuoc_tinh: { title: 'File mẫu đại diện' } }, [
    bieu_tuong('bi-star-fill'),
    tao('span', { lop: 'visually-hidden', chu: 'mẫu' }),
  ]);
  const ten_moi = tao_ten('moi');
  const nut_mau = tao('button', { lop: 'btn btn-sm nut-mau-hang', thuoc_tinh: { type: 'button' } }, [
    bieu_tuong('bi-bookmark-plus'),
  ]);
  const duoi = tao('span', { lop: 'badge the-duoi', thuoc_tinh: { title: 'Đổi đuôi file' } }, [
    bieu_tuong('bi-arrow-left-right'),
    tao('span', { lop: 'visually-hidden', chu: 'đổi đuôi' }),
  ]);
  const icon = bieu_tuong('bi-check-circle-fill');
  const chu_tt = tao('span');
  const tt = tao('span', { lop: 'badge the-tt' }, [icon, chu_tt]);
  // Focusable, so that the reason is reached by keyboard and read by screen readers.
  const se_loi = tao('button', { lop: 'btn btn-link p-0 nut-se-loi', thuoc_tinh: { type: 'button' } }, [
    bieu_tuong('bi-x-octagon-fill'),
  ]);
  const el = tao('div', { lop: 'hang-ao', thuoc_tinh: { role: 'row' } }, [
    so,
    tao_o('o-cu', 'cell'),
    tao_o('o-moi', 'cell'),
    tao_o('o-tt', 'cell'),
  ]);
  el.children[1].append(ten_cu.el, mau, nut_mau);
  el.children[2].append(bieu_tuong('bi-arrow-right mui-ten-hang'), ten_moi.el, duoi);
  el.children[3].append(tt, se_loi);
  const v = { el, so, ten_cu, mau, nut_mau, ten_moi, duoi, icon, chu_tt, tt, se_loi };
  nut_mau.addEventListener('click', () => doi_mau_hang(v));
  return v;
}

function dien_hang(v, i_loc) {
  const i = xem.chi_so[i_loc];
  const r = xem.hang[i];
  const kieu = kieu_trang_thai(r.trang_thai);
  dat_thuoc_tinh(v.el, 'aria-rowindex', String(i_loc + 2));
  dat_thuoc_tinh(v.el, 'data-tt', kieu.mau);
  dat_chu(v.so, String(i + 1));
  v.ten = r.cu;
  dien_ten(v.ten_cu, r.cu, kieu.mau);
  if (v.mau.hidden !== (r.la_mau !== true)) v.mau.hidden = r.la_mau !== true;
  const la_mau = xem.mau_chon.has(r.cu);
  const nhan = la_mau ? 'Bỏ mẫu' : 'Dùng làm mẫu';
  dat_thuoc_tinh(v.nut_mau, 'title', nhan);
  dat_thuoc_tinh(v.nut_mau, 'aria-label', `${nhan}: ${r.cu}`);
  v.nut_mau.classList.toggle('la-mau', la_mau);
  dat_thuoc_tinh(v.nut_mau.firstElementChild, 'class', `bi ${la_mau ? 'bi-bookmark-x-fill' : 'bi-bookmark-plus'}`);
  dien_ten(v.ten_moi, r.moi, kieu.mau);
  if (v.duoi.hidden !== (r.doi_duoi !== true)) v.duoi.hidden = r.doi_duoi !== true;
  dat_thuoc_tinh(v.icon, 'class', `bi ${kieu.icon}`);
  dat_chu(v.chu_tt, r.trang_thai);
  dat_thuoc_tinh(v.tt, 'class', `badge the-tt text-bg-${kieu.mau}`);
  dat_thuoc_tinh(v.tt, 'title', kieu.y_nghia);
  const ly_do = ly_do_se_loi(r);
  v.se_loi.hidden = ly_do === undefined;
  if (ly_do === undefined) {
    delete v.el.dataset.seLoi;
  } else {
    v.el.dataset.seLoi = '';
    v.se_loi.title = `Sẽ không đổi được: ${ly_do}`;
    v.se_loi.setAttribute('aria-label', `Sẽ không đổi được: ${ly_do}`);
  }
}

// Rows keep their element while they stay in view, so a scroll of a few rows fills only the few rows
// that come in; the shown elements stay in row order in the DOM for screen readers, and only the rows
// that came in are moved there (the rows kept are in order already), never the whole window of rows.
function ve_cua_so() {
  // The file whose row holds the focus: its row keeps it, whichever element draws that row now.
  const ten_tieu_diem = vo_hang.find((v) => !v.el.hidden && v.el.contains(document.activeElement))?.ten;
  const tong = xem.chi_so.length;
  const cao_nhin = cuon.clientHeight || 600;
  const dau = Math.max(0, Math.floor(cuon.scrollTop / CAO_HANG) - DU_THEM);
  const cuoi = Math.min(tong, Math.ceil((cuon.scrollTop + cao_nhin) / CAO_HANG) + DU_THEM);
  const dang_co = new Map();
  const cung_cho = new Map(); // after a new list, the element that showed the same place: refilled there
  const ranh = [];
  for (const v of vo_hang) {
    const trong_tam = v.i >= dau && v.i < cuoi;
    if (trong_tam && v.phien === phien_loc) dang_co.set(v.i, v);
    else if (trong_tam) cung_cho.set(v.i, v);
    else ranh.push(v);
  }
  const moi_vao = new Set();
  for (let i = dau; i < cuoi; i++) {
    if (dang_co.has(i)) continue;
    let v = cung_cho.get(i) ?? ranh.pop();
    if (!v) {
      v = tao_vo_hang();
      vo_hang.push(v);
      cua_so.append(v.el); // in the document before it is filled: its names are measured in its fonts
    }
    dien_hang(v, i);
    v.i = i;
    v.phien = phien_loc;
    if (v.el.hidden) v.el.hidden = false;
    const dich = `translateY(${i * CAO_HANG}px)`;
    if (v.el.style.transform !== dich) v.el.style.transform = dich;
    dang_co.set(i, v);
    moi_vao.add(v);
  }
  for (const v of cung_cho.values()) if (!moi_vao.has(v)) ranh.push(v);
  for (const v of ranh) {
    if (!v.el.hidden) v.el.hidden = true;
    v.i = -1;
    v.ten = undefined;
  }
  if (moi_vao.size) {
    let truoc = null;
    for (let i = dau; i < cuoi; i++) {
      const v = dang_co.get(i);
      if (moi_vao.has(v) && v.el.previousElementSibling !== truoc) {
        if (truoc) truoc.after(v.el);
        else cua_so.prepend(v.el);
      }
      truoc = v.el;
    }
  }
  if (ten_tieu_diem !== undefined) giu_tieu_diem_hang(ten_tieu_diem);
}

// A row scrolled or filtered out of the view hands the focus to the list itself, never to another row.
function giu_tieu_diem_hang(ten) {
  const v = vo_hang.find((x) => !x.el.hidden && x.ten === ten);
  if (!v) cuon.focus({ preventScroll: true });
  else if (!v.el.contains(document.activeElement)) v.nut_mau.focus({ preventScroll: true });
}

// The rows are drawn in the next frame, after every pane has taken its snapshot: reading the scroll
// position in the middle of a snapshot's render would force a layout of the whole page there, and another
// one when the frame comes.
let hen_khung = 0;
let kiem_vi_tri = false; // a new list: the scroll position is checked against its height first
function xin_ve() {
  if (hen_khung) return;
  hen_khung = requestAnimationFrame(() => {
    hen_khung = 0;
    if (kiem_vi_tri) {
      kiem_vi_tri = false;
      const cao = xem.chi_so.length * CAO_HANG;
      if (cuon.scrollTop > Math.max(0, cao - cuon.clientHeight)) cuon.scrollTop = 0;
    }
    ve_cua_so();
  });
}

function tinh_loc() {
  const tim = xem.tim;
  const cu = tim && xem.pham_vi !== 'moi' ? ten_da_gap('cu') : null;
  const moi = tim && xem.pham_vi !== 'cu' ? ten_da_gap('moi') : null;
  const ra = [];
  xem.hang.forEach((r, i) => {
    if (xem.loc === LOC_SE_LOI ? ly_do_se_loi(r) === undefined : xem.loc && r.trang_thai !== xem.loc) return;
    if (tim && !cu?.[i].includes(tim) && !moi?.[i].includes(tim)) return;
    ra.push(i);
  });
  xem.chi_so = ra;
}

function ve_lai_bang() {
  tinh_loc();
  phien_loc += 1;
  const tong = xem.chi_so.length;
  dat_thuoc_tinh(bang, 'aria-rowcount', String(tong + 1));
  if (dem_cao.style.height !== `${tong * CAO_HANG}px`) dem_cao.style.height = `${tong * CAO_HANG}px`;
  if (trong.hidden !== tong > 0) trong.hidden = tong > 0;
  dat_chu(
    trong,
    xem.hang.length ? 'Không có file nào khớp bộ lọc.' : 'Chưa có file nào để xem trước. Chọn thư mục và loại file.',
  );
  kiem_vi_tri = true;
  xin_ve();
}

function ve_bo_loc() {
  const dem = new Map();
  for (const r of xem.hang) dem.set(r.trang_thai, (dem.get(r.trang_thai) ?? 0) + 1);
  const nhom = lay('loc-trang-thai');
  const nut = (ma, nhan, mau, icon, so, y_nghia) =>
    tao(
      'button',
      {
        lop: `btn btn-outline-${mau} nut-loc${xem.loc === ma ? ' active' : ''}`,
        thuoc_tinh: {
          type: 'button',
          'aria-pressed': xem.loc === ma ? 'true' : 'false',
          'data-khoa': `loc:${ma ?? '*'}`,
          title: y_nghia,
        },
        khi: {
          click: () => {
            xem.loc = xem.loc === ma ? null : ma;
            ve_bo_loc();
            ve_lai_bang();
          },
        },
      },
      [icon ? bieu_tuong(icon) : null, ` ${nhan} `, tao('span', { lop: 'so-loc', chu: String(so) })],
    );
  ve_giu_tieu_diem(nhom, () =>
    nhom.replaceChildren(
      nut(null, 'Tất cả', 'secondary', null, xem.hang.length, 'Hiện mọi file'),
      ...TRANG_THAI.map((t) => nut(t.ma, t.ma, t.mau, t.icon, dem.get(t.ma) ?? 0, t.y_nghia)),
      nut(
        LOC_SE_LOI,
        'Sẽ lỗi',
        'danger',
        'bi-x-octagon-fill',
        ke_hoach_hien_tai()?.se_loi.length ?? 0,
        'File sẽ không đổi được tên (đã kiểm tra trước trên thư mục)',
      ),
    ),
  );
}

function ve_ket_qua(snap) {
  xem.hang = Array.isArray(snap.ket_qua) ? snap.ket_qua : [];
  xem.mau_chon = new Set(Array.isArray(snap.file_mau_chon) ? snap.file_mau_chon : []);
  xem.da_gap = { cu: null, moi: null };
  ve_bo_loc();
  ve_lai_bang();
}

export function khoi_dong_bang_ket_qua() {
  const vung = lay('bang-ket-qua');
  vung.style.setProperty('--cao-hang', `${CAO_HANG}px`);
  const o_dau = (chu, lop) => tao('div', { lop: `o ${lop}`, chu, thuoc_tinh: { role: 'columnheader' } });
  dem_cao = tao('div', { lop: 'dem-cao', thuoc_tinh: { role: 'presentation' } });
  cua_so = tao('div', { lop: 'cua-so-hang', thuoc_tinh: { role: 'presentation' } });
  cuon = tao(
    'div',
    {
      lop: 'cuon-bang',
      thuoc_tinh: {
        role: 'rowgroup',
        tabindex: '0',
        'aria-label': 'Danh sách file — dùng phím mũi tên để cuộn',
        id: 'cuon-bang',
      },
    },
    [dem_cao, cua_so],
  );
  trong = tao('div', { lop: 'bang-trong', thuoc_tinh: { role: 'status' } });
  bang = tao(
    'div',
    { lop: 'bang-ao', thuoc_tinh: { role: 'table', 'aria-label': 'Xem trước tên mới', 'aria-rowcount': '1' } },
    [
      tao('div', { lop: 'dau-bang', thuoc_tinh: { role: 'rowgroup' } }, [
        tao('div', { lop: 'hang-ao hang-dau', thuoc_tinh: { role: 'row', 'aria-rowindex': '1' } }, [
          o_dau('#', 'o-so'),
          o_dau('Tên hiện tại', 'o-cu'),
          o_dau('Tên mới', 'o-moi'),
          o_dau('Trạng thái', 'o-tt'),
        ]),
      ]),
      cuon,
      trong,
    ],
  );
  vung.replaceChildren(bang);
  cuon.addEventListener('scroll', xin_ve, { passive: true });
  new ResizeObserver(xin_ve).observe(cuon);

  const tim = hen_gio(() => {
    xem.tim = gap_chu(lay('tim-ten').value.trim());
    ve_lai_bang();
  }, 120);
  lay('tim-ten').addEventListener('input', tim);
  lay('pham-vi-tim').addEventListener('change', () => {
    xem.pham_vi = lay('pham-vi-tim').value;
    if (xem.tim) ve_lai_bang();
  });
  dang_ky_ve(ve_ket_qua);
  dang_ky_ke_hoach(() => {
    ve_bo_loc();
    if (xem.loc === LOC_SE_LOI) {
      ve_lai_bang();
    } else {
      phien_loc += 1;
      ve_cua_so();
    }
  });
}
