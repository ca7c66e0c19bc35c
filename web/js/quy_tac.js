// The rule table: one row per rule, in the program's order, with the column "Hành động" offering the
// program's action labels. Edits change the draft rule in place (unknown keys stay) and go back after a
// pause; the table is rebuilt only when the number of rules changes, so typing never loses the caret.
// Beside each rule stands what it decided in the last scan (thong_ke_quy_tac): how many files, which
// clusters, and for a rule that decides nothing, the rule before it that took its clusters.
import { tao, bieu_tuong, lay, dat_gia_tri, ve_giu_tieu_diem, dat_chu, dat_thuoc_tinh } from './dom.js';
import { nhap, sua } from './ban_nhap.js';
import { lenh_tao_lai } from './tao_lai_quy_tac.js';
import { chu_cua_mau, ten_quy_tac, tom_tat_bang_chu, vi_du_hien_tai } from './mo_ta_mau.js';
import { dang_ky_ve, huy_tra_cuu, tra_cuu } from './ung_dung.js';
import { bo_lap_giong } from './dang_unicode.js';

// Columns in table order; the "chi tiết" ones (how a rule matches) show only in the detailed view.
const COT = [
  { khoa: 'vi_du', nhan: 'Ví dụ', lop: 'cot-vi-du' },
  { khoa: 'so_file', nhan: 'Số file', lop: 'cot-so-file' },
  { khoa: 'kieu_khop', nhan: 'Khớp', lop: 'cot-khop cot-chi-tiet' },
  { khoa: 'gia_tri', nhan: 'Giá trị', lop: 'cot-gia-tri cot-chi-tiet' },
  { khoa: 'hanh_dong', nhan: 'Hành động', lop: 'cot-hanh-dong' },
  { khoa: 'thay_bang', nhan: 'Thay bằng', lop: 'cot-thay' },
  { khoa: 'uu_tien', nhan: 'Ưu tiên', lop: 'cot-uu-tien cot-chi-tiet' },
];

let bang = null; // {hang: [{...controls}], chu_ky, mo_ta, table}
let chi_tiet = false; // the page's own view state: show how each rule matches
let thong_ke = null; // the records of thong_ke_quy_tac for the rules on screen, or null

function tao_chon(tuy_chon) {
  return tao(
    'select',
    { lop: 'form-select form-select-sm' },
    tuy_chon.map((o) => tao('option', { chu: o.label, thuoc_tinh: { value: o.value } })),
  );
}

// A value the options lack (a rule edited elsewhere) still shows as itself instead of a wrong label.
function chon_gia_tri(select, gia_tri) {
  const v = String(gia_tri ?? '');
  if (![...select.options].some((o) => o.value === v))
    select.append(tao('option', { chu: v, thuoc_tinh: { value: v } }));
  if (select.value !== v) select.value = v;
}

// How the notes name a rule: a derived pattern in words, another pattern by itself, an exact rule by its text.
const nhan_quy_tac = ten_quy_tac;

// What the last scan says of row i, when the counts on screen belong to these rules.
function thong_ke_cua(i) {
  return Array.isArray(thong_ke) && bang && thong_ke.length === bang.hang.length ? thong_ke[i] : null;
}

