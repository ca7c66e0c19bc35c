// Failure messages from the program, shown as dismissible alerts over the page. The message keeps its
// line breaks ("\n" before a path) and goes in as text; the oldest alerts give way so the stack stays small.
import { tao, bieu_tuong, lay } from './dom.js';

const TOI_DA = 3;

export function bao_loi(thong_diep) {
  const vung = lay('vung-thong-bao');
  const nut_dong = tao('button', {
    lop: 'btn-close',
    thuoc_tinh: { type: 'button', 'aria-label': 'Đóng thông báo', title: 'Đóng' },
  });
  const the = tao(
    'div',
    { lop: 'alert alert-danger alert-dismissible shadow the-loi', thuoc_tinh: { role: 'alert' } },
    [
      bieu_tuong('bi-exclamation-triangle-fill', 'flex-shrink-0'),
      tao('div', { lop: 'noi-dung-loi', chu: String(thong_diep) }),
      nut_dong,
    ],
  );
  nut_dong.addEventListener('click', () => the.remove());
  the.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') the.remove();
  });
  vung.append(the);
  while (vung.children.length > TOI_DA) vung.firstElementChild.remove();
}

export function xoa_moi_thong_bao() {
  lay('vung-thong-bao').replaceChildren();
}
