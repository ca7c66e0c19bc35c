// File types as toggle buttons grouped as the program groups them, each with its icon and the number of
// files of that type in the folder. By default only the types present (or selected) are shown, so the
// 39-entry catalogue does not bury the few types a folder of scans actually holds. Types the catalogue
// does not list (TIF scans, say) come from dem_loai_trong_thu_muc under "Loại khác", and any type can be
// typed in. Every change of the selection learns the rules afresh, so it asks first when edits would go.
import { tao, bieu_tuong, lay, ve_giu_tieu_diem, dat_chu, bo_nho_dau_vao } from './dom.js';
import { lenh_tao_lai } from './tao_lai_quy_tac.js';
import { dang_ky_ve, tra_cuu, ui } from './ung_dung.js';

const NHOM_KHAC = 'khac';

let loai_ngoai = []; // [{value, so_luong}] of the folder's types outside the catalogue
let thu_muc_dem = null; // the folder they were counted in
const da_ve = bo_nho_dau_vao(); // what the buttons show; a snapshot that changed none of it leaves them be

function nut_loai(muc, dang_chon) {
  const so = Number(muc.so_luong ?? 0);
  const lop = dang_chon
    ? 'btn btn-sm btn-primary nut-loai'
    : `btn btn-sm btn-outline-secondary nut-loai${so ? '' : ' nut-loai-trong'}`;
  return tao(
    'button',
    {
      lop,
      thuoc_tinh: {
        type: 'button',
        'aria-pressed': dang_chon ? 'true' : 'false',
        'data-khoa': `loai:${muc.value}`,
        // Named by what it shows ("PDF 12 file"), so a user of speech input says what they see;
        // aria-pressed tells whether it is chosen.
        title: `${muc.label} — ${so} file`,
      },
      khi: { click: () => lenh_tao_lai('dat_loai_file', muc.value) },
    },
    [
      bieu_tuong(dang_chon ? 'bi-check-lg' : muc.icon || 'bi-file-earmark'),
      tao('span', { lop: 'nhan-loai', chu: muc.label }),
      tao('span', { lop: `badge rounded-pill ${dang_chon ? 'text-bg-light' : 'text-bg-secondary'}`, chu: String(so) }),
      tao('span', { lop: 'visually-hidden', chu: ' file' }),
    ],
  );
}

function cac_nhom(snap, hien_tat_ca) {
  const chon = new Set(snap.loai_file ?? []);
  const muc_luc = snap.loai_file_options ?? [];
  const theo_nhom = new Map(Object.keys(snap.loai_file_nhom ?? {}).map((k) => [k, []]));
  for (const muc of muc_luc) {
    if (!hien_tat_ca && !chon.has(muc.value) && !(Number(muc.so_luong) > 0)) continue;
    if (!theo_nhom.has(muc.nhom)) theo_nhom.set(muc.nhom, []);
    theo_nhom.get(muc.nhom).push(muc);
  }
  // The folder's other types, most frequent first, then the selected ones it does not hold (typed in,
  // or gone from the folder), which still need a way to be removed.
  const trong_muc_luc = new Set(muc_luc.map((m) => m.value));
  const khac = loai_ngoai.filter((m) => !trong_muc_luc.has(m.value));
  const da_co = new Set(khac.map((m) => m.value));
  for (const v of snap.loai_file ?? []) if (!trong_muc_luc.has(v) && !da_co.has(v)) khac.push({ value: v, so_luong: 0 });
  if (khac.length) {
    theo_nhom.set(
      NHOM_KHAC,
      khac.map((m) => ({ value: m.value, label: m.value.toUpperCase(), icon: 'bi-file-earmark', so_luong: m.so_luong })),
    );
  }
  return { theo_nhom, chon };
}

