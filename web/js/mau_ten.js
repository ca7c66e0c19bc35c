// The name template editor: the four parts (stem, fixed text, date, sequence number) switched on or off
// and put in order with up/down buttons, the separator that joins them, and the example that the program
// computes for the main sample. Edits travel with the current rules through cap_nhat_quy_tac.
import { tao, bieu_tuong, lay, dat_gia_tri, ve_giu_tieu_diem } from './dom.js';
import { nhap, sua } from './ban_nhap.js';
import { dang_ky_ve, ui } from './ung_dung.js';

const PHAN = {
  ten: { nhan: 'Tên sau quy tắc', icon: 'bi-fonts' },
  chu: { nhan: 'Chữ cố định', icon: 'bi-type' },
  ngay: { nhan: 'Ngày hôm nay', icon: 'bi-calendar3' },
  stt: { nhan: 'Số thứ tự', icon: 'bi-123' },
};

const PHAN_CACH = [
  { value: '_', label: 'Gạch dưới  _' },
  { value: '-', label: 'Gạch ngang  -' },
  { value: '.', label: 'Dấu chấm  .' },
  { value: ' ', label: 'Khoảng trắng' },
  { value: '', label: 'Không có' },
];

let ve_dang_co = null; // {chu_ky, cap_nhat()}

function phan(ten) {
  const h = nhap.hau_to;
  h[ten] = h[ten] && typeof h[ten] === 'object' ? h[ten] : {};
  return h[ten];
}

function o_so(nhan, khoa, min, max, doc, ghi) {
  const input = tao('input', {
    lop: 'form-control form-control-sm o-nhap-so',
    thuoc_tinh: { type: 'number', min, max, step: '1', inputmode: 'numeric', 'aria-label': nhan, 'data-khoa': khoa },
  });
  input.addEventListener('input', () => {
    const so = Number(input.value);
    if (input.value.trim() !== '' && Number.isInteger(so)) sua(() => ghi(so));
  });
  input.addEventListener('blur', () => queueMicrotask(() => dat_gia_tri(input, doc())));
  const id = `o-${khoa.replaceAll(':', '-')}`;
  input.id = id;
  return tao('span', { lop: 'cap-nhap' }, [
    tao('label', { lop: 'small text-body-secondary text-nowrap', chu: nhan, thuoc_tinh: { for: id } }),
    input,
  ]);
}

function o_chu_co_dinh(khoa) {
  const input = tao('input', {
    lop: 'form-control form-control-sm',
    thuoc_tinh: {
      type: 'text',
      'aria-label': 'Chữ cố định',
      'data-khoa': `${khoa}:gia-tri`,
      placeholder: 'VD: QĐ_v1',
    },
    khi: { input: (e) => sua(() => (phan('chu').gia_tri = e.target.value)) },
  });
  input.addEventListener('blur', () => queueMicrotask(() => dat_gia_tri(input, phan('chu').gia_tri)));
  return [[input], () => dat_gia_tri(input, phan('chu').gia_tri)];
}

function chon_dinh_dang_ngay(khoa, snap) {
  const select = tao(
    'select',
    {
      lop: 'form-select form-select-sm',
      thuoc_tinh: { 'aria-label': 'Định dạng ngày', 'data-khoa': `${khoa}:dinh-dang` },
    },
    (snap.dinh_dang_ngay_options ?? []).map((o) => tao('option', { chu: o.label, thuoc_tinh: { value: o.value } })),
  );
  select.addEventListener('change', () => sua(() => (phan('ngay').dinh_dang = select.value), { ngay: true }));
  return [[select], () => (select.value = phan('ngay').dinh_dang ?? 'yyyymmdd')];
}

