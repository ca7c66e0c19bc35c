// The extension change: switched on or off, a target picked from the program's suggestions or typed by
// the user (custom mode). It renames only; the note says so. A typed target goes out after a pause,
// a switch or a pick at once, always through cap_nhat_doi_duoi.
import { tao, lay, dat_gia_tri, hen_gio, ve_giu_tieu_diem } from './dom.js';
import { CHO_GUI_MS } from './ban_nhap.js';
import { bao_loi_goi, dang_ky_ban_nhap, dang_ky_ve, danh_dau_sua, goi_ban_nhap, xu_ly_tra_loi } from './ung_dung.js';

const TUY_CHINH = '__tuy_chinh';

let dd = { bat: false, sang: 'docx', tuy_chinh: false };
let dk = null; // the controls, built once the options are known

async function gui() {
  try {
    const { tra_loi, phien, bo_qua } = await goi_ban_nhap('cap_nhat_doi_duoi', { ...dd });
    if (!bo_qua) await xu_ly_tra_loi(tra_loi, phien);
  } catch (e) {
    bao_loi_goi(e);
  }
}

const gui_sau = hen_gio(gui, CHO_GUI_MS);
dang_ky_ban_nhap({
  dang_cho: () => gui_sau.dang_cho(),
  day: async () => {
    gui_sau.huy();
    await gui();
  },
});

function sua(thay_doi, ngay = true) {
  thay_doi(dd);
  danh_dau_sua();
  cap_nhat();
  if (ngay) {
    gui_sau.huy();
    gui();
  } else {
    gui_sau();
  }
}

function tao_dieu_khien(snap) {
  const bat = tao('input', {
    lop: 'form-check-input',
    thuoc_tinh: { type: 'checkbox', role: 'switch', id: 'bat-doi-duoi', 'data-khoa': 'dd:bat' },
  });
  const chon = tao(
    'select',
    { lop: 'form-select form-select-sm w-auto', thuoc_tinh: { id: 'chon-duoi-moi', 'data-khoa': 'dd:sang' } },
    [
      ...(snap.doi_duoi_options ?? []).map((o) =>
        tao('option', { chu: `.${o.label}`, thuoc_tinh: { value: o.value } }),
      ),
      tao('option', { chu: 'Tùy chỉnh…', thuoc_tinh: { value: TUY_CHINH } }),
    ],
  );
  const o_tuy_chinh = tao('input', {
    lop: 'form-control form-control-sm o-duoi-tuy-chinh',
    thuoc_tinh: {
      type: 'text',
      spellcheck: 'false',
      placeholder: 'VD: tar.gz',
      'aria-label': 'Đuôi mới tự nhập',
      'data-khoa': 'dd:tuy-chinh',
    },
  });
  bat.addEventListener('change', () => sua((d) => (d.bat = bat.checked)));
  chon.addEventListener('change', () =>
    sua((d) => {
      if (chon.value === TUY_CHINH) {
        d.tuy_chinh = true;
        d.sang = o_tuy_chinh.value;
      } else {
        d.tuy_chinh = false;
        d.sang = chon.value;
      }
    }),
  );
  o_tuy_chinh.addEventListener('input', () => sua((d) => (d.sang = o_tuy_chinh.value), false));
  o_tuy_chinh.addEventListener('blur', () => queueMicrotask(() => dat_gia_tri(o_tuy_chinh, dd.sang)));

  const khung = tao('div', {}, [
    tao('div', { lop: 'tieu-de-muc', chu: 'Đổi đuôi file' }),
    tao('div', { lop: 'd-flex align-items-center flex-wrap gap-2' }, [
      tao('div', { lop: 'form-check form-switch mb-0' }, [
        bat,
        tao('label', { lop: 'form-check-label', chu: 'Đổi đuôi thành', thuoc_tinh: { for: 'bat-doi-duoi' } }),
      ]),
      tao('label', { lop: 'visually-hidden', chu: 'Đuôi mới', thuoc_tinh: { for: 'chon-duoi-moi' } }),
      chon,
      o_tuy_chinh,
    ]),
    tao('div', {
      lop: 'small text-body-secondary mt-1',
      chu: 'Chỉ đổi phần đuôi trong tên file, không chuyển đổi nội dung file.',
    }),
  ]);
  return { khung, bat, chon, o_tuy_chinh, chu_ky: JSON.stringify(snap.doi_duoi_options) };
}

function cap_nhat() {
  if (!dk) return;
  dk.bat.checked = Boolean(dd.bat);
  const gia_tri = dd.tuy_chinh ? TUY_CHINH : String(dd.sang ?? '');
  if (![...dk.chon.options].some((o) => o.value === gia_tri)) {
    dk.chon.insertBefore(
      tao('option', { chu: `.${gia_tri.toUpperCase()}`, thuoc_tinh: { value: gia_tri } }),
      dk.chon.lastElementChild,
    );
  }
  dk.chon.value = gia_tri;
  dk.chon.disabled = !dd.bat;
  dk.o_tuy_chinh.hidden = !dd.tuy_chinh;
  dk.o_tuy_chinh.disabled = !dd.bat;
  if (dd.tuy_chinh) dat_gia_tri(dk.o_tuy_chinh, dd.sang);
}

function ve_doi_duoi(snap, { sua_moi_hon }) {
  if (!sua_moi_hon) dd = { bat: false, sang: 'docx', tuy_chinh: false, ...(snap.doi_duoi ?? {}) };
  const vung = lay('khoi-doi-duoi');
  if (!dk || dk.chu_ky !== JSON.stringify(snap.doi_duoi_options)) {
    ve_giu_tieu_diem(vung, () => {
      dk = tao_dieu_khien(snap);
      vung.replaceChildren(dk.khung);
    });
  }
  cap_nhat();
}

export function khoi_dong_doi_duoi() {
  dang_ky_ve(ve_doi_duoi);
}
