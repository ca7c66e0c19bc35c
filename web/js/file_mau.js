// The sample files: where they come from (the automatic scan or the user's pick), the representatives
// (one per name structure, the first is the main sample) and the names skipped as repeats of a structure.
// Long lists are cut: an automatic scan may make every file of a large folder a sample.
import { cau_truc_bang_chu } from './chu_giai.js';
import { tao, bieu_tuong, lay, ve_giu_tieu_diem, dat_chu, bo_nho_dau_vao } from './dom.js';
import { lenh_tao_lai } from './tao_lai_quy_tac.js';
import { dang_ky_ve } from './ung_dung.js';

const HIEN_TOI_DA = 200;

const da_ve = bo_nho_dau_vao(); // the lists drawn last: a snapshot that changed none of them leaves them be

function nguon_mau(snap) {
  const so_chon = (snap.file_mau_chon ?? []).length;
  if (snap.tu_dong_quet) return `Mẫu lấy tự động từ ${snap.so_file_quet ?? so_chon} file của thư mục.`;
  if (so_chon) return `Mẫu do bạn chọn: ${so_chon} file.`;
  return 'Chưa có file mẫu. Chọn thư mục, hoặc bấm “Chọn file mẫu…”.';
}

async function bo_mau(ten, vi_tri) {
  await lenh_tao_lai('xoa_file_mau', ten);
  // The removed sample's button is gone; keep the keyboard user in the list.
  const nut = [...document.querySelectorAll('#khoi-file-mau [data-khoa^="mau-xoa:"]')];
  (nut[Math.min(vi_tri, nut.length - 1)] ?? lay('nut-chon-file-mau')).focus();
}

function muc_dai_dien(ten, vi_tri) {
  const la_chinh = vi_tri === 0;
  return tao('li', { lop: 'list-group-item muc-mau' }, [
    bieu_tuong(la_chinh ? 'bi-star-fill text-warning' : 'bi-file-earmark-text text-body-secondary'),
    tao('span', { lop: 'ten-file text-truncate', chu: ten, thuoc_tinh: { title: ten } }),
    la_chinh ? tao('span', { lop: 'badge text-bg-warning', chu: 'mẫu chính' }) : null,
    tao(
      'button',
      {
        lop: 'btn btn-sm btn-link text-danger nut-bo-mau',
        thuoc_tinh: {
          type: 'button',
          'aria-label': `Bỏ mẫu ${ten}`,
          title: 'Bỏ mẫu này',
          'data-khoa': `mau-xoa:${ten}`,
        },
        khi: { click: () => bo_mau(ten, vi_tri) },
      },
      [bieu_tuong('bi-x-lg')],
    ),
  ]);
}

function danh_sach_cat(ten_files) {
  const phan_dau = ten_files
    .slice(0, HIEN_TOI_DA)
    .map((ten) => tao('li', { lop: 'text-truncate', chu: ten, thuoc_tinh: { title: ten } }));
  if (ten_files.length > HIEN_TOI_DA) {
    phan_dau.push(tao('li', { lop: 'text-body-secondary', chu: `… và ${ten_files.length - HIEN_TOI_DA} file nữa` }));
  }
  return tao('ul', { lop: 'danh-sach-gon' }, phan_dau);
}

function ve_file_mau(snap) {
  const dai_dien = snap.file_mau ?? [];
  const bo_qua = snap.file_mau_bo_qua ?? [];
  dat_chu(lay('nguon-mau'), nguon_mau(snap));
  dat_chu(lay('dem-file-mau'), String(dai_dien.length));
  const nut_xoa = lay('nut-xoa-tat-ca-mau');
  const khong_mau = !(snap.file_mau_chon ?? []).length;
  if (nut_xoa.disabled !== khong_mau) nut_xoa.disabled = khong_mau;

  if (!da_ve(snap.mo_ta_cau_truc_mau ?? null, [dai_dien, bo_qua])) return;
  const vung = lay('khoi-file-mau');
  ve_giu_tieu_diem(vung, () => {
    const khoi = [];
    if (snap.mo_ta_cau_truc_mau) {
      khoi.push(
        tao('div', { lop: 'small mb-2' }, [
          tao('span', { lop: 'text-body-secondary', chu: 'Cấu trúc mẫu chính: ' }),
          tao('code', { lop: 'cau-truc', chu: snap.mo_ta_cau_truc_mau }),
          tao('span', { lop: 'text-body-secondary', chu: ` — ${cau_truc_bang_chu(snap.mo_ta_cau_truc_mau)}` }),
        ]),
      );
    }
    if (dai_dien.length) {
      khoi.push(tao('h3', { lop: 'tieu-de-muc', chu: `Mẫu đại diện — mỗi cấu trúc một file (${dai_dien.length})` }));
      khoi.push(tao('ul', { lop: 'list-group list-group-flush danh-sach-mau' }, dai_dien.map(muc_dai_dien)));
    }
    if (bo_qua.length) {
      khoi.push(
        tao('details', { lop: 'mt-2 small' }, [
          tao('summary', { chu: `Bỏ qua ${bo_qua.length} file trùng cấu trúc với mẫu đại diện` }),
          danh_sach_cat(bo_qua),
        ]),
      );
    }
    vung.replaceChildren(...khoi);
  });
}

export function khoi_dong_file_mau() {
  dang_ky_ve(ve_file_mau);
  // Each of them learns the rules afresh from the new samples.
  lay('nut-chon-file-mau').addEventListener('click', () => lenh_tao_lai('chon_file_mau'));
  lay('nut-quet-tu-dong').addEventListener('click', () => lenh_tao_lai('quet_tu_dong'));
  lay('nut-xoa-tat-ca-mau').addEventListener('click', () => lenh_tao_lai('xoa_tat_ca_file_mau'));
}
