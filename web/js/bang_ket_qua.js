// The preview of every file's new name, virtualised: only the rows in view (and a few around them) exist
// in the DOM, recycled as the list scrolls, so a folder of 100,000 files scrolls as lightly as ten.
// Filtering by status and searching by name are the page's own view state and survive every snapshot.
// Each row makes its file a sample or stops it being one; a long name is cut in the middle of its stem, so
// that the end of the stem (where a collision index goes) and the extension stay in view. Where the pane is
// narrow the two names stand one above the other, each the row's whole width; the focused row's names
// stand whole, wrapped, under the list. The row the user is on (pointed at or focused) shows its current
// name cut into its parts, each a control that makes a rule for its text (cum_hang.js). The list is one
// tab stop: the arrow keys move between rows, and Right/Left between a row, its parts and its buttons.
// The search ignores letter case and Vietnamese accents ("QD" finds "QĐ", "hop dong" "Hợp đồng"), in the
// current names, the new names or both; each row's names are folded once per snapshot, not per keystroke.
import { tao, bieu_tuong, lay, hen_gio, ve_giu_tieu_diem, dat_chu } from './dom.js';
import { SE_LOI, TRANG_THAI, kieu_trang_thai } from './trang_thai_hang.js';
import { dang_ky_ve, lenh, ui } from './ung_dung.js';
import { dang_ky_ke_hoach, ke_hoach_hien_tai, ly_do_se_loi } from './ke_hoach.js';
import { chi_doi_dang_unicode, goi_y_dang, khoi_dong_dang_unicode } from './dang_unicode.js';
import { chon_phan, co_chon_trong, lay_cum, manh_cum } from './cum_hang.js';

// The filter of the rows the rename is foretold to leave, beside the status filters.
const LOC_SE_LOI = 'SE_LOI';

export const CAO_HANG = 30;
const CAO_HANG_CHONG = 46; // a row whose two names stand one above the other
const RONG_XEP_CHONG = 720; // below this list width, side by side would leave each name too little room
let cao_hang = CAO_HANG;
let hien = -1; // the focused (or last focused) row, an index into the filtered rows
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
function vi_tri_cat(ten) {
  const cham = ten.lastIndexOf('.');
  const co_duoi = cham > 0 && cham < ten.length - 1;
  const stem = co_duoi ? ten.slice(0, cham) : ten;
  let cat = Math.max(0, stem.length - DUOI_STEM_GIU);
  while (cat > 0 && /[\p{M}\uDC00-\uDFFF]/u.test(stem[cat])) cat -= 1;
  return cat;
}

