// Operations that learn the rules afresh from the samples (another folder, other types, other samples,
// "Quét tự động") replace every rule, edited ones included. Before such an operation throws edits away,
// the page asks, naming how many edited rules would be replaced; cancelling leaves everything as it was.
import { lay } from './dom.js';
import { bao_loi_goi, day_ban_nhap, goi, lenh, ui } from './ung_dung.js';

// What the user is about to do, as the question names it.
const VIEC = {
  chon_thu_muc: 'Chọn thư mục khác',
  mo_thu_muc: 'Mở thư mục khác',
  dat_loai_file: 'Đổi loại file',
  quet_tu_dong: 'Quét tự động',
  chon_file_mau: 'Chọn file mẫu',
  them_file_mau: 'Thêm file mẫu',
  xoa_file_mau: 'Bỏ file mẫu',
  xoa_tat_ca_file_mau: 'Bỏ tất cả file mẫu',
  mo_bo_quy_tac: 'Mở bộ quy tắc',
};
// Operations that replace the rules by others than those learned from samples.
const THAY_BANG_BO = new Set(['mo_bo_quy_tac']);

let tra_loi_hop = null; // resolves the question that is open

function hoi(ten, so_da_sua) {
  const bo = THAY_BANG_BO.has(ten);
  lay('noi-dung-tao-lai').textContent = bo
    ? `${VIEC[ten]} sẽ thay các quy tắc hiện tại: ${so_da_sua} quy tắc bạn đã sửa sẽ bị thay thế.`
    : `${VIEC[ten] ?? 'Thao tác này'} sẽ học lại quy tắc từ file mẫu: ${so_da_sua} quy tắc bạn đã sửa sẽ bị thay thế.`;
  lay('nut-dong-y-tao-lai').textContent = bo ? VIEC[ten] : 'Học lại quy tắc';
  return new Promise((resolve) => {
    tra_loi_hop = resolve;
    bootstrap.Modal.getOrCreateInstance(lay('hop-tao-lai')).show();
  });
}

function dong_hop(dong_y) {
  const resolve = tra_loi_hop;
  tra_loi_hop = null;
  resolve?.(dong_y);
}

// `lenh` for an operation that derives the rules afresh. The edits still waiting in a pause go to the
// program first, so that its count includes them.
export async function lenh_tao_lai(ten, ...doi_so) {
  if (!(await hoi_truoc_tao_lai(ten))) return null;
  return lenh(ten, ...doi_so);
}

// The question alone: true when the operation may go ahead (nothing edited, or the user agreed).
export async function hoi_truoc_tao_lai(ten) {
  try {
    await day_ban_nhap();
    if (ui.snap?.co_quy_tac) {
      const { tra_loi } = await goi('dem_quy_tac_da_sua');
      const so_da_sua = Number(tra_loi?.so_quy_tac_da_sua ?? 0);
      if (so_da_sua > 0 && !(await hoi(ten, so_da_sua))) return false;
    }
    return true;
  } catch (e) {
    bao_loi_goi(e);
    return false;
  }
}

export function khoi_dong_tao_lai_quy_tac() {
  const hop = lay('hop-tao-lai');
  lay('nut-dong-y-tao-lai').addEventListener('click', () => {
    dong_hop(true);
    bootstrap.Modal.getOrCreateInstance(hop).hide();
  });
  // Closed any other way (Hủy, Esc, the cross, a click beside it): nothing happens.
  hop.addEventListener('hidden.bs.modal', () => dong_hop(false));
  // The safe answer has the focus, so that Enter does not throw the edits away by accident.
  hop.addEventListener('shown.bs.modal', () => lay('nut-huy-tao-lai').focus());
}