function tao_hang(i, snap) {
  const h = {
    vi_du: tao('span', { lop: 'vi-du text-truncate' }),
    mo_ta_khop: tao('span', { lop: 'mo-ta-khop small text-body-secondary text-truncate' }),
    so_file: tao('span', { lop: 'badge rounded-pill so-file-quy-tac' }),
    kieu_khop: tao_chon(snap.kieu_khop_options ?? []),
    gia_tri: tao('input', {
      lop: 'form-control form-control-sm o-gia-tri',
      thuoc_tinh: { type: 'text', spellcheck: 'false' },
    }),
    hanh_dong: tao_chon(snap.hanh_dong_options ?? []),
    thay_bang: tao('input', {
      lop: 'form-control form-control-sm',
      thuoc_tinh: { type: 'text', placeholder: 'Nhập nội dung…' },
    }),
    uu_tien: tao('input', {
      lop: 'form-control form-control-sm o-uu-tien',
      thuoc_tinh: { type: 'number', step: '1', inputmode: 'numeric' },
    }),
  };
  for (const [khoa, el] of Object.entries(h)) el.dataset.khoa = `quy-tac:${i}:${khoa}`;
  h.i = i;

  const doi = (ham, ngay = false) => {
    sua((n) => ham(n.quy_tac[i]), { ngay });
    cap_nhat_hang(h, nhap.quy_tac[i]);
  };
  h.kieu_khop.addEventListener('change', () => doi((q) => (q.kieu_khop = h.kieu_khop.value), true));
  h.gia_tri.addEventListener('input', () => doi((q) => (q.gia_tri = h.gia_tri.value)));
  h.hanh_dong.addEventListener('change', () => doi((q) => (q.hanh_dong = h.hanh_dong.value), true));
  h.thay_bang.addEventListener('input', () => doi((q) => (q.thay_bang = h.thay_bang.value)));
  h.uu_tien.addEventListener('input', () => {
    const so = Number(h.uu_tien.value);
    if (h.uu_tien.value.trim() !== '' && Number.isInteger(so)) doi((q) => (q.uu_tien = so));
  });
  // Values the program keeps differently (or a half-typed number) show as stored once the user leaves.
  for (const el of [h.gia_tri, h.thay_bang, h.uu_tien]) {
    el.addEventListener('blur', () => queueMicrotask(() => cap_nhat_hang(h, nhap.quy_tac[i])));
  }

  h.tr = tao(
    'tr',
    {},
    COT.map((c) => tao('td', { lop: c.lop }, [h[c.khoa], c.khoa === 'vi_du' ? h.mo_ta_khop : null])),
  );
  h.ghi_chu = tao('td', { lop: 'ghi-chu-quy-tac', thuoc_tinh: { colspan: String(COT.length) } });
  h.tr_ghi_chu = tao('tr', { lop: 'hang-ghi-chu', thuoc_tinh: { hidden: true } }, [h.ghi_chu]);
  return h;
}

// What the rule decided: the count (marked when it is 0, its examples in the tooltip) and, on a line
// of its own, why a rule decides nothing and any note the program has on it.
function cap_nhat_thong_ke(h, tk) {
  // Written again only when the record (or the rule it names as taking the clusters) changed.
  const che_boi = Number.isInteger(tk?.che_boi) ? nhan_quy_tac(nhap.quy_tac[tk.che_boi]) : null;
  const khoa = JSON.stringify([tk ?? null, che_boi]);
  if (h.khoa_thong_ke === khoa) return;
  h.khoa_thong_ke = khoa;
  h.tr.classList.toggle('quy-tac-khong-dung', tk?.so_file === 0);
  if (!tk) {
    h.so_file.textContent = '';
    h.so_file.className = 'badge rounded-pill so-file-quy-tac';
    h.so_file.removeAttribute('title');
    h.tr_ghi_chu.hidden = true;
    h.tr.classList.remove('co-ghi-chu');
    return;
  }
  const so = Number(tk.so_file ?? 0);
  // Two spellings of one word ("hòa", "hoà") are one example: the rule treats them alike.
  const vi_du = bo_lap_giong(Array.isArray(tk.vi_du) ? tk.vi_du.map(String) : []);
  h.so_file.textContent = String(so);
  h.so_file.className = `badge rounded-pill so-file-quy-tac ${so ? 'text-bg-light border' : 'text-bg-warning'}`;
  h.so_file.title = so ? `${so} file có cụm do quy tắc này quyết định — ví dụ: ${vi_du.join(', ')}` : 'Không quyết định cụm nào';
  const dong = [];
  if (so === 0) {
    const che = Number.isInteger(tk.che_boi) ? nhap.quy_tac[tk.che_boi] : null;
    dong.push(
      tao('div', { lop: 'text-body-secondary' }, [
        bieu_tuong('bi-slash-circle'),
        che
          ? ` Không quyết định cụm nào — quy tắc “${nhan_quy_tac(che)}” đứng trước đã khớp các cụm này.`
          : ' Không quyết định cụm nào — không cụm nào trong thư mục khớp quy tắc này.',
      ]),
    );
  }
  if (tk.canh_bao) {
    dong.push(tao('div', { lop: 'text-warning-emphasis' }, [bieu_tuong('bi-exclamation-triangle-fill'), ` ${tk.canh_bao}`]));
  }
  h.ghi_chu.replaceChildren(...dong);
  h.tr_ghi_chu.hidden = dong.length === 0;
  h.tr.classList.toggle('co-ghi-chu', dong.length > 0);
}

