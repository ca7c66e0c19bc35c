// The name options beside the template: how the neighbours of a deleted part join, the order files are
// numbered in, and where the date in the name comes from. The program keeps the options (they are not in
// the snapshot): the page reads them back before each change, so an edit made elsewhere is never undone.
import { tao, lay } from './dom.js';
import { bao_loi } from './thong_bao.js';
import { bao_loi_goi, day_ban_nhap, dang_ky_ve, goi, xu_ly_tra_loi } from './ung_dung.js';

const CHON = [
  {
    khoa: 'noi_khi_xoa',
    nhan: 'Khi xóa một cụm',
    lua_chon: [
      { value: 'lien', label: 'Nối liền hai cụm bên cạnh (105-QĐ-UBND → 105UBND)' },
      { value: 'giu_phan_cach', label: 'Giữ dấu nối giữa hai cụm (105-QĐ-UBND → 105-UBND)' },
    ],
  },
  {
    khoa: 'thu_tu_danh_so',
    nhan: 'Đánh số thứ tự theo',
    lua_chon: [
      { value: 'ten', label: 'Thứ tự tên trong danh sách' },
      { value: 'so_trong_ten', label: 'Số trong tên (CV-11 trước CV-103)' },
      { value: 'ngay_sua', label: 'Ngày sửa file (cũ trước)' },
    ],
  },
  {
    khoa: 'nguon_ngay',
    nhan: 'Ngày ghép vào tên',
    lua_chon: [
      { value: 'hom_nay', label: 'Ngày hôm nay' },
      { value: 'ngay_sua', label: 'Ngày sửa của từng file' },
    ],
  },
];

let tuy_chon = null; // the options last read from the program
let dang_gui = 0; // changes on their way: the controls keep showing the user's choice meanwhile
const nguoi_nghe = [];

// Called with the options each time they are read back.
export function theo_doi_tuy_chon(ham) {
  nguoi_nghe.push(ham);
  if (tuy_chon) ham(tuy_chon);
}

export async function doc_tuy_chon() {
  const { tra_loi } = await goi('lay_tuy_chon_ten');
  if (tra_loi?.ok === true && tra_loi.tuy_chon) {
    tuy_chon = tra_loi.tuy_chon;
    for (const ham of nguoi_nghe) ham(tuy_chon);
  }
  return tuy_chon;
}

// Applies `thay_doi` to the options as the program holds them now and sends the result; the notes of the
// answer (a layout that could not be used) are shown. True when the program took them.
export async function doi_tuy_chon(thay_doi) {
  let xong = false;
  dang_gui += 1;
  try {
    await day_ban_nhap();
    const hien_tai = structuredClone((await doc_tuy_chon()) ?? {});
    thay_doi(hien_tai);
    const { tra_loi, phien } = await goi('cap_nhat_tuy_chon_ten', hien_tai);
    xong = await xu_ly_tra_loi(tra_loi, phien);
    if (Array.isArray(tra_loi?.ghi_chu) && tra_loi.ghi_chu.length) bao_loi(tra_loi.ghi_chu.join('\n'));
  } catch (e) {
    bao_loi_goi(e);
  } finally {
    dang_gui -= 1;
  }
  await doc_tuy_chon().catch(() => {});
  return xong;
}

function ve_khung() {
  const vung = lay('khoi-tuy-chon-ten');
  if (!vung || vung.childElementCount) return;
  const dong = CHON.map((c) => {
    const id = `tuy-chon-${c.khoa.replaceAll('_', '-')}`;
    const select = tao(
      'select',
      { lop: 'form-select form-select-sm', thuoc_tinh: { id, 'data-khoa': `tuy-chon:${c.khoa}` } },
      c.lua_chon.map((o) => tao('option', { chu: o.label, thuoc_tinh: { value: o.value } })),
    );
    select.addEventListener('change', () => {
      const gia_tri = select.value; // read now: reading the options back redraws the select
      doi_tuy_chon((t) => (t[c.khoa] = gia_tri));
    });
    theo_doi_tuy_chon((t) => {
      if (!dang_gui && select.value !== t[c.khoa]) select.value = t[c.khoa];
    });
    return tao('div', { lop: 'dong-tuy-chon-ten' }, [
      tao('label', { lop: 'small text-body-secondary', chu: c.nhan, thuoc_tinh: { for: id } }),
      select,
    ]);
  });
  vung.replaceChildren(tao('div', { lop: 'fw-semibold small mb-1', chu: 'Tùy chọn tên' }), ...dong);
}

export function khoi_dong_tuy_chon_ten() {
  let da_doc = false;
  dang_ky_ve(() => {
    ve_khung();
    if (da_doc) return;
    da_doc = true;
    doc_tuy_chon().catch(() => {});
  });
}
