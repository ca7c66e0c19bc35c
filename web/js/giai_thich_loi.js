// What a rename line's system error means for the user, and what to do: the line keeps the system's own
// words ("a.pdf: [WinError 32] …"), and the page says in Vietnamese, once per cause, how many files it
// hit. Causes are recognised by the error's code, never by its (localised) text.
const NGUYEN_NHAN = [
  {
    ma: 'dang_mo',
    win: [32, 33],
    posix: [16, 26], // EBUSY, ETXTBSY
    chu: 'File đang mở trong chương trình khác (Word, Excel, trình xem PDF…). Đóng file đó rồi đổi tên lại.',
  },
  {
    ma: 'khong_quyen',
    win: [5],
    posix: [1, 13], // EPERM, EACCES
    chu: 'Không có quyền đổi tên file ở thư mục này. Nhờ người quản trị máy cấp quyền, hoặc chép thư mục sang nơi bạn có quyền.',
  },
  {
    ma: 'chi_doc',
    win: [19],
    posix: [30], // EROFS
    chu: 'Ổ đĩa chỉ cho đọc (USB khóa ghi, đĩa CD, thư mục chia sẻ chỉ đọc). Mở khóa ghi hoặc chép file sang ổ khác.',
  },
  {
    ma: 'mat_file',
    win: [2, 3],
    posix: [2], // ENOENT
    chu: 'File không còn ở đó: đã bị xóa, chuyển đi hoặc đổi tên ở nơi khác. Bấm “Quét lại” để xem thư mục hiện tại.',
  },
  {
    ma: 'ten_dai',
    win: [206],
    posix: [36], // ENAMETOOLONG
    chu: 'Tên mới quá dài. Rút ngắn chữ cố định hoặc bỏ bớt cụm trong quy tắc.',
  },
  {
    ma: 'day_dia',
    win: [39, 112],
    posix: [28, 122], // ENOSPC, EDQUOT
    chu: 'Ổ đĩa đã đầy. Giải phóng bớt chỗ trống rồi thử lại.',
  },
];

const MA_LOI = /\[(WinError|Errno) (\d+)\]/;

// The cause of one line, or undefined when it carries no system error or one of another kind.
export function nguyen_nhan_dong(dong) {
  const m = MA_LOI.exec(String(dong));
  if (!m) return undefined;
  const so = Number(m[2]);
  return NGUYEN_NHAN.find((n) => (m[1] === 'WinError' ? n.win : n.posix).includes(so));
}

// [{so, chu}] for the lines, one per cause met, in the table's order.
export function giai_thich_cac_dong(dong) {
  const dem = new Map();
  for (const d of dong) {
    const n = nguyen_nhan_dong(d);
    if (n) dem.set(n, (dem.get(n) ?? 0) + 1);
  }
  return NGUYEN_NHAN.filter((n) => dem.has(n)).map((n) => ({ so: dem.get(n), chu: n.chu }));
}
