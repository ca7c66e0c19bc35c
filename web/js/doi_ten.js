// The rename: the button carries the number of ready files and the status line counts each row once by
// what the rename will do with it; a confirmation names the folder and what the check foretells. After a
// pass the rename is no longer the page's default action until the user changes something, and the
// confirmation warns first when rows to rename are files that pass has just produced (a second click
// would rename them again). The outcome (ket_qua_doi_ten.js), the undo (hoan_tac.js) and the busy state
// (tien_do.js) are their own modules.
import { canh_bao_cau_truc_moi } from './bo_quy_tac.js';
import { tao, lay } from './dom.js';
import { cap_nhat_nhat_ky, khoi_dong_hoan_tac, lay_nhat_ky, ve_nut_hoan_tac } from './hoan_tac.js';
import { dang_ky_ke_hoach, ke_hoach_hien_tai, lay_ke_hoach_ngay, ly_do_se_loi } from './ke_hoach.js';
import { hien_ket_qua, khoi_dong_ket_qua_doi_ten } from './ket_qua_doi_ten.js';
import { bat_dang_doi_ten, khi_doi_trang_thai_ban, khoi_dong_tien_do } from './tien_do.js';
import { bao_loi_goi, dang_ky_ve, day_ban_nhap, goi, ui, ve, xu_ly_tra_loi } from './ung_dung.js';

const SO_LY_DO_DAU = 3; // reasons shown in the confirmation
// Set by a pass that renamed something: the setup it ran with and the edit count then. The rename stays
// demoted while both are unchanged.
let sau_luot = null;

// What decides the new names, apart from the folder's content: a pass leaves it as it was.
function khoa_cai_dat(snap) {
  return JSON.stringify([
    snap?.thu_muc,
    snap?.loai_file,
    snap?.quy_tac,
    snap?.hau_to_cau_hinh,
    snap?.doi_duoi,
    snap?.stt_bat_dau,
  ]);
}

function theo_doi_sau_luot(snap) {
  if (sau_luot && (ui.so_sua !== sau_luot.so_sua || khoa_cai_dat(snap) !== sau_luot.khoa)) sau_luot = null;
}

// The rows to rename (ready, not foretold to fail) that are files the newest undoable pass produced.
export function dem_doi_lan_nua(snap) {
  const nhat_ky = lay_nhat_ky();
  if (!nhat_ky.length) return 0;
  const vua_doi = new Set(nhat_ky.map((c) => c.moi));
  let n = 0;
  for (const r of snap?.ket_qua ?? []) {
    if ((r.trang_thai === 'OK' || r.trang_thai === 'TRÙNG') && vua_doi.has(r.cu) && ly_do_se_loi(r) === undefined) {
      n += 1;
    }
  }
  return n;
}

function so_san_sang(snap) {
  return Number(snap?.doi_ten_ke_hoach?.so_file_san_sang ?? 0);
}

function co_the_doi(snap) {
  return so_san_sang(snap) > 0 && snap?.doi_ten_ke_hoach?.co_the_doi_ten !== false;
}

// Each row counted once, by what the rename will do with it: a ready row foretold to fail is counted
// among the failures, not among the renames or the collisions.
function ghi_chu(snap) {
  const hang = snap.ket_qua ?? [];
  if (!hang.length) return 'Chưa có file để đổi tên.';
  const ke_hoach = co_the_doi(snap) ? ke_hoach_hien_tai() : null;
  let trung = 0;
  let cho = 0;
  for (const r of hang) {
    if (r.trang_thai === 'TRÙNG' && ly_do_se_loi(r) === undefined) trung += 1;
    else if (r.trang_thai === 'CHỜ') cho += 1;
  }
  const phan = [];
  if (co_the_doi(snap)) phan.push(`Sẵn sàng ${ke_hoach ? ke_hoach.se_doi : so_san_sang(snap)}/${hang.length} file`);
  if (trung) phan.push(`${trung} tên trùng sẽ được thêm số`);
  if (cho) phan.push(snap.co_quy_tac ? `${cho} file chờ nội dung thay thế` : `${cho} file chờ quy tắc`);
  const se_loi = ke_hoach?.se_loi.length ?? 0;
  if (se_loi) phan.push(`${se_loi} file sẽ không đổi được`);
  if (!phan.length) return 'Không có file nào cần đổi tên.';
  return phan.join(' · ');
}

