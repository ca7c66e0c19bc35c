// Rule sets on the page: "Lưu bộ quy tắc…" and "Mở bộ quy tắc…" (Ctrl+S, Ctrl+O), the report after a set
// is opened, the structure view of the folder (each structure with its count and an example before →
// after, "cấu trúc mới" for those the opened set never saw, the clusters no rule covers; the example's parts
// and those clusters each a click from a rule) and the filter of the preview by structure. The program
// answers every count; the page only shows them.
import { tao, lay } from './dom.js';
import { bao_loi } from './thong_bao.js';
import { bao_loi_goi, dang_ky_ve, day_ban_nhap, goi } from './ung_dung.js';
import { lenh_tao_lai } from './tao_lai_quy_tac.js';
import { dat_loc_hang } from './bang_ket_qua.js';
import { nut_cum_chua_co } from './cum_chua_co.js';
import { lay_cum, ve_cum } from './cum_hang.js';
import { mo_chon_cum } from './chon_cum.js';

const trang = {
  da_mo: null, // the path of the set opened in this session, while its rules stand
  loc: null, // {dau_an, mo_ta}: the structure the preview is filtered by
};

function hop() {
  return bootstrap.Modal.getOrCreateInstance(lay('hop-cau-truc'));
}

async function luu() {
  try {
    await day_ban_nhap();
    const { tra_loi } = await goi('luu_bo_quy_tac');
    if (tra_loi?.ok === true) {
      lay('trang-thai-bo-quy-tac').textContent = `Đã lưu bộ quy tắc: ${tra_loi.duong_dan}`;
    } else if (tra_loi?.ok === false && tra_loi.error !== undefined) {
      bao_loi(tra_loi.error);
    }
  } catch (e) {
    bao_loi_goi(e);
  }
}

async function mo() {
  const tra_loi = await lenh_tao_lai('mo_bo_quy_tac');
  if (tra_loi?.ok !== true) return;
  trang.da_mo = tra_loi.duong_dan;
  lay('trang-thai-bo-quy-tac').textContent = `Bộ quy tắc: ${tra_loi.duong_dan}`;
  await hien_cau_truc(tra_loi.ghi_chu ?? [], true);
}

// The parts of a structure no rule covers, each a click from a rule for its text.
function cum_chua_co(c) {
  const ds = c.cum_khong_khop ?? [];
  if (!ds.length) return null;
  const dong = tao('div', { lop: 'small text-body-secondary d-flex flex-wrap align-items-center gap-1 mt-1' }, [
    'Chưa có quy tắc:',
  ]);
  dong.append(...ds.map((k) => nut_cum_chua_co(k, () => dong)));
  return dong;
}

function dong_cau_truc(c) {
  return tao('tr', { lop: c.moi ? 'cau-truc-moi' : '', thuoc_tinh: { 'data-dau-an': c.dau_an } }, [
    tao('td', {}, [
      tao('span', { lop: 'font-monospace', chu: c.mo_ta || '(không có cụm)' }),
      c.moi ? tao('span', { lop: 'badge text-bg-warning ms-2', chu: 'cấu trúc mới' }) : null,
      cum_chua_co(c),
    ]),
    tao('td', { lop: 'text-end', chu: String(c.so_file) }),
    tao('td', { lop: 'small' }, [
      tao('div', { lop: 'dong-vi-du' }, [
        tao('span', { lop: 'vi-du-cau-truc', chu: c.vi_du, thuoc_tinh: { 'data-ten': c.vi_du } }),
        ' → ',
        tao('span', { chu: c.ten_moi }),
      ]),
    ]),
    tao('td', {}, [
      tao('button', {
        lop: 'btn btn-sm btn-outline-primary text-nowrap nut-loc-cau-truc',
        chu: 'Xem các file',
        thuoc_tinh: { type: 'button' },
        khi: { click: () => loc_theo(c) },
      }),
    ]),
  ]);
}

// Each structure's example shows its parts as controls, as the program cuts them under the current rules.
function ve_vi_du_thanh_cum(bang) {
  return Promise.all(
    [...bang.querySelectorAll('.vi-du-cau-truc[data-ten]')].map(async (o) => {
      const ten = o.dataset.ten;
      const cum = await lay_cum(ten);
      if (cum?.length && o.isConnected) ve_cum(o, ten, cum, { tab: true });
    }),
  );
}

function chon_phan_vi_du(e) {
  const phan = e.target.closest?.('.vi-du-cau-truc .cum-phan');
  if (!phan) return false;
  const d = phan.dataset;
  mo_chon_cum(phan, d.cum, d.hanhDong, d.thayBang, { sau: phan.closest('.dong-vi-du') });
  return true;
}

