// A rule made from what the user sees: each part of the main sample, of a preview row or of the list of
// parts no rule covers is a control (click, Enter or Space) that offers keep / replace by… / delete for that
// exact text, says how many files the choice changes (the program runs the scan with the rule in place and
// keeps nothing) and then adds, or edits, the exact rule for that text, placed before the derived patterns.
import { tao, lay, hen_gio } from './dom.js';
import { nhap, sua } from './ban_nhap.js';
import { goi } from './ung_dung.js';

const HANH_DONG = [
  { value: 'giu', label: 'Giữ nguyên' },
  { value: 'thay', label: 'Thay bằng…' },
  { value: 'xoa', label: 'Xóa bỏ' },
];

let mo = null; // {khung, chip, noi_dung, o_thay, dem, lan, tra_ve, go_bo}

// The rule list with `noi_dung` decided by an exact rule: the one already there is changed, or a new one
// goes in before the first pattern rule, where the user looks for it and where it wins any tie.
export function quy_tac_voi_cum(quy_tac, noi_dung, hanh_dong, thay_bang) {
  const kq = structuredClone(quy_tac);
  const co = kq.find((q) => (q.kieu_khop ?? 'chinh_xac') === 'chinh_xac' && String(q.gia_tri ?? '').trim() === noi_dung);
  if (co) {
    co.hanh_dong = hanh_dong;
    co.thay_bang = hanh_dong === 'thay' ? thay_bang : (co.thay_bang ?? '');
    return kq;
  }
  const moi = { kieu_khop: 'chinh_xac', gia_tri: noi_dung, vi_du: noi_dung, hanh_dong, thay_bang, uu_tien: 10 };
  const vi_tri = kq.findIndex((q) => q.kieu_khop === 'regex');
  kq.splice(vi_tri < 0 ? kq.length : vi_tri, 0, moi);
  return kq;
}

function lua_chon() {
  return {
    hanh_dong: mo.khung.querySelector('input[name="hanh-dong-cum"]:checked')?.value ?? 'giu',
    thay_bang: mo.o_thay.value.trim(),
  };
}

// Asks the program how many files the choice changes; an answer overtaken by a newer choice is dropped.
async function dem_file() {
  if (!mo) return;
  const lan = ++mo.lan;
  const { hanh_dong, thay_bang } = lua_chon();
  const phien = mo;
  phien.dem.textContent = 'Đang đếm…';
  try {
    const { tra_loi } = await goi('thu_quy_tac', quy_tac_voi_cum(nhap.quy_tac, phien.noi_dung, hanh_dong, thay_bang));
    if (mo !== phien || lan !== phien.lan) return;
    phien.dem.textContent =
      tra_loi?.ok === true
        ? tra_loi.so_file_doi
          ? `Sẽ đổi tên mới của ${tra_loi.so_file_doi} file.`
          : 'Không file nào thay đổi.'
        : String(tra_loi?.error ?? '');
  } catch {
    if (mo === phien) phien.dem.textContent = '';
  }
}
const dem_sau = hen_gio(dem_file, 250);

// The control whose choice is open, if any: a preview row keeps showing its parts while one of them has it.
export function chip_dang_mo() {
  return mo?.chip ?? null;
}

export function dong_chon_cum({ tra_tieu_diem = true } = {}) {
  if (!mo) return;
  const { khung, chip, tra_ve, go_bo } = mo;
  mo = null;
  dem_sau.huy();
  go_bo();
  khung.remove();
  if (!tra_tieu_diem) return;
  // A part drawn afresh meanwhile (a preview row is) is gone: its owner says where the focus goes.
  if (chip.isConnected) chip.focus();
  else tra_ve?.();
}

// A choice that floats over the preview stands under its part, inside the window; a scroll of the list
// or a press outside it closes it, as the list no longer shows its part where it points.
function dat_noi(khung, chip, vung) {
  khung.classList.add('chon-cum-noi');
  vung.append(khung);
  const o = chip.getBoundingClientRect();
  const rong = khung.offsetWidth;
  const cao = khung.offsetHeight;
  const tren = o.bottom + cao + 4 <= window.innerHeight ? o.bottom + 2 : Math.max(0, o.top - cao - 2);
  khung.style.left = `${Math.max(0, Math.min(o.left, window.innerWidth - rong - 4))}px`;
  khung.style.top = `${tren}px`;
  const ngoai = (e) => {
    if (!khung.contains(e.target) && e.target !== chip) dong_chon_cum({ tra_tieu_diem: false });
  };
  const cuon = () => dong_chon_cum({ tra_tieu_diem: false });
  document.addEventListener('pointerdown', ngoai, true);
  const cuon_bang = lay('cuon-bang');
  cuon_bang?.addEventListener('scroll', cuon, { passive: true });
  return () => {
    document.removeEventListener('pointerdown', ngoai, true);
    cuon_bang?.removeEventListener('scroll', cuon);
  };
}