function ve_nut(snap) {
  theo_doi_sau_luot(snap);
  // The files the rename will rename: the ready rows less those foretold to fail, once the plan is known.
  const n = ke_hoach_hien_tai()?.se_doi ?? so_san_sang(snap);
  const nut = lay('nut-doi-ten');
  lay('chu-nut-doi-ten').textContent = n > 0 ? `Đổi tên ${n} file` : 'Đổi tên';
  nut.disabled = ui.dang_doi_ten || !co_the_doi(snap);
  // Demoted, not disabled: a second pass may be wanted (files that failed, a folder changed outside).
  const ha = sau_luot !== null;
  nut.classList.toggle('btn-success', !ha);
  nut.classList.toggle('btn-outline-secondary', ha);
  nut.dataset.sauLuot = ha ? '1' : '';
  nut.title = ha
    ? 'Lượt đổi tên vừa xong. Đổi tiếp sẽ đổi tên các file thêm một lần nữa. (Ctrl+Enter)'
    : 'Đổi tên các file sẵn sàng (Ctrl+Enter)';
  nut.setAttribute('aria-keyshortcuts', 'Control+Enter');
  const chu = ui.dang_doi_ten ? '' : ha ? `Đã đổi tên xong. ${ghi_chu(snap)}` : ghi_chu(snap);
  lay('ghi-chu-doi-ten').textContent = chu;
  lay('ghi-chu-doi-ten').title = chu;
  ve_nut_hoan_tac();
}

// The collisions the rename will resolve with an index; a colliding row foretold to fail is counted among
// the failures instead.
function ve_trung_xac_nhan(snap) {
  let co_chi_so = 0;
  for (const r of snap.ket_qua ?? []) if (r.trang_thai === 'TRÙNG' && ly_do_se_loi(r) === undefined) co_chi_so += 1;
  const ds = lay('trung-xac-nhan');
  const dong = co_chi_so ? [`${co_chi_so} tên mới bị trùng nhau nên được thêm số thứ tự để phân biệt.`] : [];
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
  const lan_nua = dem_doi_lan_nua(snap);
  const canh_bao = lay('canh-bao-lan-nua');
  canh_bao.hidden = lan_nua === 0;
  canh_bao.textContent = lan_nua
    ? `${lan_nua} file vừa được đổi tên ở lượt trước — đổi tiếp sẽ đổi tên chúng lần nữa`
    : '';
  // With that warning, Enter (the focused button) cancels: a second pass is a choice, not a reflex.
  lay('hop-xac-nhan').dataset.lanNua = lan_nua ? '1' : '';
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
      if (Number(tra_loi.thanh_cong) > 0) sau_luot = { khoa: khoa_cai_dat(tra_loi.data), so_sua: ui.so_sua };
      ve(tra_loi.data, phien);
      await cap_nhat_nhat_ky();
      // The log's newest pass is this one when it renamed anything.
      const nhat_ky = lay_nhat_ky();
      hien_ket_qua(tra_loi, Number(tra_loi.thanh_cong) > 0 ? nhat_ky : [], false, nhat_ky.length);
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
  khoi_dong_tien_do();
  khoi_dong_ket_qua_doi_ten();
  khoi_dong_hoan_tac(() => (sau_luot = null)); // after an undo, renaming is a fresh choice again
  khi_doi_trang_thai_ban(() => ui.snap && ve_nut(ui.snap));
  dang_ky_ve(ve_nut);
  dang_ky_ke_hoach(() => ui.snap && ve_nut(ui.snap));
  lay('nut-doi-ten').addEventListener('click', () => hoi_xac_nhan().catch(bao_loi_goi));
  lay('nut-dong-y-doi-ten').addEventListener('click', () => doi_ten());
  lay('hop-xac-nhan').addEventListener('shown.bs.modal', () => {
    const lan_nua = lay('hop-xac-nhan').dataset.lanNua === '1';
    lay(lan_nua ? 'nut-huy-doi-ten' : 'nut-dong-y-doi-ten').focus();
  });
  // The skip link lands on the rename button, or beside it while there is nothing to rename.
  lay('lien-ket-doi-ten').addEventListener('click', (e) => {
    e.preventDefault();
    const nut = lay('nut-doi-ten');
    if (!nut.disabled) nut.focus();
    else lay('ghi-chu-doi-ten').focus();
  });
  // The rename's shortcut opens the confirmation, as the button does.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || !(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || e.isComposing) return;
    if (document.querySelector('.modal.show')) return;
    e.preventDefault();
    if (!lay('nut-doi-ten').disabled) hoi_xac_nhan().catch(bao_loi_goi);
  });
  lay('hop-ket-qua').addEventListener('hidden.bs.modal', () => {
    // The event comes after the backdrop has faded: a user already typing elsewhere keeps the focus.
    const dang_chon = document.activeElement;
    if (dang_chon && dang_chon !== document.body && !lay('hop-ket-qua').contains(dang_chon)) return;
    const nut = lay('nut-doi-ten');
    (nut.disabled || sau_luot ? lay('cuon-bang') : nut)?.focus();
  });
}