function tach_ten_hien_thi(ten_goc) {
  const ten = String(ten_goc);
  const cat = vi_tri_cat(ten);
  return [ten.slice(0, cat), ten.slice(cat)];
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
  if (o.co_cum) {
    // The name drawn as parts stays so while it is the same file's; a status change only recolours it.
    if (o.ten === ten) {
      o.khoa = khoa;
      return;
    }
    bo_cum_ten(o);
  }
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

// The name drawn as its parts, cut like the plain name: the head (ellipsised) and the end, which is never
// cut. A part across the cut goes whole to the end when that stays short, else whole to the head (so a long
// last part never pushes the extension out of view); plain text across the cut is split there.
const DUOI_CUM_TOI_DA = 24; // characters of the end piece when it starts with a part

function ve_ten_thanh_cum(o, ten, cum) {
  const manh = manh_cum(ten, cum);
  const cat = vi_tri_cat(ten);
  const dau = [];
  const cuoi = [];
  let bat_dau_cuoi = ten.length;
  for (const m of manh) {
    if (m.dau < 0 || m.cuoi <= cat) {
      dau.push(m.node);
    } else if (m.dau >= cat) {
      cuoi.push(m.node);
      bat_dau_cuoi = Math.min(bat_dau_cuoi, m.dau);
    } else if (!m.phan) {
      dau.push(document.createTextNode(ten.slice(m.dau, cat)));
      cuoi.push(document.createTextNode(ten.slice(cat, m.cuoi)));
      bat_dau_cuoi = cat;
    } else if (ten.length - m.dau <= DUOI_CUM_TOI_DA) {
      cuoi.push(m.node);
      bat_dau_cuoi = m.dau;
    } else {
      dau.push(m.node);
    }
  }
  thay_con(o, dau, cuoi);
  o.co_cum = true;
  o.rong = Math.ceil(rong_chu(o.cuoi, o.khoa, ten.slice(bat_dau_cuoi))) + 1;
  o.dau.style.maxWidth = `calc(100% - ${o.rong}px)`;
}

// A focused part taken out of the DOM by a redraw loses the focus: the focusout it fires is not the user
// leaving the row, and the redraw gives the focus back.
let dang_thay_ten = false;
function thay_con(o, dau, cuoi) {
  dang_thay_ten = true;
  try {
    o.dau.replaceChildren(...dau);
    o.cuoi.replaceChildren(...cuoi);
  } finally {
    dang_thay_ten = false;
  }
}

// Back to the plain name's two text nodes; the next dien_ten writes them.
function bo_cum_ten(o) {
  thay_con(o, [o.chu_dau], [o.chu_cuoi]);
  o.co_cum = false;
  o.ten = undefined;
  o.rong = undefined;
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
  const nut_mau = tao('button', { lop: 'btn btn-sm nut-mau-hang', thuoc_tinh: { type: 'button', tabindex: '-1' } }, [
    bieu_tuong('bi-bookmark-plus'),
  ]);
  const duoi = tao('span', { lop: 'badge the-duoi', thuoc_tinh: { title: 'Đổi đuôi file' } }, [
    bieu_tuong('bi-arrow-left-right'),
    tao('span', { lop: 'visually-hidden', chu: 'đổi đuôi' }),
  ]);
  // Reached from its row by keyboard like the rename's warning (the preview is one tab stop).
  const dang = tao(
    'button',
    { lop: 'btn btn-link p-0 nut-dang', thuoc_tinh: { type: 'button', hidden: true, tabindex: '-1' } },
    [bieu_tuong('bi-info-circle')],
  );
  const chi_dang = tao('span', { lop: 'badge the-chi-dang', chu: 'chỉ đổi dạng Unicode', thuoc_tinh: { hidden: true } });
  const icon = bieu_tuong('bi-check-circle-fill');
  const chu_tt = tao('span');
  const tt = tao('span', { lop: 'badge the-tt' }, [icon, chu_tt]);
  // Focusable (Right from the row), so that the reason is reached by keyboard and read by screen readers.
  const se_loi = tao(
    'button',
    { lop: 'btn btn-link p-0 nut-se-loi', thuoc_tinh: { type: 'button', hidden: true, tabindex: '-1' } },
    [
      bieu_tuong('bi-info-circle-fill'),
    ],
  );
  const el = tao('div', { lop: 'hang-ao', thuoc_tinh: { role: 'row', tabindex: '-1' } }, [
    so,
    tao_o('o-cu', 'cell'),
    tao_o('o-moi', 'cell'),
    tao_o('o-tt', 'cell'),
  ]);
  el.children[1].append(ten_cu.el, dang, mau, nut_mau);
  el.children[2].append(bieu_tuong('bi-arrow-right mui-ten-hang'), ten_moi.el, chi_dang, duoi);
  el.children[3].append(tt, se_loi);
  const v = {
    el,
    ten_cu,
    cum_ten: undefined, // the name ten_cu shows as parts (while the row is the one the user is on), and the
    cum_snap: null, // snapshot those parts came with
    mau,
    nut_mau,
    icon_mau: nut_mau.firstElementChild,
    ten_moi,
    duoi,
    dang,
    chi_dang,
    icon,
    tt,
    se_loi,
    chu_so: nut_chu(so),
    chu_tt: nut_chu(chu_tt),
    da_ghi: new Map(), // what this element shows: the key of each write -> its value
  };
  nut_mau.addEventListener('click', () => doi_mau_hang(v));
  el.addEventListener('focusin', () => {
    hien = v.i_loc;
    cuon.tabIndex = -1; // Shift+Tab from a row leaves the list instead of landing on it
    ve_chi_tiet();
    xet_cum(v);
  });
  el.addEventListener('focusout', (e) => {
    if (!dang_thay_ten && !el.contains(e.relatedTarget)) xet_cum(v, false);
  });
  return v;
}

// ---- the parts of the row the user is on ----

let v_tro = null; // the row under the pointer
const hen_tro = hen_gio(() => v_tro && xet_cum(v_tro), 60); // a pointer passing over rows asks nothing

function dang_hoat(v, co_tieu_diem) {
  if (v.el.hidden || v.ten === undefined) return false;
  if (v === v_tro || (co_tieu_diem ?? v.el.contains(document.activeElement))) return true;
  return v.cum_ten === v.ten && co_chon_trong(v.ten_cu.el); // its part's choice is open: Escape returns to it
}

function an_cum(v) {
  if (v.cum_ten === undefined) return;
  if (v.ten_cu.el.contains(document.activeElement)) v.el.focus({ preventScroll: true });
  const o = v.ten_cu;
  const { ten, khoa } = o;
  v.cum_ten = undefined;
  bo_cum_ten(o);
  if (ten !== undefined) dien_ten(o, ten, khoa.slice(o.cot.length + 1));
}

// Shows the row's parts when the row is the one the user is on, else its plain name. `co_tieu_diem`:
// whether the row holds the focus, when the caller knows better than document.activeElement (focusout).
async function xet_cum(v, co_tieu_diem) {
  if (!dang_hoat(v, co_tieu_diem)) {
    an_cum(v);
    return;
  }
  const ten = v.ten;
  if (v.cum_ten === ten && v.cum_snap === ui.snap) return;
  if (v.cum_ten !== ten) an_cum(v);
  const snap = ui.snap;
  const cum = await lay_cum(ten);
  if (!cum || v.ten !== ten || !dang_hoat(v)) return;
  const phan = phan_co_tieu_diem(v);
  ve_ten_thanh_cum(v.ten_cu, ten, cum);
  v.cum_ten = ten;
  v.cum_snap = snap;
  if (phan.startsWith('cum:')) dat_tieu_diem_phan(v, phan);
}

function dat_tieu_diem_phan(v, phan) {
  const p = v.ten_cu.el.querySelectorAll('.cum-phan')[Number(phan.slice(4))];
  (p ?? v.el).focus({ preventScroll: true });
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
  const ly_do = ly_do_se_loi(r);
  const kieu = ly_do === undefined ? kieu_trang_thai(r.trang_thai) : SE_LOI;
  const cu = String(r.cu);
  ghi(v, 'hang', i_loc + 2, (g) => v.el.setAttribute('aria-rowindex', String(g)));
  v.i_loc = i_loc;
  ghi(v, 'tt', kieu.mau, (g) => v.el.setAttribute('data-tt', g));
  ghi(v, 'so', i + 1, (g) => (v.chu_so.data = String(g)));
  v.ten = r.cu;
  if (v.cum_ten !== undefined && v.cum_ten !== cu && v.ten_cu.el.contains(document.activeElement))
    v.el.focus({ preventScroll: true });
  dien_ten(v.ten_cu, cu, kieu.mau);
  ghi(v, 'mau', r.la_mau === true, (g) => (v.mau.hidden = !g));
  const la_mau = xem.mau_chon.has(r.cu);
  ghi(v, 'nut_mau', la_mau, (g) => {
    v.nut_mau.setAttribute('title', g ? 'Bỏ mẫu' : 'Dùng làm mẫu');
    v.nut_mau.classList.toggle('la-mau', g);
    v.icon_mau.setAttribute('class', `bi ${g ? 'bi-bookmark-x-fill' : 'bi-bookmark-plus'}`);
  });
  ghi(v, 'nhan_mau', `${la_mau ? 'Bỏ mẫu' : 'Dùng làm mẫu'}: ${cu}`, (g) => v.nut_mau.setAttribute('aria-label', g));
  // Parts stay with their file: an element that now draws another file shows its plain name, and asks
  // for the new file's parts only once the pointer rests (a scroll under it passes many files).
  if (v.cum_ten !== undefined && v.cum_ten !== cu) v.cum_ten = undefined; // dien_ten drew the plain name
  if (v.cum_ten !== undefined) xet_cum(v);
  else if (v === v_tro) hen_tro();
  dien_ten(v.ten_moi, String(r.moi), kieu.mau);
  ghi(v, 'duoi', r.doi_duoi === true, (g) => (v.duoi.hidden = !g));
  ghi(v, 'dang', goi_y_dang(cu), (g) => {
    v.dang.hidden = !g;
    v.dang.title = g;
    v.dang.setAttribute('aria-label', g);
  });
  ghi(v, 'chi_dang', chi_doi_dang_unicode(cu, String(r.moi)), (g) => (v.chi_dang.hidden = !g));
  ghi(v, 'trang_thai', kieu.ma, (g) => {
    v.icon.setAttribute('class', `bi ${kieu.icon}`);
    v.tt.setAttribute('class', `badge the-tt text-bg-${kieu.mau}`);
    v.tt.setAttribute('title', kieu.y_nghia);
    v.chu_tt.data = g;
  });
  ghi(v, 'se_loi', ly_do, (ly_do) => {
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
  const v_tieu_diem = vo_hang.find((v) => !v.el.hidden && v.el.contains(document.activeElement));
  const ten_tieu_diem = v_tieu_diem?.ten;
  const phan_tieu_diem = v_tieu_diem ? phan_co_tieu_diem(v_tieu_diem) : null;
  const tong = xem.chi_so.length;
  const cao = cao_nhin || cuon.clientHeight || 600;
  const cuon_tai = cuon.scrollTop;
  const dau = Math.max(0, Math.floor(cuon_tai / cao_hang) - DU_THEM);
  const cuoi = Math.min(tong, Math.ceil((cuon_tai + cao) / cao_hang) + DU_THEM);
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
    cua_so.style.transform = `translateY(${dau * cao_hang}px)`;
  }
  if (ten_tieu_diem !== undefined) {
    giu_tieu_diem_hang(ten_tieu_diem, phan_tieu_diem);
    ve_chi_tiet();
  }
}

// Which part of a row has the focus: the row itself, one of its name's parts ('cum:k'), or a button.
function phan_co_tieu_diem(v) {
  if (v.nut_mau === document.activeElement) return 'nut_mau';
  if (v.se_loi === document.activeElement) return 'se_loi';
  if (v.ten_cu.el.contains(document.activeElement))
    return `cum:${[...v.ten_cu.el.querySelectorAll('.cum-phan')].indexOf(document.activeElement)}`;
  return 'el';
}

// A row scrolled or filtered out of the view hands the focus to the list itself, never to another row.
function giu_tieu_diem_hang(ten, phan = 'el') {
  const v = vo_hang.find((x) => !x.el.hidden && x.ten === ten);
  if (!v) {
    tra_ve_bang = true;
    cuon.focus({ preventScroll: true });
    tra_ve_bang = false;
    return;
  }
  if (phan.startsWith('cum:')) {
    if (v.cum_ten === ten) dat_tieu_diem_phan(v, phan);
    else v.el.focus({ preventScroll: true });
    return;
  }
  const dich = phan === 'se_loi' && v.se_loi.hidden ? v.el : v[phan];
  if (dich !== document.activeElement) dich.focus({ preventScroll: true });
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
      const cao = xem.chi_so.length * cao_hang;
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
    // Each row under one status: a row foretold to fail is found under "Sẽ lỗi" only.
    if (xem.loc === LOC_SE_LOI ? ly_do_se_loi(r) === undefined : xem.loc && (r.trang_thai !== xem.loc || ly_do_se_loi(r) !== undefined)) return;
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
    dem_cao.style.height = `${tong * cao_hang}px`;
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

// The rows per status as the rename will treat them: those foretold to fail leave their status's count.
function dem_theo_ke_hoach(so_se_loi) {
  if (!so_se_loi) return xem.dem;
  const dem = new Map(xem.dem);
  for (const r of xem.hang) {
    if (ly_do_se_loi(r) !== undefined) dem.set(r.trang_thai, dem.get(r.trang_thai) - 1);
  }
  return dem;
}

function ve_bo_loc() {
  const so_se_loi = ke_hoach_hien_tai()?.se_loi.length ?? 0;
  const dem = dem_theo_ke_hoach(so_se_loi);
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

// ---- the keyboard and the focused row ----

function vo_cua(i_loc) {
  return vo_hang.find((v) => !v.el.hidden && v.i_loc === i_loc && v.phien === phien_loc);
}

// Moves the focus to row i_loc (in the filtered list), scrolling it into view first.
function den_hang(i_loc) {
  const tong = xem.chi_so.length;
  if (!tong) return;
  const i = Math.max(0, Math.min(tong - 1, i_loc));
  hien = i;
  const cao = cao_nhin || cuon.clientHeight;
  const tren = i * cao_hang;
  if (tren < cuon.scrollTop) cuon.scrollTop = tren;
  else if (tren + cao_hang > cuon.scrollTop + cao) cuon.scrollTop = tren + cao_hang - cao;
  ve_cua_so(); // now, not at the next frame: the row must exist to take the focus
  vo_cua(i)?.el.focus({ preventScroll: true });
}

function khi_phim_bang(e) {
  if (e.altKey || e.ctrlKey || e.metaKey) return;
  const v = vo_hang.find((x) => !x.el.hidden && x.el.contains(document.activeElement));
  const trong_bang = document.activeElement === cuon;
  if (!v && !trong_bang) return;
  const tu = v ? v.i_loc : Math.max(0, hien);
  const trang_hang = Math.max(1, Math.floor((cao_nhin || cuon.clientHeight) / cao_hang) - 1);
  const buoc = {
    ArrowDown: tu + (v ? 1 : 0),
    ArrowUp: tu - (v ? 1 : 0),
    PageDown: tu + trang_hang,
    PageUp: tu - trang_hang,
    Home: 0,
    End: xem.chi_so.length - 1,
  }[e.key];
  if (buoc !== undefined) {
    e.preventDefault();
    den_hang(buoc);
    return;
  }
  if (v && (e.key === 'Enter' || e.key === ' ') && e.target.classList?.contains('cum-phan')) {
    e.preventDefault();
    mo_phan(v, e.target);
    return;
  }
  if (!v || (e.key !== 'ArrowRight' && e.key !== 'ArrowLeft')) return;
  e.preventDefault();
  const buoc_ngang = e.key === 'ArrowRight' ? 1 : -1;
  // From the row, Right goes to the name's first part: one still on its way is waited for.
  if (buoc_ngang > 0 && document.activeElement === v.el && v.cum_ten !== v.ten) {
    xet_cum(v).then(() => {
      if (document.activeElement === v.el) di_ngang(v, buoc_ngang);
    });
    return;
  }
  di_ngang(v, buoc_ngang);
}

// Right and Left walk the row, its name's parts and its buttons: the sample button, the failure reason.
function di_ngang(v, buoc) {
  const cum = v.cum_ten === v.ten ? v.ten_cu.el.querySelectorAll('.cum-phan') : [];
  const cac = [v.el, ...cum, v.nut_mau, v.se_loi].filter((x) => !x.hidden);
  const o = cac.indexOf(document.activeElement);
  cac[Math.max(0, Math.min(cac.length - 1, o + buoc))].focus();
}

// The rule choice for a part of row v; the focus comes back to the file's row, wherever it is drawn then.
function mo_phan(v, phan) {
  const ten = v.ten;
  chon_phan(phan, () => giu_tieu_diem_hang(ten));
}

// The focused row's names whole, wrapped, with its status and reason: the cells may cut a long name.
function ve_chi_tiet() {
  const v = vo_hang.find((x) => !x.el.hidden && x.el.contains(document.activeElement));
  const r = v ? xem.hang[xem.chi_so[v.i_loc]] : undefined;
  chi_tiet.hidden = !r;
  if (!r) return;
  const ly_do = ly_do_se_loi(r);
  const kieu = ly_do === undefined ? kieu_trang_thai(r.trang_thai) : SE_LOI;
  dat_chu(chi_tiet_ten, `${r.cu} → ${r.moi}`);
  dat_chu(chi_tiet_tt, ly_do === undefined ? `${kieu.ma}: ${kieu.y_nghia}` : `${kieu.ma}: ${ly_do}`);
}

// The rows' layout follows the list's width; the first row in view stays in view across a change.
function dat_bo_cuc(rong) {
  const chong = rong > 0 && rong < RONG_XEP_CHONG;
  const cao_moi = chong ? CAO_HANG_CHONG : CAO_HANG;
  if (cao_moi === cao_hang) return;
  const dau_nhin = Math.floor(cuon.scrollTop / cao_hang);
  cao_hang = cao_moi;
  lay('bang-ket-qua').classList.toggle('xep-chong', chong);
  lay('bang-ket-qua').style.setProperty('--cao-hang', `${cao_hang}px`);
  dem_cao.style.height = `${xem.chi_so.length * cao_hang}px`;
  cuon.scrollTop = dau_nhin * cao_hang;
  dau_ve = -1;
  phien_loc += 1; // every row measures its names again in its new width
  for (const v of vo_hang) {
    v.ten_cu.ten = undefined;
    v.ten_moi.ten = undefined;
  }
}

let chi_tiet, chi_tiet_ten, chi_tiet_tt;
let tra_ve_bang = false; // the list takes the focus back from a row gone out of view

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
        'aria-label': 'Danh sách file — dùng phím mũi tên lên xuống để đi giữa các dòng, sang phải để tới nút của dòng',
        id: 'cuon-bang',
      },
    },
    [dem_cao, cua_so],
  );
  trong = tao('div', { lop: 'bang-trong', thuoc_tinh: { role: 'status' } });
  chi_tiet_ten = tao('div', { lop: 'chi-tiet-ten' });
  chi_tiet_tt = tao('div', { lop: 'chi-tiet-tt' });
  chi_tiet = tao('div', { lop: 'chi-tiet-hang', thuoc_tinh: { id: 'chi-tiet-hang', hidden: true } }, [
    chi_tiet_ten,
    chi_tiet_tt,
  ]);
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
  vung.replaceChildren(bang, chi_tiet);
  cuon.addEventListener('keydown', khi_phim_bang);
  cuon.addEventListener('focus', () => {
    // Arriving by Tab: straight to the row the user was on, or the first.
    if (!tra_ve_bang && xem.chi_so.length) den_hang(hien >= 0 ? hien : Math.floor(cuon.scrollTop / cao_hang));
  });
  cuon.addEventListener('focusout', (e) => {
    if (!cuon.contains(e.relatedTarget)) {
      cuon.tabIndex = 0;
      chi_tiet.hidden = true;
    }
  });
  cuon.addEventListener('scroll', xin_ve, { passive: true });
  cua_so.addEventListener('pointerover', (e) => {
    const v = vo_hang.find((x) => x.el.contains(e.target));
    if (v === v_tro) return;
    const cu = v_tro;
    v_tro = v ?? null;
    if (cu) xet_cum(cu);
    hen_tro();
  });
  cuon.addEventListener('pointerleave', () => {
    const cu = v_tro;
    v_tro = null;
    hen_tro.huy();
    if (cu) xet_cum(cu);
  });
  cua_so.addEventListener('click', (e) => {
    const phan = e.target.closest?.('.cum-phan');
    const v = phan && vo_hang.find((x) => x.el.contains(phan));
    if (v) mo_phan(v, phan);
  });
  new ResizeObserver((ds) => {
    cao_nhin = ds.at(-1).contentRect.height;
    dat_bo_cuc(ds.at(-1).contentRect.width);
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
    if (xem.loc !== null) {
      ve_lai_bang();
    } else {
      phien_loc += 1;
      ve_cua_so();
    }
  });
  khoi_dong_dang_unicode(() => {
    phien_loc += 1;
    xin_ve();
  });
}
