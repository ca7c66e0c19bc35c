// Part order per structure, arranged on the main sample: its parts can be moved (drag, or Alt+← / Alt+→ on
// a focused part), dropped (Delete) and put back, and joined by one chosen delimiter or by the name's own.
// The new name of the sample is asked of the program as the user works (nothing is kept until "Áp dụng"),
// and the layout is stored in the name options under the structure's fingerprint.
import { tao, lay, bieu_tuong } from './dom.js';
import { doi_tuy_chon, theo_doi_tuy_chon } from './tuy_chon_ten.js';
import { dang_ky_ve, goi } from './ung_dung.js';

const PHAN_CACH = [
  { value: 'null', label: 'Giữ dấu nối của tên' },
  { value: '_', label: 'Gạch dưới  _' },
  { value: '-', label: 'Gạch ngang  -' },
  { value: '.', label: 'Dấu chấm  .' },
  { value: ' ', label: 'Khoảng trắng' },
  { value: '', label: 'Không có' },
];

let tuy_chon = null;
let mau = null; // {dau_an, cum: [text...]} of the main sample on screen
let sap = null; // the layout being arranged: {thu_tu: [position...], phan_cach: text|null}
let mo_rong = false;
let lan_xem = 0;

// The structure fingerprint from its display form: "TXT_ · NUM" -> "TXT_|NUM∅".
export function dau_an_tu_mo_ta(mo_ta) {
  if (!mo_ta) return '';
  return mo_ta
    .split(' · ')
    .map((p) => (/[._-]$/.test(p) ? p : `${p}∅`))
    .join('|');
}

function bo_cuc_da_luu() {
  return (tuy_chon?.bo_cuc ?? []).find((b) => b.dau_an === mau?.dau_an) ?? null;
}

function tu_dau() {
  const b = bo_cuc_da_luu();
  sap = b
    ? { thu_tu: [...b.thu_tu], phan_cach: b.phan_cach ?? null }
    : { thu_tu: mau.cum.map((_, i) => i), phan_cach: null };
}

function voi_bo_cuc(t, bo_cuc) {
  const kq = structuredClone(t ?? {});
  kq.bo_cuc = (kq.bo_cuc ?? []).filter((b) => b.dau_an !== mau.dau_an);
  if (bo_cuc) kq.bo_cuc.push(bo_cuc);
  return kq;
}

function bo_cuc_dang_sap() {
  return { dau_an: mau.dau_an, thu_tu: [...sap.thu_tu], phan_cach: sap.phan_cach };
}

// The sample's new name under the layout being arranged, from the program itself.
async function xem_thu(o) {
  const lan = ++lan_xem;
  try {
    const { tra_loi } = await goi('xem_thu_tuy_chon_ten', voi_bo_cuc(tuy_chon, bo_cuc_dang_sap()));
    if (lan === lan_xem && tra_loi?.ok === true) o.textContent = tra_loi.xem_truoc_mau;
  } catch {
    // the name stays as it was; the next move asks again
  }
}

function di_chuyen(tu, den) {
  if (den < 0 || den >= sap.thu_tu.length || tu === den) return;
  const [x] = sap.thu_tu.splice(tu, 1);
  sap.thu_tu.splice(den, 0, x);
}