function o_so_thu_tu(khoa) {
  const cap_dd = o_so(
    'Số chữ số',
    `${khoa}:do-dai`,
    1,
    8,
    () => phan('stt').do_dai,
    (v) => (phan('stt').do_dai = v),
  );
  const cap_bd = o_so(
    'Bắt đầu từ',
    `${khoa}:bat-dau`,
    0,
    undefined,
    () => phan('stt').bat_dau,
    (v) => (phan('stt').bat_dau = v),
  );
  const do_dai = cap_dd.querySelector('input');
  const bat_dau = cap_bd.querySelector('input');
  const cap_nhat = () => {
    dat_gia_tri(do_dai, phan('stt').do_dai);
    dat_gia_tri(bat_dau, phan('stt').bat_dau);
  };
  return [[cap_dd, cap_bd], cap_nhat];
}

// The controls of each part that has any, by part name: (key prefix, snapshot) -> [elements, update()].
// The stem has none but its switch.
const DIEU_KHIEN_PHAN = new Map([
  ['chu', o_chu_co_dinh],
  ['ngay', chon_dinh_dang_ngay],
  ['stt', o_so_thu_tu],
]);

function dieu_khien_phan(ten, khoa, snap) {
  const tao_dieu_khien = DIEU_KHIEN_PHAN.get(ten);
  return tao_dieu_khien ? tao_dieu_khien(khoa, snap) : [[], () => {}];
}

function di_chuyen(i, buoc) {
  sua(
    (n) => {
      const t = n.hau_to.thu_tu;
      [t[i], t[i + buoc]] = [t[i + buoc], t[i]];
    },
    { ngay: true },
  );
  ve_mau_ten(ui.snap);
  // Follow the moved part with the focus; at either end its other button takes it.
  const dich = i + buoc;
  const nut = lay('khoi-mau-ten').querySelector(`[data-khoa="mau:${dich}:${buoc < 0 ? 'len' : 'xuong'}"]`);
  const nut_kia = lay('khoi-mau-ten').querySelector(`[data-khoa="mau:${dich}:${buoc < 0 ? 'xuong' : 'len'}"]`);
  (nut && !nut.disabled ? nut : nut_kia)?.focus();
}

function hang_phan(ten, i, tong, snap) {
  const goc = PHAN[ten] ?? { nhan: ten, icon: 'bi-question-circle' };
  const khoa = `mau:${i}`;
  const id = `bat-phan-${i}`;
  const bat = tao('input', {
    lop: 'form-check-input',
    thuoc_tinh: { type: 'checkbox', role: 'switch', id, 'data-khoa': `${khoa}:bat` },
  });
  bat.addEventListener('change', () => sua(() => (phan(ten).bat = bat.checked), { ngay: true }));
  const [dieu_khien, cap_nhat_dk] = dieu_khien_phan(ten, khoa, snap);
  const nut = (huong, icon, nhan, tat) =>
    tao(
      'button',
      {
        lop: 'btn btn-sm btn-outline-secondary nut-vuong',
        thuoc_tinh: {
          type: 'button',
          'aria-label': `${nhan}: ${goc.nhan}`,
          title: nhan,
          'data-khoa': `${khoa}:${huong}`,
          disabled: tat,
        },
        khi: { click: () => di_chuyen(i, huong === 'len' ? -1 : 1) },
      },
      [bieu_tuong(icon)],
    );
  const li = tao('li', { lop: 'list-group-item hang-phan' }, [
    tao('span', { lop: 'so-thu-tu-phan', chu: String(i + 1), thuoc_tinh: { 'aria-hidden': 'true' } }),
    tao('div', { lop: 'form-check form-switch mb-0 nhan-phan' }, [
      bat,
      tao('label', { lop: 'form-check-label text-nowrap', thuoc_tinh: { for: id } }, [
        bieu_tuong(goc.icon, 'me-1'),
        goc.nhan,
      ]),
    ]),
    tao('div', { lop: 'dieu-khien-phan' }, dieu_khien),
    tao('div', { lop: 'btn-group nut-thu-tu' }, [
      nut('len', 'bi-chevron-up', 'Đưa lên', i === 0),
      nut('xuong', 'bi-chevron-down', 'Đưa xuống', i === tong - 1),
    ]),
  ]);
  const cap_nhat = () => {
    bat.checked = Boolean(phan(ten).bat);
    li.classList.toggle('phan-tat', !bat.checked);
    cap_nhat_dk();
  };
  return { li, cap_nhat };
}

