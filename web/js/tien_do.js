// The busy state of a rename or an undo: every control disabled while the program works, and a progress
// bar that follows the window's "dalvorine:tien-do" events (none in a plain browser: it then runs on its
// own until the answer comes).
import { lay } from './dom.js';
import { ui } from './ung_dung.js';

const VIEC = {
  doi_ten: 'Đang đổi tên…',
  hoan_tac: 'Đang hoàn tác…',
};

let viec_dang_chay = 'doi_ten';
const nguoi_ve_lai = []; // drawn again when the busy state changes

export function khi_doi_trang_thai_ban(ham) {
  nguoi_ve_lai.push(ham);
}

function dat_tien_do(xong, tong) {
  const thanh = lay('thanh-tien-do');
  const bar = thanh.firstElementChild;
  if (tong > 0) {
    const phan_tram = Math.min(100, Math.round((100 * xong) / tong));
    bar.style.width = `${phan_tram}%`;
    bar.classList.remove('progress-bar-animated');
    thanh.setAttribute('aria-valuenow', String(phan_tram));
    lay('chu-tien-do').textContent = `${VIEC[viec_dang_chay]} ${xong}/${tong} file`;
  } else {
    bar.style.width = '100%';
    bar.classList.add('progress-bar-animated');
    thanh.removeAttribute('aria-valuenow');
    lay('chu-tien-do').textContent = VIEC[viec_dang_chay];
  }
}

export function bat_dang_doi_ten(dang, viec = 'doi_ten') {
  ui.dang_doi_ten = dang;
  viec_dang_chay = viec;
  lay('thanh-tien-do').setAttribute('aria-label', viec === 'hoan_tac' ? 'Tiến độ hoàn tác' : 'Tiến độ đổi tên');
  lay('vung-dieu-khien').disabled = dang;
  lay('nut-gioi-thieu').disabled = dang;
  lay('tien-do').hidden = !dang;
  if (dang) dat_tien_do(0, 0);
  for (const ham of nguoi_ve_lai) ham();
}

export function khoi_dong_tien_do() {
  window.addEventListener('dalvorine:tien-do', (e) => {
    const d = e.detail ?? {};
    if (ui.dang_doi_ten && d.viec === viec_dang_chay) dat_tien_do(Number(d.xong) || 0, Number(d.tong) || 0);
  });
}