function ve_bo_cuc() {
  const vung = lay('khoi-bo-cuc');
  if (!vung) return;
  if (!mau || mau.cum.length < 2) {
    vung.replaceChildren();
    vung.hidden = true;
    return;
  }
  vung.hidden = false;
  const nut = tao('button', {
    lop: 'btn btn-sm btn-link p-0 nut-bo-cuc',
    thuoc_tinh: { type: 'button', 'aria-expanded': String(mo_rong), 'data-khoa': 'bo-cuc:mo' },
    khi: {
      click: () => {
        mo_rong = !mo_rong;
        if (mo_rong) tu_dau();
        ve_bo_cuc();
      },
    },
  }, [bieu_tuong('bi-arrow-left-right'), ' Sắp xếp các phần của tên', bo_cuc_da_luu() ? ' (đang dùng)' : '']);
  if (!mo_rong) {
    vung.replaceChildren(nut);
    return;
  }
  const vi_du = tao('span', { lop: 'ten-file fw-semibold vi-du-bo-cuc', thuoc_tinh: { 'aria-live': 'polite' } });
  const hang = tao('div', {
    lop: 'dong-chip dong-bo-cuc',
    thuoc_tinh: { role: 'list', 'aria-label': 'Thứ tự các phần — Alt+mũi tên để di chuyển, Delete để bỏ' },
  });
  const ve_lai = (tieu_diem) => {
    ve_bo_cuc();
    if (tieu_diem !== undefined) lay('khoi-bo-cuc').querySelector(`[data-vi-tri="${tieu_diem}"]`)?.focus();
  };
  sap.thu_tu.forEach((vt, k) => {
    const phan = tao('span', {
      lop: 'chip-cum chip-giu phan-bo-cuc',
      chu: mau.cum[vt],
      thuoc_tinh: {
        role: 'listitem',
        tabindex: '0',
        draggable: 'true',
        'data-vi-tri': String(vt),
        'aria-label': `${mau.cum[vt]}, phần ${k + 1} trên ${sap.thu_tu.length}`,
      },
    });
    phan.addEventListener('keydown', (e) => {
      if (e.altKey && (e.key === 'ArrowLeft' || e.key === 'ArrowRight')) {
        e.preventDefault();
        di_chuyen(k, e.key === 'ArrowLeft' ? k - 1 : k + 1);
        ve_lai(vt);
      } else if (e.key === 'Delete' || e.key === 'Backspace') {
        e.preventDefault();
        sap.thu_tu.splice(k, 1);
        ve_lai(sap.thu_tu[Math.min(k, sap.thu_tu.length - 1)]);
      }
    });
    phan.addEventListener('dragstart', (e) => {
      e.dataTransfer.setData('text/plain', String(k));
      e.dataTransfer.effectAllowed = 'move';
    });
    phan.addEventListener('dragover', (e) => e.preventDefault());
    phan.addEventListener('drop', (e) => {
      e.preventDefault();
      const tu = Number(e.dataTransfer.getData('text/plain'));
      if (Number.isInteger(tu)) di_chuyen(tu, k);
      ve_lai();
    });
    hang.append(phan);
  });
  const da_bo = mau.cum
    .map((c, vt) => ({ c, vt }))
    .filter(({ vt }) => !sap.thu_tu.includes(vt))
    .map(({ c, vt }) =>
      tao('button', {
        lop: 'btn btn-sm btn-outline-secondary phan-da-bo',
        thuoc_tinh: { type: 'button', title: `Đưa “${c}” trở lại`, 'data-vi-tri-bo': String(vt) },
        khi: {
          click: () => {
            sap.thu_tu.push(vt);
            ve_lai(vt);
          },
        },
      }, [bieu_tuong('bi-plus'), ` ${c}`]),
    );
  const chon = tao(
    'select',
    { lop: 'form-select form-select-sm w-auto', thuoc_tinh: { id: 'phan-cach-bo-cuc', 'data-khoa': 'bo-cuc:phan-cach' } },
    PHAN_CACH.map((o) => tao('option', { chu: o.label, thuoc_tinh: { value: o.value } })),
  );
  chon.value = sap.phan_cach === null ? 'null' : sap.phan_cach;
  chon.addEventListener('change', () => {
    sap.phan_cach = chon.value === 'null' ? null : chon.value;
    xem_thu(vi_du);
  });
  vung.replaceChildren(
    nut,
    tao('div', { lop: 'khung-bo-cuc border rounded p-2 mt-1' }, [
      tao('div', { lop: 'small text-body-secondary mb-1', chu: 'Kéo thả các phần (hoặc Alt+← / Alt+→), Delete để bỏ một phần.' }),
      hang,
      da_bo.length
        ? tao('div', { lop: 'd-flex flex-wrap gap-1 align-items-center mt-1' }, [
            tao('span', { lop: 'small text-body-secondary', chu: 'Đã bỏ:' }),
            ...da_bo,
          ])
        : null,
      tao('div', { lop: 'd-flex align-items-center gap-2 mt-2' }, [
        tao('label', { lop: 'small text-body-secondary', chu: 'Nối bằng', thuoc_tinh: { for: 'phan-cach-bo-cuc' } }),
        chon,
      ]),
      tao('div', { lop: 'd-flex align-items-baseline gap-2 mt-1' }, [
        tao('span', { lop: 'nhan-mo-ta', chu: 'Tên mới' }),
        vi_du,
      ]),
      tao('div', { lop: 'd-flex gap-2 mt-2' }, [
        tao('button', {
          lop: 'btn btn-sm btn-primary',
          chu: 'Áp dụng',
          thuoc_tinh: { type: 'button', 'data-khoa': 'bo-cuc:ap-dung' },
          khi: {
            click: async () => {
              const bo_cuc = bo_cuc_dang_sap();
              if (await doi_tuy_chon((t) => Object.assign(t, voi_bo_cuc(t, bo_cuc)))) mo_rong = false;
              ve_bo_cuc();
            },
          },
        }),
        tao('button', {
          lop: 'btn btn-sm btn-outline-secondary',
          chu: 'Như tên gốc',
          thuoc_tinh: { type: 'button', 'data-khoa': 'bo-cuc:bo' },
          khi: {
            click: async () => {
              if (bo_cuc_da_luu()) await doi_tuy_chon((t) => Object.assign(t, voi_bo_cuc(t, null)));
              mo_rong = false;
              ve_bo_cuc();
            },
          },
        }),
      ]),
    ]),
  );
  xem_thu(vi_du);
}

export function khoi_dong_bo_cuc() {
  theo_doi_tuy_chon((t) => {
    tuy_chon = t;
    if (!mo_rong) ve_bo_cuc();
  });
  dang_ky_ve((snap) => {
    const dau_an = dau_an_tu_mo_ta(snap.mo_ta_cau_truc_mau);
    const cum = (snap.xem_cum_mau ?? []).map((c) => String(c.noi_dung));
    const moi = snap.stem_mau && cum.length ? { dau_an, cum } : null;
    if (JSON.stringify(moi) === JSON.stringify(mau)) return;
    mau = moi;
    mo_rong = false;
    ve_bo_cuc();
  });
}
