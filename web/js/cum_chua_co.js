// The folder's parts that no rule matches, with how many files hold each, listed beside the rules (and, per
// structure, in the structure view): each is one click from the rule choice of chon_cum.js. The program
// gathers them during the scan (thong_ke_cau_truc); the page only sums them over the structures.
import { tao, lay } from './dom.js';
import { mo_chon_cum } from './chon_cum.js';
import { dang_ky_ve, tra_cuu } from './ung_dung.js';
import { khoa_giong } from './dang_unicode.js';

const TOI_DA_HIEN = 24; // a folder of many structures: the most frequent first, the rest counted

// [{noi_dung, so_file}] over every structure, the most files first, then by text. Look-alike spellings of
// one word ("hòa", "hoà") are one part, as an exact rule for either covers both; the commonest spelling
// names it.
export function gop_cum_chua_co(cau_truc) {
  const nhom = new Map(); // look-alike key -> {so_file, cach: spelling -> files}
  for (const c of cau_truc ?? [])
    for (const k of c.cum_khong_khop ?? []) {
      const khoa = khoa_giong(k.noi_dung);
      const n = nhom.get(khoa) ?? { so_file: 0, cach: new Map() };
      n.so_file += k.so_file;
      n.cach.set(k.noi_dung, (n.cach.get(k.noi_dung) ?? 0) + k.so_file);
      nhom.set(khoa, n);
    }
  const truoc = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
  return [...nhom.values()]
    .map((n) => ({
      noi_dung: [...n.cach].sort((a, b) => b[1] - a[1] || truoc(a[0], b[0]))[0][0],
      so_file: n.so_file,
    }))
    .sort((a, b) => b.so_file - a.so_file || truoc(a.noi_dung, b.noi_dung));
}

// One part as a control; the choice opens after `sau` (the list it stands in).
export function nut_cum_chua_co(k, sau) {
  const nhan = `${k.noi_dung} — ${k.so_file} file chưa có quy tắc; chọn để tạo quy tắc`;
  const nut = tao(
    'button',
    {
      lop: 'btn btn-sm btn-outline-secondary nut-cum-chua-co',
      thuoc_tinh: { type: 'button', 'aria-haspopup': 'dialog', 'aria-label': nhan, title: nhan, 'data-cum': k.noi_dung },
    },
    [
      tao('span', { lop: 'chu-cum-chua-co', chu: k.noi_dung }),
      ' ',
      tao('span', { lop: 'badge text-bg-light', chu: String(k.so_file) }),
    ],
  );
  nut.addEventListener('click', () => mo_chon_cum(nut, k.noi_dung, 'giu', '', { sau: sau() }));
  return nut;
}

// The list drawn afresh keeps the focus on the same part, or on the one now in its place (a part that got
// its rule leaves the list).
function ve(vung, ds) {
  const dang_chon = vung.contains(document.activeElement) ? document.activeElement : null;
  const vi_tri = dang_chon ? [...vung.querySelectorAll('.nut-cum-chua-co')].indexOf(dang_chon) : -1;
  ve_danh_sach(vung, ds);
  if (!dang_chon) return;
  const nut = [...vung.querySelectorAll('.nut-cum-chua-co')];
  (nut.find((n) => n.dataset.cum === dang_chon.dataset.cum) ?? nut[Math.min(vi_tri, nut.length - 1)])?.focus();
}

function ve_danh_sach(vung, ds) {
  vung.hidden = !ds.length;
  if (!ds.length) {
    vung.replaceChildren();
    return;
  }
  const danh_sach = tao('div', {
    lop: 'd-flex flex-wrap gap-1 danh-sach-cum-chua-co',
    thuoc_tinh: { role: 'group', 'aria-labelledby': 'tieu-de-cum-chua-co' },
  });
  danh_sach.append(...ds.slice(0, TOI_DA_HIEN).map((k) => nut_cum_chua_co(k, () => danh_sach)));
  const con_lai = ds.length - TOI_DA_HIEN;
  vung.replaceChildren(
    tao('div', { lop: 'small fw-semibold mb-1', chu: 'Cụm chưa có quy tắc', thuoc_tinh: { id: 'tieu-de-cum-chua-co' } }),
    danh_sach,
  );
  if (con_lai > 0) vung.append(tao('div', { lop: 'small text-body-secondary mt-1', chu: `và ${con_lai} cụm khác` }));
}

export function khoi_dong_cum_chua_co() {
  const vung = lay('khoi-cum-chua-co');
  let hang_truoc = null;
  dang_ky_ve(async (snap) => {
    if (snap.ket_qua === hang_truoc) return;
    hang_truoc = snap.ket_qua;
    if (!snap.co_quy_tac || !snap.ket_qua?.length) {
      ve(vung, []);
      return;
    }
    const tra_loi = await tra_cuu('thong_ke_cau_truc');
    // A list the user has a choice open in stays until the choice is made: the next scan redraws it.
    if (tra_loi && !vung.querySelector('.chon-cum')) ve(vung, gop_cum_chua_co(tra_loi.cau_truc));
  });
}
