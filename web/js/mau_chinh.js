// The main sample at a glance: its name, its structure, each cluster as a chip coloured by what its rule
// does (keep, replace, delete), and the new name it would get. The chips come from the program's cluster
// preview, so they show exactly what the rules do, including a replacement still waiting for its text.
import { cau_truc_bang_chu } from './chu_giai.js';
import { tao, bieu_tuong, lay, bo_nho_dau_vao } from './dom.js';
import { dang_ky_ve } from './ung_dung.js';

const KIEU_CHIP = {
  giu: { lop: 'chip-giu', icon: 'bi-check2' },
  thay: { lop: 'chip-thay', icon: 'bi-arrow-left-right' },
  xoa: { lop: 'chip-xoa', icon: 'bi-x-lg' },
};

function nhan_hanh_dong(snap, hanh_dong) {
  return (snap.hanh_dong_options ?? []).find((o) => o.value === hanh_dong)?.label ?? hanh_dong;
}

function chip(snap, cum) {
  const kieu = KIEU_CHIP[cum.hanh_dong] ?? KIEU_CHIP.giu;
  const thieu = cum.hanh_dong === 'thay' && !String(cum.thay_bang ?? '').trim();
  const nhan = nhan_hanh_dong(snap, cum.hanh_dong);
  const noi_dung = [bieu_tuong(kieu.icon), tao('span', { lop: 'chu-chip', chu: cum.noi_dung })];
  if (cum.hanh_dong === 'thay') {
    noi_dung.push(tao('span', { lop: 'mui-ten', chu: '→' }));
    noi_dung.push(
      tao('span', { lop: thieu ? 'chu-chip fst-italic' : 'chu-chip', chu: thieu ? 'chưa nhập' : cum.thay_bang }),
    );
  }
  const mo_ta = `${cum.noi_dung}: ${nhan}${cum.hanh_dong === 'thay' && !thieu ? ` → ${cum.thay_bang}` : ''} (quy tắc ${cum.quy_tac})`;
  return tao(
    'span',
    {
      lop: `chip-cum ${kieu.lop}${thieu ? ' chip-thieu' : ''}`,
      // A control: choosing it offers a rule for this exact text (chon_cum.js).
      thuoc_tinh: {
        title: mo_ta,
        role: 'button',
        tabindex: '0',
        'aria-haspopup': 'dialog',
        'aria-label': mo_ta,
        'data-cum': cum.noi_dung,
        'data-hanh-dong': cum.hanh_dong,
        'data-thay-bang': cum.thay_bang ?? '',
      },
    },
    noi_dung,
  );
}

const da_ve = bo_nho_dau_vao(); // what the pane shows; a snapshot that changed none of it leaves it be

function ve_mau_chinh(snap) {
  const vung = lay('khoi-mau-chinh');
  const cum = snap.xem_cum_mau ?? [];
  const dau_vao = [
    snap.stem_mau,
    snap.ext_mau,
    cum,
    snap.hanh_dong_options,
    snap.mo_ta_cau_truc_mau,
    snap.xem_truoc_mau,
  ];
  if (!da_ve(dau_vao)) return;
  if (!snap.stem_mau || !cum.length) {
    vung.replaceChildren();
    vung.hidden = true;
    return;
  }
  vung.hidden = false;
  const ten_mau = `${snap.stem_mau}${snap.ext_mau ?? ''}`;
  const dong_chip = tao('div', {
    lop: 'dong-chip',
    thuoc_tinh: { role: 'group', 'aria-label': 'Các cụm của mẫu chính — chọn một cụm để tạo quy tắc' },
  });
  cum.forEach((c) => {
    dong_chip.append(chip(snap, c));
    if (c.phan_cach_sau)
      dong_chip.append(
        tao('span', { lop: 'phan-cach-cum', chu: c.phan_cach_sau, thuoc_tinh: { 'aria-hidden': 'true' } }),
      );
  });
  vung.replaceChildren(
    tao('div', { lop: 'd-flex align-items-baseline gap-2 mb-1 dong-ten-mau' }, [
      tao('span', { lop: 'nhan-mo-ta text-nowrap', chu: 'Mẫu chính' }),
      tao('span', { lop: 'ten-file text-truncate fw-semibold', chu: ten_mau, thuoc_tinh: { title: ten_mau } }),
      snap.mo_ta_cau_truc_mau
        ? tao('code', {
            lop: 'cau-truc text-truncate ms-auto',
            chu: snap.mo_ta_cau_truc_mau,
            thuoc_tinh: { title: `Cấu trúc tên: ${cau_truc_bang_chu(snap.mo_ta_cau_truc_mau)}` },
          })
        : null,
      snap.mo_ta_cau_truc_mau
        ? tao('span', {
            lop: 'nghia-cau-truc small text-body-secondary text-truncate',
            chu: `(${cau_truc_bang_chu(snap.mo_ta_cau_truc_mau)})`,
          })
        : null,
    ]),
    dong_chip,
    tao('div', { lop: 'd-flex align-items-baseline gap-2 mt-1 dong-xem-truoc' }, [
      bieu_tuong('bi-arrow-return-right text-body-secondary'),
      tao('span', { lop: 'nhan-mo-ta text-nowrap', chu: 'Tên mới' }),
      tao('span', {
        lop: 'ten-file text-truncate fw-semibold',
        chu: snap.xem_truoc_mau ?? '',
        thuoc_tinh: { title: snap.xem_truoc_mau ?? '', id: 'xem-truoc-mau' },
      }),
    ]),
  );
}

export function khoi_dong_mau_chinh() {
  dang_ky_ve(ve_mau_chinh);
}