function ve_thong_ke() {
  if (!bang) return;
  const khop = Array.isArray(thong_ke) && thong_ke.length === bang.hang.length;
  bang.hang.forEach((h, i) => {
    cap_nhat_thong_ke(h, khop ? thong_ke[i] : null);
    cap_nhat_hang(h, nhap.quy_tac[i]);
  });
}

// Asked after every snapshot with rules and rows (without rows there is nothing to count, and a folder
// gone away would only fail the look-up); an answer that a newer request has overtaken is dropped.
function hoi_thong_ke(snap) {
  if (!snap.co_quy_tac || !snap.ket_qua?.length) {
    huy_tra_cuu('thong_ke_quy_tac');
    thong_ke = null;
    return;
  }
  const loi = lay('loi-thong-ke-quy-tac');
  const khi_loi = (thong_diep) => {
    loi.textContent = `Không đếm được file theo quy tắc: ${thong_diep}`;
    loi.hidden = false;
  };
  tra_cuu('thong_ke_quy_tac', { khi_loi }).then((tra_loi) => {
    if (!tra_loi) return;
    loi.hidden = true;
    thong_ke = tra_loi.quy_tac;
    ve_thong_ke();
  });
}

function cap_nhat_hang(h, r) {
  if (!r) return;
  // The labels name the cluster, which changes when a rescan brings other rules of the same number, and
  // follows the rule's value as it is edited.
  const cum = vi_du_hien_tai(r, thong_ke_cua(h.i));
  dat_chu(h.vi_du, cum);
  dat_thuoc_tinh(h.vi_du, 'title', cum);
  const chu = chu_cua_mau(r);
  const mo_ta = chu ?? (r.kieu_khop === 'regex' ? `mẫu ${r.gia_tri ?? ''}` : '');
  dat_chu(h.mo_ta_khop, mo_ta);
  dat_thuoc_tinh(h.mo_ta_khop, 'title', r.kieu_khop === 'regex' ? `Biểu thức: ${r.gia_tri ?? ''}` : '');
  if (h.mo_ta_khop.hidden !== !mo_ta) h.mo_ta_khop.hidden = !mo_ta;
  dat_thuoc_tinh(h.kieu_khop, 'aria-label', `Kiểu khớp của cụm “${cum}”`);
  dat_thuoc_tinh(h.gia_tri, 'aria-label', `Giá trị khớp của cụm “${cum}”`);
  dat_thuoc_tinh(h.hanh_dong, 'aria-label', `Hành động cho cụm “${cum}”`);
  dat_thuoc_tinh(h.thay_bang, 'aria-label', `Thay cụm “${cum}” bằng`);
  dat_thuoc_tinh(h.uu_tien, 'aria-label', `Ưu tiên của cụm “${cum}”`);
  chon_gia_tri(h.kieu_khop, r.kieu_khop ?? 'chinh_xac');
  dat_gia_tri(h.gia_tri, r.gia_tri);
  h.gia_tri.classList.toggle('font-monospace', r.kieu_khop === 'regex');
  chon_gia_tri(h.hanh_dong, r.hanh_dong ?? 'giu');
  dat_gia_tri(h.thay_bang, r.thay_bang);
  const la_thay = r.hanh_dong === 'thay';
  if (h.thay_bang.disabled !== !la_thay) h.thay_bang.disabled = !la_thay;
  h.thay_bang.classList.toggle('is-invalid', la_thay && !String(r.thay_bang ?? '').trim());
  dat_gia_tri(h.uu_tien, r.uu_tien ?? '');
  dat_thuoc_tinh(h.tr, 'data-hanh-dong', r.hanh_dong ?? 'giu');
}

function tao_bang(snap) {
  const tbody = tao('tbody');
  const hang = nhap.quy_tac.map((_, i) => tao_hang(i, snap));
  tbody.append(...hang.flatMap((h) => [h.tr, h.tr_ghi_chu]));
  const table = tao('table', { lop: `table table-sm align-middle bang-quy-tac mb-0${chi_tiet ? ' chi-tiet' : ''}` }, [
    tao('thead', {}, [
      tao(
        'tr',
        {},
        COT.map((c) => tao('th', { lop: c.lop, chu: c.nhan, thuoc_tinh: { scope: 'col' } })),
      ),
    ]),
    tbody,
  ]);
  return { khung: tao('div', { lop: 'khung-bang-quy-tac' }, [table]), hang, table };
}

