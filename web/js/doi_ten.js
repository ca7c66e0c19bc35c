// The rename and its undo: the button carries the number of ready files, a confirmation names the folder
// and what the check foretells, every control is disabled while the program renames or undoes (a progress
// bar follows "dalvorine:tien-do"), and the outcome lists the files renamed and those that were not, both
// ready to copy, with the undo offered while the session has something to undo.
import { canh_bao_cau_truc_moi } from './bo_quy_tac.js';
import { tao, bieu_tuong, lay } from './dom.js';
import { bao_loi_goi, dang_ky_ve, day_ban_nhap, goi, ui, ve, xu_ly_tra_loi } from './ung_dung.js';
import { bao_loi } from './thong_bao.js';
import { dang_ky_ke_hoach, ke_hoach_hien_tai, lay_ke_hoach_ngay } from './ke_hoach.js';

const SO_LY_DO_DAU = 3; // reasons shown in the confirmation
const VIEC = {
  doi_ten: 'Đang đổi tên…',
  hoan_tac: 'Đang hoàn tác…',
};

let nhat_ky = []; // the renames hoan_tac would take back now, [{cu, moi}]
let viec_dang_chay = 'doi_ten';

function so_san_sang(snap) {
  return Number(snap?.doi_ten_ke_hoach?.so_file_san_sang ?? 0);
}

function co_the_doi(snap) {
  return so_san_sang(snap) > 0 && snap?.doi_ten_ke_hoach?.co_the_doi_ten !== false;
}

function ghi_chu(snap) {
  const hang = snap.ket_qua ?? [];
  const dem = (tt) => hang.filter((r) => r.trang_thai === tt).length;
  if (!hang.length) return 'Chưa có file để đổi tên.';
  const phan = [];
  if (co_the_doi(snap)) phan.push(`Sẵn sàng ${so_san_sang(snap)}/${hang.length} file`);
  const trung = dem('TRÙNG');
  if (trung) phan.push(`${trung} tên trùng sẽ được thêm số`);
  const cho = dem('CHỜ');
  if (cho) phan.push(snap.co_quy_tac ? `${cho} file chờ nội dung thay thế` : `${cho} file chờ quy tắc`);
  const se_loi = co_the_doi(snap) ? (ke_hoach_hien_tai()?.se_loi.length ?? 0) : 0;
  if (se_loi) phan.push(`${se_loi} file sẽ không đổi được`);
  if (!phan.length) return 'Không có file nào cần đổi tên.';
  return phan.join(' · ');
}

function ve_nut(snap) {
  const n = so_san_sang(snap);
  lay('chu-nut-doi-ten').textContent = n > 0 ? `Đổi tên ${n} file` : 'Đổi tên';
  lay('nut-doi-ten').disabled = ui.dang_doi_ten || !co_the_doi(snap);
  const chu = ui.dang_doi_ten ? '' : ghi_chu(snap);
  lay('ghi-chu-doi-ten').textContent = chu;
  lay('ghi-chu-doi-ten').title = chu;
  ve_nut_hoan_tac();
}

function ve_nut_hoan_tac() {
  const nut = lay('nut-hoan-tac');
  nut.hidden = nhat_ky.length === 0;
  nut.disabled = ui.dang_doi_ten;
  lay('chu-nut-hoan-tac').textContent = `Hoàn tác ${nhat_ky.length} file`;
  nut.title = 'Đổi các file của lượt đổi tên gần nhất về tên cũ';
}

