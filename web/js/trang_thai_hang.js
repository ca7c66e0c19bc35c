// How each row status looks: its colour, its icon and what it means for the user. One table, read by
// the preview rows and the status filter alike.
export const TRANG_THAI = [
  { ma: 'OK', mau: 'success', icon: 'bi-check-circle-fill', y_nghia: 'Sẽ đổi sang tên mới' },
  {
    ma: 'TRÙNG',
    mau: 'warning',
    icon: 'bi-exclamation-triangle-fill',
    y_nghia: 'Sẽ đổi; tên mới bị trùng nên được thêm số',
  },
  {
    ma: 'CHỜ',
    mau: 'info',
    icon: 'bi-hourglass-split',
    y_nghia: 'Đang chờ: thiếu nội dung thay thế hoặc chưa có quy tắc',
  },
  { ma: 'BỎ QUA', mau: 'secondary', icon: 'bi-skip-forward-fill', y_nghia: 'Bỏ qua: tên không đổi hoặc tên mới rỗng' },
];

// A ready row that the check of the plan foretells the rename will leave: its one status on the page, in
// place of "OK" or "TRÙNG", with the reason beside it.
export const SE_LOI = {
  ma: 'SẼ LỖI',
  mau: 'danger',
  icon: 'bi-x-octagon-fill',
  y_nghia: 'Sẽ không đổi được tên — lý do ở nút bên cạnh; file giữ nguyên tên cũ',
};

const THEO_MA = new Map(TRANG_THAI.map((t) => [t.ma, t]));

export function kieu_trang_thai(ma) {
  return THEO_MA.get(ma) ?? { ma, mau: 'secondary', icon: 'bi-question-circle', y_nghia: ma };
}
