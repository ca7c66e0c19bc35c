// File types as toggle buttons grouped as the program groups them, each with its icon and the number of
// files of that type in the folder. By default only the types present (or selected) are shown, so the
// 39-entry catalogue does not bury the few types a folder of scans actually holds.
import { tao, bieu_tuong, lay, ve_giu_tieu_diem } from './dom.js';
import { dang_ky_ve, lenh, ui } from './ung_dung.js';

const NHOM_KHAC = 'khac';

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
        'aria-label': `${muc.label}: ${so} file${dang_chon ? ', đang chọn' : ''}`,
        title: `${muc.label} — ${so} file`,
      },
      khi: { click: () => lenh('dat_loai_file', muc.value) },
    },
    [
      bieu_tuong(dang_chon ? 'bi-check-lg' : muc.icon || 'bi-file-earmark'),
      tao('span', { lop: 'nhan-loai', chu: muc.label }),
      tao('span', { lop: `badge rounded-pill ${dang_chon ? 'text-bg-light' : 'text-bg-secondary'}`, chu: String(so) }),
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
  // A selected type that the catalogue lacks (typed elsewhere) still needs a way to be removed.
  const trong_muc_luc = new Set(muc_luc.map((m) => m.value));
  const khac = (snap.loai_file ?? []).filter((v) => !trong_muc_luc.has(v));
  if (khac.length) {
    theo_nhom.set(
      NHOM_KHAC,
      khac.map((v) => ({ value: v, label: v.toUpperCase(), icon: 'bi-file-earmark', so_luong: 0 })),
    );
  }
  return { theo_nhom, chon };
}

function ve_loai_file(snap) {
  const vung = lay('danh-sach-loai-file');
  const hien_tat_ca = lay('hien-tat-ca-loai').checked;
  const { theo_nhom, chon } = cac_nhom(snap, hien_tat_ca);
  const ten_nhom = { ...(snap.loai_file_nhom ?? {}), [NHOM_KHAC]: 'Loại khác' };
  lay('dem-loai-file').textContent = String(chon.size);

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
          chu: 'Thư mục không có file thuộc các loại thường gặp. Bật “Hiện tất cả loại” để chọn loại khác.',
        }),
      );
    }
    vung.replaceChildren(...khoi);
  });
}

export function khoi_dong_loai_file() {
  dang_ky_ve(ve_loai_file);
  lay('hien-tat-ca-loai').addEventListener('change', () => {
    if (ui.snap) ve_loai_file(ui.snap);
  });
}
