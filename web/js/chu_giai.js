// Plain words for what the page shows in codes: the legend of the row statuses (the two different "bỏ
// qua" told apart), and a name structure such as "TXT_ · NUM- · NUM-" said in words.
import { tao, bieu_tuong, lay } from './dom.js';
import { SE_LOI, TRANG_THAI } from './trang_thai_hang.js';

const LOAI_CUM = { NUM: 'số', SIG: 'chữ ký/scan', DK: 'ký hiệu đăng ký', DON: 'chữ «đơn»', TXT: 'chữ' };

// "TXT_ · NUM- · NUM" -> "chữ «_» số «-» số"; an unknown code stays as it is.
export function cau_truc_bang_chu(ma) {
  return String(ma ?? '')
    .split(' · ')
    .filter(Boolean)
    .map((phan) => {
      const m = /^([A-Z]+)(.*)$/.exec(phan);
      if (!m) return phan;
      const loai = LOAI_CUM[m[1]] ?? m[1];
      return m[2] ? `${loai} «${m[2]}»` : loai;
    })
    .join(' ');
}

const GIAI_THICH = {
  OK: 'sẽ đổi sang tên mới.',
  TRÙNG: 'sẽ đổi; tên mới trùng tên mới của file khác nên được thêm số thứ tự để phân biệt.',
  CHỜ: 'chưa đổi: quy tắc còn thiếu nội dung thay thế, hoặc chưa có quy tắc.',
  'BỎ QUA': 'không đổi: tên mới giống tên cũ hoặc rỗng. Đây là «Bỏ qua» của dòng thống kê.',
  [SE_LOI.ma]: 'đã kiểm tra trước trên thư mục: file sẽ không đổi được tên (lý do ở nút bên cạnh), giữ nguyên tên cũ.',
};

function ve_chu_giai() {
  const muc = [...TRANG_THAI, SE_LOI].map((t) =>
    tao('li', {}, [
      tao('span', { lop: `badge the-tt text-bg-${t.mau}` }, [bieu_tuong(t.icon), ` ${t.ma}`]),
      ` ${GIAI_THICH[t.ma] ?? t.y_nghia}`,
    ]),
  );
  lay('chu-giai-trang-thai').replaceChildren(
    tao('summary', { chu: 'Ý nghĩa các trạng thái' }),
    tao('ul', { lop: 'list-unstyled mb-1' }, muc),
    tao('p', {
      lop: 'mb-0',
      chu:
        '«Bỏ qua … file trùng cấu trúc» ở thẻ File mẫu là chuyện khác: những file đó vẫn được đổi tên, ' +
        'chỉ không dùng làm mẫu để học quy tắc.',
    }),
  );
}

export function khoi_dong_chu_giai() {
  ve_chu_giai();
}