// The structure view; after opening a set, with the set's notes and what it has never seen.
async function hien_cau_truc(ghi_chu = [], sau_khi_mo = false) {
  let tra_loi;
  try {
    ({ tra_loi } = await goi('thong_ke_cau_truc'));
  } catch (e) {
    bao_loi_goi(e);
    return;
  }
  if (tra_loi?.ok !== true) {
    if (tra_loi?.error !== undefined) bao_loi(tra_loi.error);
    return;
  }
  const ds = tra_loi.cau_truc ?? [];
  const moi = ds.filter((c) => c.moi);
  const khong_phu = ds.filter((c) => (c.cum_khong_khop ?? []).length > 0);
  const tom_tat = [`${ds.length} cấu trúc trong ${ds.reduce((s, c) => s + c.so_file, 0)} file.`];
  if (sau_khi_mo) {
    tom_tat.push(
      moi.length
        ? `${moi.length} cấu trúc mới mà bộ quy tắc chưa gặp (${moi.reduce((s, c) => s + c.so_file, 0)} file).`
        : 'Bộ quy tắc đã gặp mọi cấu trúc của thư mục.',
    );
    if (khong_phu.length) tom_tat.push(`${khong_phu.length} cấu trúc có cụm chưa có quy tắc.`);
  }
  lay('tieu-de-cau-truc').textContent = sau_khi_mo ? 'Đã mở bộ quy tắc' : 'Cấu trúc tên trong thư mục';
  lay('tom-tat-cau-truc').replaceChildren(
    ...[...ghi_chu, ...tom_tat].map((chu) => tao('div', { chu })),
  );
  lay('bang-cau-truc').replaceChildren(...ds.map(dong_cau_truc));
  ve_vi_du_thanh_cum(lay('bang-cau-truc'));
  hop().show();
}

// A rule made from the view changes the folder's structures' new names and uncovered parts: the open view
// follows each new scan, keeping the focus on the structure's row it was in.
async function ve_lai_cau_truc() {
  const { tra_loi } = await goi('thong_ke_cau_truc');
  if (tra_loi?.ok !== true || !lay('hop-cau-truc').classList.contains('show')) return;
  const bang = lay('bang-cau-truc');
  const dang_chon = bang.contains(document.activeElement) ? document.activeElement : null;
  const dau_an = dang_chon?.closest('tr')?.dataset.dauAn;
  bang.replaceChildren(...(tra_loi.cau_truc ?? []).map(dong_cau_truc));
  await ve_vi_du_thanh_cum(bang);
  if (dau_an === undefined || !bang.isConnected) return;
  const hang = [...bang.querySelectorAll('tr')].find((tr) => tr.dataset.dauAn === dau_an);
  const nut = [...(hang?.querySelectorAll('button, .cum-phan') ?? [])];
  (nut.find((n) => n.dataset.cum !== undefined && n.dataset.cum === dang_chon.dataset.cum) ?? nut.at(-1))?.focus();
}

async function ap_loc() {
  if (!trang.loc) {
    dat_loc_hang(null);
    lay('loc-cau-truc').hidden = true;
    return;
  }
  const { tra_loi } = await goi('hang_theo_cau_truc', trang.loc.dau_an);
  if (!trang.loc || tra_loi?.ok !== true) return;
  dat_loc_hang(new Set(tra_loi.hang));
  lay('chu-loc-cau-truc').textContent = `Cấu trúc: ${trang.loc.mo_ta || '(không có cụm)'}`;
  lay('loc-cau-truc').hidden = false;
}

function loc_theo(c) {
  trang.loc = { dau_an: c.dau_an, mo_ta: c.mo_ta };
  hop().hide();
  ap_loc().catch(bao_loi_goi);
}

// What the rename confirmation adds: how many ready files belong to structures the opened set never saw.
export async function canh_bao_cau_truc_moi() {
  if (!trang.da_mo) return '';
  const { tra_loi } = await goi('thong_ke_cau_truc');
  const moi = (tra_loi?.cau_truc ?? []).filter((c) => c.moi);
  if (!moi.length) return '';
  const so = moi.reduce((s, c) => s + c.so_file, 0);
  return `Có ${so} file thuộc ${moi.length} cấu trúc mới mà bộ quy tắc chưa gặp — chúng cũng sẽ được đổi tên.`;
}

export function khoi_dong_bo_quy_tac() {
  lay('nut-luu-bo-quy-tac').addEventListener('click', () => luu());
  lay('nut-mo-bo-quy-tac').addEventListener('click', () => mo().catch(bao_loi_goi));
  lay('nut-cau-truc').addEventListener('click', () => hien_cau_truc().catch(bao_loi_goi));
  const bang = lay('bang-cau-truc');
  bang.addEventListener('click', chon_phan_vi_du);
  bang.addEventListener('keydown', (e) => {
    if ((e.key === 'Enter' || e.key === ' ') && chon_phan_vi_du(e)) e.preventDefault();
  });
  lay('nut-bo-loc-cau-truc').addEventListener('click', () => {
    trang.loc = null;
    ap_loc().catch(bao_loi_goi);
  });
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey) return;
    const phim = e.key.toLowerCase();
    if (phim !== 's' && phim !== 'o') return;
    e.preventDefault();
    if (document.querySelector('.modal.show')) return;
    if (phim === 's') luu();
    else mo().catch(bao_loi_goi);
  });
  // The filter follows every new result list; a fresh derivation forgets the opened set.
  let hang_truoc = null;
  dang_ky_ve((snap) => {
    if (!snap.co_quy_tac || (trang.da_mo && !snap.quy_tac?.length)) trang.da_mo = null;
    if (snap.ket_qua !== hang_truoc) {
      hang_truoc = snap.ket_qua;
      if (trang.loc) ap_loc().catch(bao_loi_goi);
      if (lay('hop-cau-truc').classList.contains('show') && !lay('bang-cau-truc').querySelector('.chon-cum'))
        ve_lai_cau_truc().catch(bao_loi_goi);
    }
    lay('nut-luu-bo-quy-tac').disabled = !snap.co_quy_tac;
  });
}
