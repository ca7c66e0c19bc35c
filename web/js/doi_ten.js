// The rename: the button carries the number of ready files, a confirmation names the folder, every
// control is disabled while the program renames (a progress bar follows "dalvorine:tien-do" when the
// bridge sends it), and the outcome lists every file that was not renamed, ready to copy.
import { tao, bieu_tuong, lay } from './dom.js';
import { bao_loi_goi, dang_ky_ve, day_ban_nhap, goi, ui, ve, xu_ly_tra_loi } from './ung_dung.js';
import { bao_loi } from './thong_bao.js';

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
}

function dat_tien_do(xong, tong) {
  const thanh = lay('thanh-tien-do');
  const bar = thanh.firstElementChild;
  if (tong > 0) {
    const phan_tram = Math.min(100, Math.round((100 * xong) / tong));
    bar.style.width = `${phan_tram}%`;
    bar.classList.remove('progress-bar-animated');
    thanh.setAttribute('aria-valuenow', String(phan_tram));
    lay('chu-tien-do').textContent = `Đang đổi tên… ${xong}/${tong} file`;
  } else {
    bar.style.width = '100%';
    bar.classList.add('progress-bar-animated');
    thanh.removeAttribute('aria-valuenow');
    lay('chu-tien-do').textContent = 'Đang đổi tên…';
  }
}

function bat_dang_doi_ten(dang) {
  ui.dang_doi_ten = dang;
  lay('vung-dieu-khien').disabled = dang;
  lay('nut-gioi-thieu').disabled = dang;
  lay('tien-do').hidden = !dang;
  if (dang) dat_tien_do(0, 0);
  if (ui.snap) ve_nut(ui.snap);
}

function hien_ket_qua(tl) {
  const thanh_cong = Number(tl.thanh_cong ?? 0);
  const tong = Number(tl.tong ?? 0);
  const loi = Array.isArray(tl.loi) ? tl.loi.map(String) : [];
  const du = loi.length === 0 && thanh_cong === tong;
  lay('tom-tat-ket-qua').replaceChildren(
    bieu_tuong(du ? 'bi-check-circle-fill text-success fs-4' : 'bi-exclamation-triangle-fill text-warning fs-4'),
    tao('span', { chu: `Đã đổi tên ${thanh_cong}/${tong} file.`, thuoc_tinh: { id: 'chu-ket-qua' } }),
  );
  lay('khoi-loi').hidden = loi.length === 0;
  lay('tieu-de-loi').textContent = `Không đổi được ${loi.length} file:`;
  lay('danh-sach-loi').value = loi.join('\n');
  bootstrap.Modal.getOrCreateInstance(lay('hop-ket-qua')).show();
}

async function sao_chep_loi() {
  const o = lay('danh-sach-loi');
  const nhan = lay('nut-sao-chep-loi').querySelector('span');
  try {
    await navigator.clipboard.writeText(o.value);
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
  lay('noi-dung-xac-nhan').textContent = `Đổi tên ${n} file trong thư mục:`;
  lay('thu-muc-xac-nhan').textContent = snap.thu_muc ?? '';
  ve_trung_xac_nhan(snap);
  lay('nut-dong-y-doi-ten').textContent = `Đổi tên ${n} file`;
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
      hien_ket_qua(tra_loi);
    } else {
      await xu_ly_tra_loi(tra_loi, phien);
    }
  } catch (e) {
    bao_loi_goi(e);
  } finally {
    bat_dang_doi_ten(false);
  }
}

export function khoi_dong_doi_ten() {
  dang_ky_ve(ve_nut);
  lay('nut-doi-ten').addEventListener('click', () => hoi_xac_nhan().catch(bao_loi_goi));
  lay('nut-dong-y-doi-ten').addEventListener('click', () => doi_ten());
  lay('nut-sao-chep-loi').addEventListener('click', () => sao_chep_loi().catch((e) => bao_loi(String(e))));
  lay('hop-xac-nhan').addEventListener('shown.bs.modal', () => lay('nut-dong-y-doi-ten').focus());
  lay('hop-ket-qua').addEventListener('hidden.bs.modal', () => {
    const nut = lay('nut-doi-ten');
    (nut.disabled ? lay('cuon-bang') : nut)?.focus();
  });
  window.addEventListener('dalvorine:tien-do', (e) => {
    const d = e.detail ?? {};
    if (ui.dang_doi_ten && d.viec === 'doi_ten') dat_tien_do(Number(d.xong) || 0, Number(d.tong) || 0);
  });
}