function o_phan_cach() {
  const select = tao('select', {
    lop: 'form-select form-select-sm w-auto',
    thuoc_tinh: { id: 'chon-phan-cach', 'data-khoa': 'mau:phan-cach' },
  });
  select.addEventListener('change', () => sua((n) => (n.hau_to.phan_cach = select.value), { ngay: true }));
  const cap_nhat = () => {
    const v = String(nhap.hau_to.phan_cach ?? '_');
    const co = [...PHAN_CACH, ...(PHAN_CACH.some((p) => p.value === v) ? [] : [{ value: v, label: `“${v}”` }])];
    if (select.options.length !== co.length)
      select.replaceChildren(...co.map((o) => tao('option', { chu: o.label, thuoc_tinh: { value: o.value } })));
    select.value = v;
  };
  const dong = tao('div', { lop: 'd-flex align-items-center gap-2 mt-2' }, [
    tao('label', { lop: 'small text-nowrap', chu: 'Dấu nối giữa các phần', thuoc_tinh: { for: 'chon-phan-cach' } }),
    select,
  ]);
  return { dong, cap_nhat };
}

function ve_mau_ten(snap) {
  const vung = lay('khoi-mau-ten');
  const thu_tu = Array.isArray(nhap.hau_to.thu_tu) ? nhap.hau_to.thu_tu : [];
  const co_quy_tac = Boolean(snap.co_quy_tac);
  const chu_ky = `${thu_tu.join(',')}|${co_quy_tac}|${JSON.stringify(snap.dinh_dang_ngay_options)}`;
  if (!ve_dang_co || ve_dang_co.chu_ky !== chu_ky) {
    ve_giu_tieu_diem(vung, () => {
      const hang = thu_tu.map((t, i) => hang_phan(t, i, thu_tu.length, snap));
      const pc = o_phan_cach();
      const vi_du = tao('div', { lop: 'vi-du-ten mt-3' });
      const khung = tao('fieldset', { thuoc_tinh: { disabled: !co_quy_tac } }, [
        tao('legend', { lop: 'tieu-de-muc', chu: 'Ghép tên mới từ các phần' }),
        tao(
          'ol',
          { lop: 'list-group danh-sach-phan' },
          hang.map((h) => h.li),
        ),
        pc.dong,
      ]);
      const ghi_chu = co_quy_tac
        ? null
        : tao('div', {
            lop: 'alert alert-secondary py-2 small mb-2',
            chu: 'Cần có quy tắc trước khi chỉnh cách ghép tên.',
          });
      vung.replaceChildren(...[ghi_chu, khung, vi_du].filter(Boolean));
      ve_dang_co = {
        chu_ky,
        vi_du,
        cap_nhat: () => {
          hang.forEach((h) => h.cap_nhat());
          pc.cap_nhat();
        },
      };
    });
  }
  ve_dang_co.cap_nhat();
  // The example changes with the rules and the template, not with every snapshot.
  const vi_du = snap.xem_truoc_mau ?? '';
  if (ve_dang_co.chu_vi_du === vi_du) return;
  ve_dang_co.chu_vi_du = vi_du;
  ve_dang_co.vi_du.replaceChildren(
    ...(snap.xem_truoc_mau
      ? [
          tao('span', { lop: 'nhan-mo-ta', chu: 'Ví dụ với mẫu chính: ' }),
          tao('span', { lop: 'fw-semibold text-break', chu: snap.xem_truoc_mau, thuoc_tinh: { id: 'vi-du-ten-moi' } }),
        ]
      : []),
  );
}

export function khoi_dong_mau_ten() {
  dang_ky_ve(ve_mau_ten);
}
