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
  // A keyboard user who closes the alert goes back to where they were before they moved into it.
  let truoc = null;
  the.addEventListener('focusin', (e) => {
    if (!the.contains(e.relatedTarget)) truoc = e.relatedTarget;
  });
  const dong = () => {
    const co_tieu_diem = the.contains(document.activeElement);
    the.remove();
    if (co_tieu_diem && truoc?.isConnected && !truoc.matches(':disabled')) truoc.focus();
  };
  nut_dong.addEventListener('click', dong);
  the.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') dong();
  });
  vung.append(the);
  while (vung.children.length > TOI_DA) vung.firstElementChild.remove();
}

export function xoa_moi_thong_bao() {
  lay('vung-thong-bao').replaceChildren();
}
