// Warns at once, under the field, where a text the user types can only give names the file system
// refuses: the fixed text of the template, a replacement text, the custom extension, and a date format
// that puts "/" into names. The characters are the program's own list for the platform it runs on.
import { tao } from './dom.js';
import { dang_ky_ve, tra_cuu } from './ung_dung.js';

// The fields that end up inside new names; a select is judged by its chosen value.
const O_CAN_KIEM = [
  '[data-khoa^="mau:"][data-khoa$=":gia-tri"]',
  '[data-khoa^="mau:"][data-khoa$=":dinh-dang"]',
  '[data-khoa^="quy-tac:"][data-khoa$=":thay_bang"]',
  '[data-khoa="dd:tuy-chinh"]',
].join(',');

let ky_tu_cam = ['/']; // until the program says which; "/" is refused everywhere
let so_canh_bao = 0;
const canh_bao_cua = new WeakMap(); // field -> its warning element

function ky_tu_sai(gia_tri) {
  return ky_tu_cam.filter((c) => gia_tri.includes(c));
}

function kiem_tra_o(o) {
  const sai = ky_tu_sai(String(o.value ?? ''));
  let canh_bao = canh_bao_cua.get(o);
  if (!sai.length) {
    if (canh_bao) {
      canh_bao.remove();
      canh_bao_cua.delete(o);
      o.removeAttribute('aria-invalid');
      o.removeAttribute('aria-describedby');
    }
    return;
  }
  const chu =
    o.tagName === 'SELECT'
      ? `Định dạng này đưa ký tự ${sai.join(' ')} vào tên file — hệ thống không cho phép, file sẽ không đổi được tên.`
      : `Tên file không được chứa ký tự ${sai.join(' ')} — file sẽ không đổi được tên.`;
  if (!canh_bao || !canh_bao.isConnected) {
    canh_bao = tao('div', { lop: 'canh-bao-ten', thuoc_tinh: { id: `canh-bao-ten-${++so_canh_bao}`, role: 'alert' } });
    o.insertAdjacentElement('afterend', canh_bao);
    canh_bao_cua.set(o, canh_bao);
  }
  if (canh_bao.textContent !== chu) canh_bao.textContent = chu;
  o.setAttribute('aria-invalid', 'true');
  o.setAttribute('aria-describedby', canh_bao.id);
}

function kiem_tra_tat_ca() {
  for (const o of document.querySelectorAll(O_CAN_KIEM)) kiem_tra_o(o);
}

function khi_go(e) {
  if (e.target instanceof Element && e.target.matches(O_CAN_KIEM)) kiem_tra_o(e.target);
}

export function khoi_dong_canh_bao_ten() {
  document.addEventListener('input', khi_go, true);
  document.addEventListener('change', khi_go, true);
  let da_hoi = false;
  // After every snapshot the editors have drawn their fields anew; the list is asked for once.
  dang_ky_ve(() => {
    kiem_tra_tat_ca();
    if (da_hoi) return;
    da_hoi = true;
    tra_cuu('lay_ky_tu_cam').then((tra_loi) => {
      if (Array.isArray(tra_loi?.ky_tu_cam)) ky_tu_cam = tra_loi.ky_tu_cam.map(String);
      kiem_tra_tat_ca();
    });
  });
}