function ap_dung() {
  const { hanh_dong, thay_bang } = lua_chon();
  if (hanh_dong === 'thay' && !thay_bang) {
    mo.o_thay.classList.add('is-invalid');
    mo.o_thay.focus();
    return;
  }
  const noi_dung = mo.noi_dung;
  dong_chon_cum();
  sua((n) => (n.quy_tac = quy_tac_voi_cum(n.quy_tac, noi_dung, hanh_dong, thay_bang)), { ngay: true });
}

// `chip`: the control chosen; the choice opens after `sau` (the main sample by default) or, with `noi`, floats
// under the chip inside that element; `tra_ve()` gives the focus back when the chip is gone at close.
export function mo_chon_cum(
  chip,
  noi_dung,
  hanh_dong_hien_tai,
  thay_bang_hien_tai,
  { sau = lay('khoi-mau-chinh'), noi = null, tra_ve = null } = {},
) {
  dong_chon_cum({ tra_tieu_diem: false });
  const o_thay = tao('input', {
    lop: 'form-control form-control-sm',
    thuoc_tinh: { type: 'text', 'aria-label': `Thay “${noi_dung}” bằng`, placeholder: 'Nhập nội dung…' },
  });
  o_thay.value = hanh_dong_hien_tai === 'thay' ? String(thay_bang_hien_tai ?? '') : '';
  const lua = HANH_DONG.map((o, i) =>
    tao('div', { lop: 'form-check' }, [
      tao('input', {
        lop: 'form-check-input',
        thuoc_tinh: {
          type: 'radio',
          name: 'hanh-dong-cum',
          id: `hanh-dong-cum-${i}`,
          value: o.value,
          checked: o.value === (hanh_dong_hien_tai ?? 'giu'),
        },
      }),
      tao('label', { lop: 'form-check-label', chu: o.label, thuoc_tinh: { for: `hanh-dong-cum-${i}` } }),
    ]),
  );
  const dem = tao('div', { lop: 'small text-body-secondary dem-chon-cum', thuoc_tinh: { 'aria-live': 'polite' } });
  const khung = tao(
    'div',
    {
      lop: 'chon-cum shadow border rounded p-2 bg-body',
      thuoc_tinh: { role: 'dialog', 'aria-label': `Quy tắc cho cụm “${noi_dung}”` },
    },
    [
      tao('div', { lop: 'fw-semibold small mb-1' }, ['Cụm “', tao('span', { lop: 'chu-chon-cum', chu: noi_dung }), '”']),
      ...lua,
      o_thay,
      dem,
      tao('div', { lop: 'd-flex gap-2 mt-2' }, [
        tao('button', { lop: 'btn btn-sm btn-primary', chu: 'Áp dụng', thuoc_tinh: { type: 'button' }, khi: { click: ap_dung } }),
        tao('button', {
          lop: 'btn btn-sm btn-outline-secondary',
          chu: 'Hủy',
          thuoc_tinh: { type: 'button' },
          khi: { click: () => dong_chon_cum() },
        }),
      ]),
    ],
  );
  mo = { khung, chip, noi_dung, o_thay, dem, lan: 0, tra_ve, go_bo: () => {} };
  const cap_nhat = () => {
    if (mo?.khung !== khung) return; // a change the closing itself set off (the text box losing focus)
    o_thay.disabled = lua_chon().hanh_dong !== 'thay';
    o_thay.classList.remove('is-invalid');
    dem_sau();
  };
  khung.addEventListener('change', cap_nhat);
  o_thay.addEventListener('input', cap_nhat);
  khung.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      // The choice only: not the structure view it may stand in.
      e.preventDefault();
      e.stopPropagation();
      dong_chon_cum();
    } else if (e.key === 'Enter' && e.target.tagName === 'INPUT') {
      e.preventDefault();
      ap_dung();
    }
  });
  if (noi) mo.go_bo = dat_noi(khung, chip, noi);
  else sau.after(khung);
  o_thay.disabled = lua_chon().hanh_dong !== 'thay';
  khung.querySelector('input[name="hanh-dong-cum"]:checked')?.focus();
  dem_file();
}

export function khoi_dong_chon_cum() {
  const vung = lay('khoi-mau-chinh');
  const chon = (e) => {
    const chip = e.target.closest?.('.chip-cum[data-cum]');
    if (!chip || !vung.contains(chip)) return false;
    mo_chon_cum(chip, chip.dataset.cum, chip.dataset.hanhDong, chip.dataset.thayBang);
    return true;
  };
  vung.addEventListener('click', chon);
  vung.addEventListener('keydown', (e) => {
    if ((e.key === 'Enter' || e.key === ' ') && chon(e)) e.preventDefault();
  });
}
