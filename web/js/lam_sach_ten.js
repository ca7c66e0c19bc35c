// The clean-up of new names beside the template: diacritics, tone placement, Unicode form, letter case,
// white space. The program keeps the options (lay_tuy_chon_ten / cap_nhat_tuy_chon_ten); a change is
// sent whole at once, and its answer re-renders the page, so the template's example shows the final name.
import { tao, lay } from './dom.js';
import { dang_ky_ve, goi, lenh, bao_loi_goi } from './ung_dung.js';

const CO = [
  { khoa: 'bo_dau', nhan: 'Bỏ dấu tiếng Việt (Quyết định → Quyet dinh)' },
  { khoa: 'chuan_hoa_unicode', nhan: 'Viết chữ dựng sẵn (chuẩn hóa Unicode)' },
];

const CHON = [
  {
    khoa: 'dau_thanh',
    nhan: 'Vị trí dấu thanh',
    cac: [
      ['giu', 'Giữ như tên gốc'],
      ['cu', 'Kiểu cũ: hòa, thủy, khỏe'],
      ['moi', 'Kiểu mới: hoà, thuỷ, khoẻ'],
    ],
  },
  {
    khoa: 'chu',
    nhan: 'Chữ hoa, thường',
    cac: [
      ['giu', 'Giữ như tên gốc'],
      ['hoa', 'CHỮ HOA'],
      ['thuong', 'chữ thường'],
      ['hoa_dau_tu', 'Hoa Đầu Mỗi Từ'],
    ],
  },
  {
    khoa: 'khoang_trang',
    nhan: 'Khoảng trắng',
    cac: [
      ['giu', 'Giữ nguyên'],
      ['_', 'Thay bằng _'],
      ['-', 'Thay bằng -'],
      ['', 'Bỏ hết'],
    ],
  },
];

let tuy_chon = null; // the options as the program last gave them, with the user's changes since
let dieu_khien = null; // {cap_nhat()} once drawn
let so_gui = 0; // changes sent and not yet answered

// The program's record, read again once every change sent has been answered: a read between two quick
// changes would show the first one's state and undo the second on screen.
async function tai_tuy_chon() {
  try {
    const { tra_loi } = await goi('lay_tuy_chon_ten');
    if (so_gui === 0 && tra_loi?.ok === true && tra_loi.tuy_chon && typeof tra_loi.tuy_chon === 'object')
      tuy_chon = tra_loi.tuy_chon;
  } catch (e) {
    bao_loi_goi(e);
  }
  dieu_khien?.cap_nhat();
}

// The whole record goes back with the one key changed: options that other editors set travel along, and
// a change made before the last one was answered builds on it.
async function dat(khoa, gia_tri) {
  if (!tuy_chon) return;
  tuy_chon = { ...tuy_chon, [khoa]: gia_tri };
  so_gui += 1;
  try {
    await lenh('cap_nhat_tuy_chon_ten', tuy_chon);
  } finally {
    so_gui -= 1;
  }
  if (so_gui === 0) await tai_tuy_chon();
}

function ve_khung() {
  const o_co = CO.map(({ khoa, nhan }) => {
    const id = `lam-sach-${khoa}`;
    const input = tao('input', {
      lop: 'form-check-input',
      thuoc_tinh: { type: 'checkbox', role: 'switch', id, 'data-khoa': `lam-sach:${khoa}` },
    });
    input.addEventListener('change', () => dat(khoa, input.checked));
    const dong = tao('div', { lop: 'form-check form-switch mb-1' }, [
      input,
      tao('label', { lop: 'form-check-label small', chu: nhan, thuoc_tinh: { for: id } }),
    ]);
    return { khoa, input, dong };
  });
  const o_chon = CHON.map(({ khoa, nhan, cac }) => {
    const id = `lam-sach-${khoa}`;
    const select = tao(
      'select',
      { lop: 'form-select form-select-sm w-auto', thuoc_tinh: { id, 'data-khoa': `lam-sach:${khoa}` } },
      cac.map(([value, label]) => tao('option', { chu: label, thuoc_tinh: { value } })),
    );
    select.addEventListener('change', () => dat(khoa, select.value));
    const dong = tao('div', { lop: 'd-flex align-items-center gap-2 mb-1' }, [
      tao('label', { lop: 'small text-nowrap', chu: nhan, thuoc_tinh: { for: id } }),
      select,
    ]);
    return { khoa, input: select, dong };
  });
  const khung = tao('fieldset', {}, [
    tao('legend', { lop: 'tieu-de-muc', chu: 'Làm sạch tên mới' }),
    ...o_co.map((o) => o.dong),
    ...o_chon.map((o) => o.dong),
  ]);
  lay('khoi-lam-sach-ten').replaceChildren(khung);
  return {
    cap_nhat() {
      khung.disabled = !tuy_chon;
      if (!tuy_chon) return;
      for (const o of o_co) o.input.checked = tuy_chon[o.khoa] === true;
      for (const o of o_chon) o.input.value = String(tuy_chon[o.khoa] ?? 'giu');
    },
  };
}

export function khoi_dong_lam_sach_ten() {
  if (!lay('khoi-lam-sach-ten')) return;
  dieu_khien = ve_khung();
  dieu_khien.cap_nhat();
  // Once, with the first snapshot: the options change only through this panel.
  let da_tai = false;
  dang_ky_ve(() => {
    if (da_tai) return;
    da_tai = true;
    tai_tuy_chon();
  });
}
