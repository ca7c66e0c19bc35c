// The preview of every file's new name, virtualised: only the rows in view (and a few around them) exist
// in the DOM, recycled as the list scrolls, so a folder of 100,000 files scrolls as lightly as ten.
// Filtering by status and searching by name are the page's own view state and survive every snapshot.
// Each row makes its file a sample or stops it being one; a long name is cut in the middle of its stem, so
// that the end of the stem (where a collision index goes) and the extension stay in view.
// The search ignores letter case and Vietnamese accents ("QD" finds "QĐ", "hop dong" "Hợp đồng"), in the
// current names, the new names or both; each row's names are folded once per snapshot, not per keystroke.
import { tao, bieu_tuong, lay, hen_gio, ve_giu_tieu_diem, dat_chu } from './dom.js';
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
  mau_chon_goc: null, // the array that set was made from
  dem: new Map(), // status -> number of rows, for the filter buttons
  loc: null, // a status, or null for all
  tim: '', // the search, folded
  pham_vi: 'cu', // where to search: 'cu' (current names), 'moi' (new names) or 'ca_hai'
  da_gap: { cu: null, moi: null }, // the folded names of `hang`, made at the first search that needs them
  chi_so: [], // indices into `hang` that pass the filter and the search
  chon_hang: null, // a Set of indices into `hang` (the rows of one structure), or null for all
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
// The row elements, in DOM order, each {el, i (the filtered row it shows), phien, ...}: element k shows
// the k-th row from the top of the drawn range, so the elements never move in the DOM (a move restyles
// the row and its neighbours and rebuilds its accessibility node); a scroll refills them in place.
const vo_hang = [];
let phien_loc = 0; // bumped whenever the filtered list changes, so every element refills
let cao_nhin = 0; // the list's height, from the ResizeObserver: read from the layout only before it reports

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
// (one canvas per column and status, its font read once), which costs no layout. The widths are kept per
// text: the end pieces of a folder repeat (the same extension, the same last digits), and a scroll
// through 100,000 rows would otherwise measure every name again.
const but_do = new Map(); // column:status -> {but (the canvas context), rong (text -> width)}
const TOI_DA_RONG_NHO = 2000; // widths kept per font before the cache starts again (a small heap to scan)

function rong_chu(el, khoa, chu) {
  let do_ = but_do.get(khoa);
  if (do_ === undefined) {
    const phong = getComputedStyle(el).font;
    if (!phong) return 0; // outside the document an element has no style yet
    const but = document.createElement('canvas').getContext('2d');
    but.font = phong;
    do_ = { but, rong: new Map() };
    but_do.set(khoa, do_);
  }
  let rong = do_.rong.get(chu);
  if (rong === undefined) {
    if (do_.rong.size >= TOI_DA_RONG_NHO) do_.rong.clear();
    rong = do_.but.measureText(chu).width;
    do_.rong.set(chu, rong);
  }
  return rong;
}

// A text node written through its data: no node is made or dropped per write.
function nut_chu(cha) {
  const n = document.createTextNode('');
  cha.append(n);
  return n;
}

function tao_ten(cot) {
  const dau = tao('span', { lop: 'ten-dau' });
  const cuoi = tao('span', { lop: 'ten-cuoi' });
  return {
    el: tao('span', { lop: 'ten' }, [dau, cuoi]),
    dau,
    cuoi,
    chu_dau: nut_chu(dau),
    chu_cuoi: nut_chu(cuoi),
    cot,
  };
}