function cong_tac_chi_tiet() {
  const input = tao('input', {
    lop: 'form-check-input',
    thuoc_tinh: { type: 'checkbox', role: 'switch', id: 'hien-chi-tiet-khop', 'data-khoa': 'quy-tac:chi-tiet' },
  });
  input.checked = chi_tiet;
  input.addEventListener('change', () => {
    chi_tiet = input.checked;
    bang?.table.classList.toggle('chi-tiet', chi_tiet);
  });
  return tao('div', { lop: 'd-flex align-items-center justify-content-between gap-2 mb-1' }, [
    tao('span', { lop: 'small text-body-secondary', chu: 'Mỗi cụm tên khớp một quy tắc; chọn giữ, thay hoặc xóa.' }),
    tao('div', { lop: 'form-check form-switch mb-0 text-nowrap' }, [
      input,
      tao('label', { lop: 'form-check-label small', chu: 'Hiện cách khớp', thuoc_tinh: { for: 'hien-chi-tiet-khop' } }),
    ]),
  ]);
}

function ve_trong(vung) {
  bang = null;
  vung.replaceChildren(
    tao('div', { lop: 'trang-trong' }, [
      bieu_tuong('bi-list-check fs-2 text-body-tertiary'),
      tao('p', { lop: 'mb-2', chu: 'Chưa có quy tắc.' }),
      tao('p', {
        lop: 'small text-body-secondary mb-2',
        chu: 'Chọn thư mục và loại file: chương trình tự học quy tắc từ tên các file. Hoặc chọn vài file mẫu.',
      }),
      tao('button', {
        lop: 'btn btn-sm btn-outline-primary',
        chu: 'Quét tự động',
        thuoc_tinh: { type: 'button', 'data-khoa': 'quy-tac:quet' },
        khi: { click: () => lenh_tao_lai('quet_tu_dong') },
      }),
    ]),
  );
}

function ve_quy_tac(snap) {
  const vung = lay('khoi-quy-tac');
  const so = nhap.quy_tac.length;
  dat_chu(lay('dem-quy-tac'), String((snap.quy_tac ?? []).length));
  hoi_thong_ke(snap);
  if (!so) {
    ve_giu_tieu_diem(vung, () => ve_trong(vung));
    return;
  }
  const chu_ky = `${so}|${JSON.stringify(snap.hanh_dong_options)}|${JSON.stringify(snap.kieu_khop_options)}`;
  if (!bang || bang.chu_ky !== chu_ky) {
    ve_giu_tieu_diem(vung, () => {
      const { khung, hang, table } = tao_bang(snap);
      const mo_ta = tao('div', { lop: 'mo-ta-quy-tac' });
      bang = { hang, chu_ky, mo_ta, table, khoa_mo_ta: null };
      hang.forEach((h, i) => cap_nhat_hang(h, nhap.quy_tac[i]));
      vung.replaceChildren(cong_tac_chi_tiet(), khung, mo_ta);
    });
  } else {
    bang.hang.forEach((h, i) => cap_nhat_hang(h, nhap.quy_tac[i]));
  }
  // The counts of the previous scan stay until the new ones come, unless the rules are others now.
  ve_thong_ke();
  const khoa_mo_ta = JSON.stringify([snap.mo_ta_quy_tac ?? null, snap.mo_ta_quy_tac_goc ?? null]);
  if (bang.khoa_mo_ta === khoa_mo_ta) return;
  bang.khoa_mo_ta = khoa_mo_ta;
  bang.mo_ta.replaceChildren(
    snap.mo_ta_quy_tac
      ? tao('div', { thuoc_tinh: { title: snap.mo_ta_quy_tac } }, [
          tao('span', { lop: 'nhan-mo-ta', chu: 'Tóm tắt: ' }),
          tom_tat_bang_chu(snap.mo_ta_quy_tac),
        ])
      : null,
    snap.mo_ta_quy_tac_goc
      ? tao('div', { lop: 'text-body-secondary' }, [
          tao('span', { lop: 'nhan-mo-ta', chu: 'Chỉ quy tắc cụm: ' }),
          tom_tat_bang_chu(snap.mo_ta_quy_tac_goc),
        ])
      : null,
  );
}

export function khoi_dong_quy_tac() {
  dang_ky_ve(ve_quy_tac);
}