async function cap_nhat_nhat_ky() {
  const { tra_loi } = await goi('lay_nhat_ky_doi_ten');
  nhat_ky = tra_loi?.ok === true && Array.isArray(tra_loi.cap) ? tra_loi.cap : [];
  ve_nut_hoan_tac();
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

function bat_dang_doi_ten(dang, viec = 'doi_ten') {
  ui.dang_doi_ten = dang;
  viec_dang_chay = viec;
  lay('thanh-tien-do').setAttribute('aria-label', viec === 'hoan_tac' ? 'Tiến độ hoàn tác' : 'Tiến độ đổi tên');
  lay('vung-dieu-khien').disabled = dang;
  lay('nut-gioi-thieu').disabled = dang;
  lay('tien-do').hidden = !dang;
  if (dang) dat_tien_do(0, 0);
  if (ui.snap) ve_nut(ui.snap);
}

// The outcome of a rename (`da_doi`: the renames it made) or of an undo (`da_doi` null).
function hien_ket_qua(tl, da_doi, la_hoan_tac = false) {
  const thanh_cong = Number(tl.thanh_cong ?? 0);
  const tong = Number(tl.tong ?? 0);
  const loi = Array.isArray(tl.loi) ? tl.loi.map(String) : [];
  const du = loi.length === 0 && thanh_cong === tong;
  lay('tieu-de-ket-qua').textContent = la_hoan_tac ? 'Kết quả hoàn tác' : 'Kết quả đổi tên';
  const tom_tat = la_hoan_tac ? `Đã đưa ${thanh_cong}/${tong} file về tên cũ.` : `Đã đổi tên ${thanh_cong}/${tong} file.`;
  lay('tom-tat-ket-qua').replaceChildren(
    bieu_tuong(du ? 'bi-check-circle-fill text-success fs-4' : 'bi-exclamation-triangle-fill text-warning fs-4'),
    tao('span', { chu: tom_tat, thuoc_tinh: { id: 'chu-ket-qua' } }),
  );
  const doi = da_doi ?? [];
  lay('khoi-da-doi').hidden = doi.length === 0;
  lay('tieu-de-da-doi').textContent = `Đã đổi tên ${doi.length} file (tên cũ → tên mới):`;
  lay('danh-sach-da-doi').value = doi.map((c) => `${c.cu} → ${c.moi}`).join('\n');
  lay('danh-sach-da-doi').dataset.chep = doi.map((c) => `${c.cu}\t${c.moi}`).join('\n');
  lay('khoi-loi').hidden = loi.length === 0;
  lay('tieu-de-loi').textContent = la_hoan_tac
    ? `Không đưa được ${loi.length} file về tên cũ:`
    : `Không đổi được ${loi.length} file:`;
  lay('danh-sach-loi').value = loi.join('\n');
  ve_nut_hoan_tac_ket_qua();
  bootstrap.Modal.getOrCreateInstance(lay('hop-ket-qua')).show();
}

function ve_nut_hoan_tac_ket_qua() {
  const nut = lay('nut-hoan-tac-ket-qua');
  nut.hidden = nhat_ky.length === 0;
  nut.querySelector('span').textContent = `Hoàn tác ${nhat_ky.length} file`;
}

async function sao_chep(o, nut, chu) {
  const nhan = nut.querySelector('span');
  try {
    await navigator.clipboard.writeText(chu);
  } catch {
    // Without clipboard permission, a selected text is still one Ctrl+C away.
    o.focus();
    o.select();
    document.execCommand?.('copy');
  }
  nhan.textContent = 'Đã sao chép';
  setTimeout(() => (nhan.textContent = 'Sao chép danh sách'), 2000);
}

// The colliding new names, as the confirmation counts them: those that received a collision index, and
// those that equal the name of a file that keeps its name (no index; their renames will fail).
function dem_trung(hang) {
  const giu_nguyen = new Set();
  for (const r of hang) if (r.trang_thai === 'BỎ QUA') giu_nguyen.add(r.cu);
  let co_chi_so = 0;
  let trung_file_giu = 0;
  for (const r of hang) {
    if (r.trang_thai !== 'TRÙNG') continue;
    if (giu_nguyen.has(r.moi)) trung_file_giu += 1;
    else co_chi_so += 1;
  }
  return { co_chi_so, trung_file_giu };
}

function ve_trung_xac_nhan(snap) {
  const { co_chi_so, trung_file_giu } = dem_trung(snap.ket_qua ?? []);
  const dong = [];
  if (co_chi_so) dong.push(`${co_chi_so} tên mới bị trùng nhau nên được thêm số thứ tự để phân biệt.`);
  if (trung_file_giu) {
    dong.push(`${trung_file_giu} tên mới trùng tên một file được giữ nguyên nên sẽ không đổi được.`);
  }
  const ds = lay('trung-xac-nhan');
  ds.replaceChildren(...dong.map((chu) => tao('li', { chu })));
  ds.hidden = dong.length === 0;
}

async function hoi_xac_nhan() {
  await day_ban_nhap();
  const snap = ui.snap;
  if (!co_the_doi(snap)) return;
  const n = so_san_sang(snap);
  const ke_hoach = await lay_ke_hoach_ngay().catch(() => null);
  if (ui.snap !== snap) return; // the state changed while the plan was checked
  const se_loi = ke_hoach?.se_loi ?? [];
  const se_doi = ke_hoach ? ke_hoach.se_doi : n;
  lay('noi-dung-xac-nhan').textContent = se_loi.length
    ? `Sẽ đổi tên ${se_doi} file, ${se_loi.length} file sẽ không đổi được, trong thư mục:`
    : `Đổi tên ${n} file trong thư mục:`;
  lay('thu-muc-xac-nhan').textContent = snap.thu_muc ?? '';
  ve_trung_xac_nhan(snap);
  lay('khoi-se-loi').hidden = se_loi.length === 0;
  lay('tieu-de-se-loi').textContent =
    se_loi.length > SO_LY_DO_DAU ? `${se_loi.length} file sẽ không đổi được, ví dụ:` : 'File sẽ không đổi được:';
  lay('danh-sach-se-loi').replaceChildren(
    ...se_loi.slice(0, SO_LY_DO_DAU).map((h) => tao('li', { chu: `${h.cu}: ${h.ly_do}` })),
  );
  lay('nut-dong-y-doi-ten').textContent = se_loi.length ? `Đổi tên ${se_doi} file` : `Đổi tên ${n} file`;
  const cau_truc_moi = await canh_bao_cau_truc_moi().catch(() => '');
  if (ui.snap !== snap) return;
  lay('cau-truc-moi-xac-nhan').textContent = cau_truc_moi;
  lay('cau-truc-moi-xac-nhan').hidden = !cau_truc_moi;
  bootstrap.Modal.getOrCreateInstance(lay('hop-xac-nhan')).show();
}

async function doi_ten() {
  bootstrap.Modal.getOrCreateInstance(lay('hop-xac-nhan')).hide();
  bat_dang_doi_ten(true);
  try {
    await day_ban_nhap();
    const { tra_loi, phien } = await goi('doi_ten');
    if (tra_loi?.ok === true && tra_loi.data) {
      ve(tra_loi.data, phien);
      await cap_nhat_nhat_ky();
      // The log's newest pass is this one when it renamed anything.
      hien_ket_qua(tra_loi, Number(tra_loi.thanh_cong) > 0 ? nhat_ky : []);
    } else {
      await xu_ly_tra_loi(tra_loi, phien);
    }
  } catch (e) {
    bao_loi_goi(e);
  } finally {
    bat_dang_doi_ten(false);
  }
}

function hoi_hoan_tac() {
  if (!nhat_ky.length || ui.dang_doi_ten) return;
  bootstrap.Modal.getOrCreateInstance(lay('hop-ket-qua')).hide();
  lay('noi-dung-hoan-tac').textContent =
    `Đưa ${nhat_ky.length} file của lượt đổi tên gần nhất về tên cũ? ` +
    'Có thể hoàn tác từng lượt, lượt mới nhất trước, cho đến khi đóng cửa sổ.';
  lay('nut-dong-y-hoan-tac').textContent = `Hoàn tác ${nhat_ky.length} file`;
  bootstrap.Modal.getOrCreateInstance(lay('hop-hoan-tac')).show();
}

async function hoan_tac() {
  bootstrap.Modal.getOrCreateInstance(lay('hop-hoan-tac')).hide();
  bat_dang_doi_ten(true, 'hoan_tac');
  try {
    await day_ban_nhap();
    const { tra_loi, phien } = await goi('hoan_tac');
    if (tra_loi?.ok === true && tra_loi.data) {
      ve(tra_loi.data, phien);
      await cap_nhat_nhat_ky();
      hien_ket_qua(tra_loi, null, true);
    } else {
      await xu_ly_tra_loi(tra_loi, phien);
      await cap_nhat_nhat_ky();
    }
  } catch (e) {
    bao_loi_goi(e);
  } finally {
    bat_dang_doi_ten(false);
  }
}

export function khoi_dong_doi_ten() {
  dang_ky_ve(ve_nut);
  dang_ky_ke_hoach(() => ui.snap && ve_nut(ui.snap));
  // The log lives as long as the window: a page loaded again asks for it.
  let da_hoi_nhat_ky = false;
  dang_ky_ve(() => {
    if (da_hoi_nhat_ky) return;
    da_hoi_nhat_ky = true;
    cap_nhat_nhat_ky().catch(() => {});
  });
  lay('nut-hoan-tac').addEventListener('click', hoi_hoan_tac);
  lay('nut-hoan-tac-ket-qua').addEventListener('click', hoi_hoan_tac);
  lay('nut-dong-y-hoan-tac').addEventListener('click', () => hoan_tac());
  lay('hop-hoan-tac').addEventListener('shown.bs.modal', () => lay('nut-dong-y-hoan-tac').focus());
  lay('nut-sao-chep-da-doi').addEventListener('click', () => {
    const o = lay('danh-sach-da-doi');
    sao_chep(o, lay('nut-sao-chep-da-doi'), o.dataset.chep ?? '').catch((e) => bao_loi(String(e)));
  });
  lay('nut-doi-ten').addEventListener('click', () => hoi_xac_nhan().catch(bao_loi_goi));
  lay('nut-dong-y-doi-ten').addEventListener('click', () => doi_ten());
  lay('nut-sao-chep-loi').addEventListener('click', () => {
    const o = lay('danh-sach-loi');
    sao_chep(o, lay('nut-sao-chep-loi'), o.value).catch((e) => bao_loi(String(e)));
  });
  lay('hop-xac-nhan').addEventListener('shown.bs.modal', () => lay('nut-dong-y-doi-ten').focus());
  lay('hop-ket-qua').addEventListener('hidden.bs.modal', () => {
    const nut = lay('nut-doi-ten');
    (nut.disabled ? lay('cuon-bang') : nut)?.focus();
  });
  window.addEventListener('dalvorine:tien-do', (e) => {
    const d = e.detail ?? {};
    if (ui.dang_doi_ten && d.viec === viec_dang_chay) dat_tien_do(Number(d.xong) || 0, Number(d.tong) || 0);
  });
}
