// Small DOM builders for the page. Text only ever enters through textContent or attributes, so a file
// name such as "<img onerror=…>.pdf" stays a name; nothing here parses HTML.

// tao('button', {lop: 'btn', chu: 'OK', thuoc_tinh: {type: 'button'}, khi: {click: f}}, [con...])
export function tao(the, tuy_chon = {}, con = []) {
  const el = document.createElement(the);
  if (tuy_chon.lop) el.className = tuy_chon.lop;
  if (tuy_chon.chu !== undefined && tuy_chon.chu !== null) el.textContent = String(tuy_chon.chu);
  for (const [ten, gia_tri] of Object.entries(tuy_chon.thuoc_tinh ?? {})) {
    if (gia_tri === false || gia_tri === null || gia_tri === undefined) continue;
    el.setAttribute(ten, gia_tri === true ? '' : String(gia_tri));
  }
  for (const [su_kien, ham] of Object.entries(tuy_chon.khi ?? {})) el.addEventListener(su_kien, ham);
  for (const c of con) {
    if (c === null || c === undefined || c === false) continue;
    el.append(typeof c === 'string' ? document.createTextNode(c) : c);
  }
  return el;
}

// An icon of the Bootstrap Icons font; decorative, so hidden from screen readers.
export function bieu_tuong(lop_icon, lop_them = '') {
  return tao('i', { lop: `bi ${lop_icon} ${lop_them}`.trim(), thuoc_tinh: { 'aria-hidden': 'true' } });
}

export function lay(id) {
  return document.getElementById(id);
}

// Re-renders a region and gives the focus back to the control that had it, found by its data-khoa.
// Without this, a keyboard user who toggles a type would land on <body> after every answer.
export function ve_giu_tieu_diem(vung, ve) {
  const dang_chon = document.activeElement;
  const khoa = vung.contains(dang_chon) ? dang_chon.dataset.khoa : undefined;
  ve();
  if (khoa === undefined) return;
  const moi = [...vung.querySelectorAll('[data-khoa]')].find((el) => el.dataset.khoa === khoa);
  if (moi && !moi.disabled) moi.focus({ preventScroll: true });
}

// Sets an input's value from the program unless the user is typing in it: the program trims and
// clamps some values, and rewriting under the caret would eat a trailing space or a digit.
export function dat_gia_tri(input, gia_tri) {
  const chu = gia_tri === undefined || gia_tri === null ? '' : String(gia_tri);
  if (input === document.activeElement) return;
  if (input.value !== chu) input.value = chu;
}

// Writes that leave the DOM alone when the value is already there: a snapshot re-renders every pane, and
// most of what it shows has not changed; an unchanged write would still restyle and be reported.
export function dat_chu(el, chu) {
  if (el.textContent !== chu) el.textContent = chu;
}

export function dat_thuoc_tinh(el, ten, gia_tri) {
  if (el.getAttribute(ten) !== gia_tri) el.setAttribute(ten, gia_tri);
}

// Whether two lists hold the same items: the same array (a snapshot hands back the very array of a list
// that did not change) or equal items in the same order, compared without copying.
export function cung_mang(a, b) {
  if (a === b) return true;
  if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// Remembers what a pane was last drawn from: `doi(nho, lon)` says whether the small inputs `nho` (compared
// by their JSON text) or the big lists `lon` (by cung_mang) differ from the last call's, and keeps them.
export function bo_nho_dau_vao() {
  let nho_truoc = null;
  let lon_truoc = null;
  return (nho, lon = []) => {
    const khoa = JSON.stringify(nho);
    const giong =
      lon_truoc !== null &&
      khoa === nho_truoc &&
      lon.length === lon_truoc.length &&
      lon.every((x, i) => cung_mang(x, lon_truoc[i]));
    nho_truoc = khoa;
    lon_truoc = lon;
    return !giong;
  };
}

export function hen_gio(ham, cho_ms) {
  let hen = null;
  const goi = (...doi_so) => {
    clearTimeout(hen);
    hen = setTimeout(() => {
      hen = null;
      ham(...doi_so);
    }, cho_ms);
  };
  goi.huy = () => {
    clearTimeout(hen);
    hen = null;
  };
  goi.dang_cho = () => hen !== null;
  return goi;
}