function dien_ten(o, ten, tt) {
  const khoa = `${o.cot}:${tt}`;
  if (o.ten === ten && o.khoa === khoa) return;
  o.ten = ten;
  o.khoa = khoa;
  const [dau, cuoi] = tach_ten_hien_thi(ten);
  if (o.chu_dau.data !== dau) o.chu_dau.data = dau;
  if (o.chu_cuoi.data !== cuoi) o.chu_cuoi.data = cuoi;
  if (o.el.title !== ten) o.el.setAttribute('title', ten);
  const rong = Math.ceil(rong_chu(o.cuoi, khoa, cuoi)) + 1;
  if (o.rong !== rong) {
    o.rong = rong;
    o.dau.style.maxWidth = `calc(100% - ${rong}px)`;
  }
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
  const se_loi = tao('button', { lop: 'btn btn-link p-0 nut-se-loi', thuoc_tinh: { type: 'button', hidden: true } }, [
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
  const v = {
    el,
    ten_cu,
    mau,
    nut_mau,
    icon_mau: nut_mau.firstElementChild,
    ten_moi,
    duoi,
    icon,
    tt,
    se_loi,
    chu_so: nut_chu(so),
    chu_tt: nut_chu(chu_tt),
    da_ghi: new Map(), // what this element shows: the key of each write -> its value
  };
  nut_mau.addEventListener('click', () => doi_mau_hang(v));
  return v;
}

// Every write of a row compares with what this element was last given (kept here, not read back from the
// DOM) and leaves the DOM alone when it is the same: ghi runs ham(gia_tri) unless the element already
// shows gia_tri under khoa.
function ghi(v, khoa, gia_tri, ham) {
  if (v.da_ghi.get(khoa) === gia_tri) return;
  v.da_ghi.set(khoa, gia_tri);
  ham(gia_tri);
}

function dien_hang(v, i_loc) {
  const i = xem.chi_so[i_loc];
  const r = xem.hang[i];
  const kieu = kieu_trang_thai(r.trang_thai);
  const cu = String(r.cu);
  ghi(v, 'hang', i_loc + 2, (g) => v.el.setAttribute('aria-rowindex', String(g)));
  ghi(v, 'tt', kieu.mau, (g) => v.el.setAttribute('data-tt', g));
  ghi(v, 'so', i + 1, (g) => (v.chu_so.data = String(g)));
  v.ten = r.cu;
  dien_ten(v.ten_cu, cu, kieu.mau);
  ghi(v, 'mau', r.la_mau === true, (g) => (v.mau.hidden = !g));
  const la_mau = xem.mau_chon.has(r.cu);
  ghi(v, 'nut_mau', la_mau, (g) => {
    v.nut_mau.setAttribute('title', g ? 'Bỏ mẫu' : 'Dùng làm mẫu');
    v.nut_mau.classList.toggle('la-mau', g);
    v.icon_mau.setAttribute('class', `bi ${g ? 'bi-bookmark-x-fill' : 'bi-bookmark-plus'}`);
  });
  ghi(v, 'nhan_mau', `${la_mau ? 'Bỏ mẫu' : 'Dùng làm mẫu'}: ${cu}`, (g) => v.nut_mau.setAttribute('aria-label', g));
  dien_ten(v.ten_moi, String(r.moi), kieu.mau);
  ghi(v, 'duoi', r.doi_duoi === true, (g) => (v.duoi.hidden = !g));
  ghi(v, 'trang_thai', String(r.trang_thai), (g) => {
    v.icon.setAttribute('class', `bi ${kieu.icon}`);
    v.tt.setAttribute('class', `badge the-tt text-bg-${kieu.mau}`);
    v.tt.setAttribute('title', kieu.y_nghia);
    v.chu_tt.data = g;
  });
  ghi(v, 'se_loi', ly_do_se_loi(r), (ly_do) => {
    v.se_loi.hidden = ly_do === undefined;
    if (ly_do === undefined) {
      v.el.removeAttribute('data-se-loi');
    } else {
      v.el.setAttribute('data-se-loi', '');
      v.se_loi.title = `Sẽ không đổi được: ${ly_do}`;
      v.se_loi.setAttribute('aria-label', `Sẽ không đổi được: ${ly_do}`);
    }
  });
}

// The drawn range of rows [dau, cuoi) goes to the elements in order: one transform on the window of rows
// places them all, and a scroll of a few rows rewrites only what differs in each element.
let dau_ve = -1;
function ve_cua_so() {
  // The file whose row holds the focus: its row keeps it, whichever element draws that row now.
  const ten_tieu_diem = vo_hang.find((v) => !v.el.hidden && v.el.contains(document.activeElement))?.ten;
  const tong = xem.chi_so.length;
  const cao = cao_nhin || cuon.clientHeight || 600;
  const cuon_tai = cuon.scrollTop;
  const dau = Math.max(0, Math.floor(cuon_tai / CAO_HANG) - DU_THEM);
  const cuoi = Math.min(tong, Math.ceil((cuon_tai + cao) / CAO_HANG) + DU_THEM);
  while (vo_hang.length < cuoi - dau) {
    const v = tao_vo_hang();
    v.el.hidden = true;
    vo_hang.push(v);
    cua_so.append(v.el); // in the document before it is filled: its names are measured in its fonts
  }
  for (let k = 0; k < vo_hang.length; k++) {
    const v = vo_hang[k];
    const i = dau + k;
    if (i >= cuoi) {
      if (!v.el.hidden) v.el.hidden = true;
      v.i = -1;
      v.ten = undefined;
      continue;
    }
    if (v.i !== i || v.phien !== phien_loc) {
      dien_hang(v, i);
      v.i = i;
      v.phien = phien_loc;
    }
    if (v.el.hidden) v.el.hidden = false;
  }
  if (dau !== dau_ve) {
    dau_ve = dau;
    cua_so.style.transform = `translateY(${dau * CAO_HANG}px)`;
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
      if (cuon.scrollTop > Math.max(0, cao - (cao_nhin || cuon.clientHeight))) cuon.scrollTop = 0;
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
    if (xem.chon_hang && !xem.chon_hang.has(i)) return;
    ra.push(i);
  });
  xem.chi_so = ra;
}

let tong_ve = -1; // the number of filtered rows the spacer and aria-rowcount were last given

function ve_lai_bang() {
  tinh_loc();
  phien_loc += 1;
  const tong = xem.chi_so.length;
  if (tong !== tong_ve) {
    tong_ve = tong;
    bang.setAttribute('aria-rowcount', String(tong + 1));
    dem_cao.style.height = `${tong * CAO_HANG}px`;
  }
  if (trong.hidden !== tong > 0) trong.hidden = tong > 0;
  dat_chu(
    trong,
    xem.hang.length ? 'Không có file nào khớp bộ lọc.' : 'Chưa có file nào để xem trước. Chọn thư mục và loại file.',
  );
  kiem_vi_tri = true;
  xin_ve();
}

// The filter buttons with their counts, built again only when what they show changed.
let khoa_bo_loc = null;

function ve_bo_loc() {
  const dem = xem.dem;
  const so_se_loi = ke_hoach_hien_tai()?.se_loi.length ?? 0;
  const khoa = JSON.stringify([xem.loc, xem.hang.length, TRANG_THAI.map((t) => dem.get(t.ma) ?? 0), so_se_loi]);
  if (khoa === khoa_bo_loc) return;
  khoa_bo_loc = khoa;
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
        so_se_loi,
        'File sẽ không đổi được tên (đã kiểm tra trước trên thư mục)',
      ),
    ),
  );
}