function ve_loai_file(snap) {
  const vung = lay('danh-sach-loai-file');
  const hien_tat_ca = lay('hien-tat-ca-loai').checked;
  const dau_vao = [hien_tat_ca, snap.loai_file, snap.loai_file_options, snap.loai_file_nhom, loai_ngoai];
  if (!da_ve(dau_vao)) return;
  const { theo_nhom, chon } = cac_nhom(snap, hien_tat_ca);
  const ten_nhom = { ...(snap.loai_file_nhom ?? {}), [NHOM_KHAC]: 'Loại khác trong thư mục' };
  dat_chu(lay('dem-loai-file'), String(chon.size));

  ve_giu_tieu_diem(vung, () => {
    const khoi = [];
    for (const [nhom, cac_muc] of theo_nhom) {
      if (!cac_muc.length) continue;
      const id = `nhom-loai-${nhom}`;
      khoi.push(
        tao('div', { lop: 'nhom-loai', thuoc_tinh: { role: 'group', 'aria-labelledby': id } }, [
          tao('div', { lop: 'tieu-de-nhom', chu: ten_nhom[nhom] ?? nhom, thuoc_tinh: { id } }),
          tao(
            'div',
            { lop: 'd-flex flex-wrap gap-1' },
            cac_muc.map((m) => nut_loai(m, chon.has(m.value))),
          ),
        ]),
      );
    }
    if (!khoi.length) {
      khoi.push(
        tao('p', {
          lop: 'text-body-secondary small',
          chu: 'Thư mục không có file nào có đuôi. Bật “Hiện tất cả loại”, hoặc gõ một loại bên dưới.',
        }),
      );
    }
    vung.replaceChildren(...khoi);
  });
}

function dang_hien() {
  return lay('trang-loai-file').classList.contains('active');
}

// The folder's other types are counted only while the pane is on screen: every snapshot counts the
// catalogue's types anyway, and this count walks the folder once more.
function hoi_loai_ngoai() {
  // Its failure (the folder gone) is said in the pane, where the count is missing, not over the page.
  const khi_loi = (thong_diep) => (lay('goi-y-them-loai').textContent = thong_diep);
  tra_cuu('dem_loai_trong_thu_muc', { khi_loi }).then((tra_loi) => {
    if (!tra_loi) return;
    loai_ngoai = Array.isArray(tra_loi.loai) ? tra_loi.loai : [];
    if (ui.snap) ve_loai_file(ui.snap);
  });
}

// As the program reads a type: trimmed, lower case, one leading dot removed.
function chuan_hoa_loai(chu) {
  const s = chu.trim().toLowerCase();
  return s.startsWith('.') ? s.slice(1) : s;
}

async function them_loai(e) {
  e.preventDefault();
  const o = lay('o-them-loai');
  const goi_y = lay('goi-y-them-loai');
  const loai = chuan_hoa_loai(o.value);
  if (!loai) {
    goi_y.textContent = 'Gõ đuôi file, ví dụ tif.';
    return;
  }
  // The program toggles: sending a selected type would remove it.
  if ((ui.snap?.loai_file ?? []).includes(loai)) {
    goi_y.textContent = `Loại ${loai.toUpperCase()} đã được chọn.`;
    return;
  }
  goi_y.textContent = '';
  const tra_loi = await lenh_tao_lai('dat_loai_file', loai);
  if (tra_loi?.ok === true) o.value = '';
}

export function khoi_dong_loai_file() {
  dang_ky_ve((snap) => {
    if (snap.thu_muc !== thu_muc_dem) {
      loai_ngoai = [];
      thu_muc_dem = snap.thu_muc;
    }
    ve_loai_file(snap);
    if (dang_hien()) hoi_loai_ngoai();
  });
  lay('hien-tat-ca-loai').addEventListener('change', () => {
    if (ui.snap) ve_loai_file(ui.snap);
  });
  lay('the-loai-file').addEventListener('shown.bs.tab', hoi_loai_ngoai);
  lay('form-them-loai').addEventListener('submit', (e) => them_loai(e));
}