// A snapshot whose rows are the same array as the last one's (the window hands back the very objects of
// an unchanged list) keeps the counts, the folded names and the filtered rows; a new list of samples
// only redraws the rows in view.
const KHONG_CO = Object.freeze([]);

// Narrows the preview to the rows at these places of the result list (the rows of one structure, which
// bo_quy_tac.js asks the program for), or shows every row again (null).
export function dat_loc_hang(tap) {
  xem.chon_hang = tap;
  ve_lai_bang();
}

function ve_ket_qua(snap) {
  const hang = Array.isArray(snap.ket_qua) ? snap.ket_qua : KHONG_CO;
  const mau_chon = Array.isArray(snap.file_mau_chon) ? snap.file_mau_chon : KHONG_CO;
  const mau_doi = mau_chon !== xem.mau_chon_goc;
  if (mau_doi) {
    xem.mau_chon_goc = mau_chon;
    xem.mau_chon = new Set(mau_chon);
  }
  if (hang !== xem.hang) {
    xem.hang = hang;
    xem.da_gap = { cu: null, moi: null };
    const dem = new Map();
    for (const r of hang) dem.set(r.trang_thai, (dem.get(r.trang_thai) ?? 0) + 1);
    xem.dem = dem;
    ve_bo_loc();
    ve_lai_bang();
  } else if (mau_doi) {
    phien_loc += 1;
    xin_ve();
  }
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
  new ResizeObserver((ds) => {
    cao_nhin = ds.at(-1).contentRect.height;
    xin_ve();
  }).observe(cuon);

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
