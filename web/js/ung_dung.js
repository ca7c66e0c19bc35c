// The page's one road to the program. Calls go out one at a time and in order, the busy indicator is on
// while any runs, and every answer that carries a snapshot re-renders the page from it: the program
// keeps all the state, the page keeps only its own view state (filters, open tab, unsent edits).
import { bao_loi } from './thong_bao.js';

export const ui = {
  snap: null, // the last snapshot received
  dang_doi_ten: false,
  so_sua: 0, // bumped by every local edit that is not yet known to the program
};

const nguoi_ve = [];
const ban_nhap = []; // {day(): Promise, dang_cho(): bool} of the editors that debounce
let chuoi = Promise.resolve();
let so_goi = 0;

export function dang_ky_ve(ham) {
  nguoi_ve.push(ham);
}

export function dang_ky_ban_nhap(bo) {
  ban_nhap.push(bo);
}

export function danh_dau_sua() {
  ui.so_sua += 1;
  for (const bo of cho_bo) bo();
  cho_bo.clear();
}

// body.dang-ban marks any call running (nothing is styled on it, so marking costs nothing); a call that
// lasts longer than CHO_BAO_BAN_MS also shows the indicator (body.ban-lau), so short calls do not flicker.
const CHO_BAO_BAN_MS = 300;
let hen_bao_ban = 0;

function cap_nhat_ban() {
  const ban = so_goi > 0;
  if (document.body.classList.contains('dang-ban') === ban) return;
  document.body.classList.toggle('dang-ban', ban);
  clearTimeout(hen_bao_ban);
  hen_bao_ban = 0;
  if (ban) hen_bao_ban = setTimeout(() => document.body.classList.add('ban-lau'), CHO_BAO_BAN_MS);
  else document.body.classList.remove('ban-lau');
}

// Calls one operation of window.api. The answer comes with `phien`, the edit count when the call was
// made (its arguments are fixed then): edits made after that are newer than the answer's snapshot, and
// the editors keep them on screen.
export function goi(ten, ...doi_so) {
  return goi_voi(false, ten, doi_so);
}

// The same for an editor's send of its drafts, whose answer a later edit makes useless: the later edit's
// own send follows and its answer carries everything. Such an answer is dropped as soon as the user edits
// again (unread, where window.api can leave it unfetched), and comes back as {bo_qua: true}. A dropped
// send that has not gone out yet is not sent at all when a later send of the same operation waits behind
// it (that one carries the same drafts and more), so fast typing never piles up work in the program.
export function goi_ban_nhap(ten, ...doi_so) {
  return goi_voi(true, ten, doi_so);
}

const cho_bo = new Set(); // drop() of the draft sends whose answers are still awaited
const cho_gui = new Map(); // operation -> draft sends of it queued and not yet sent

function goi_voi(co_the_bo, ten, doi_so) {
  so_goi += 1;
  cap_nhat_ban();
  const phien = ui.so_sua;
  const lan_goi = { bo_qua: false, hua: null };
  const bo = () => {
    lan_goi.bo_qua = true;
    lan_goi.hua?.bo_qua?.();
  };
  if (co_the_bo) {
    cho_bo.add(bo);
    cho_gui.set(ten, (cho_gui.get(ten) ?? 0) + 1);
  }
  const lan = chuoi.then(async () => {
    if (co_the_bo) {
      const con_cho = cho_gui.get(ten) - 1;
      cho_gui.set(ten, con_cho);
      if (lan_goi.bo_qua && con_cho > 0) return { tra_loi: undefined, phien, bo_qua: true };
    }
    const ham = window.api?.[ten];
    if (typeof ham !== 'function') throw new Error(`thiếu thao tác ${ten}`);
    lan_goi.hua = ham.apply(window.api, doi_so);
    if (lan_goi.bo_qua) lan_goi.hua?.bo_qua?.();
    const tra_loi = await lan_goi.hua;
    return { tra_loi, phien, bo_qua: lan_goi.bo_qua };
  });
  chuoi = lan.catch(() => {});
  return lan.finally(() => {
    cho_bo.delete(bo);
    so_goi -= 1;
    cap_nhat_ban();
  });
}

export function co_ban_nhap_cho() {
  return ban_nhap.some((bo) => bo.dang_cho());
}

// Sends the edits still waiting in a debounce before any other operation, so that operation sees them.
export async function day_ban_nhap() {
  for (const bo of ban_nhap) if (bo.dang_cho()) await bo.day();
}

export function ve(snap, phien = ui.so_sua) {
  ui.snap = snap;
  const sua_moi_hon = ui.so_sua > phien || co_ban_nhap_cho();
  for (const ham of nguoi_ve) {
    try {
      ham(snap, { sua_moi_hon });
    } catch (e) {
      console.error(e);
    }
  }
}

// A look-up the page makes beside the snapshot (counts, lists, the undo log). Only the newest call of each
// look-up is answered: an older one that it overtook resolves to undefined. A failure is shown, never
// dropped, and also resolves to undefined, so the caller keeps what it had: the program's message goes to
// `khi_loi(message)` where the caller shows it in place, else to an alert; a broken bridge always alerts.
const lan_tra_cuu = new Map(); // look-up -> number of its newest call

export function huy_tra_cuu(ten) {
  lan_tra_cuu.set(ten, (lan_tra_cuu.get(ten) ?? 0) + 1);
}

export async function tra_cuu(ten, { doi_so = [], khi_loi = bao_loi } = {}) {
  huy_tra_cuu(ten);
  const lan = lan_tra_cuu.get(ten);
  const moi_nhat = () => lan_tra_cuu.get(ten) === lan;
  try {
    const { tra_loi } = await goi(ten, ...doi_so);
    if (!moi_nhat()) return undefined;
    if (tra_loi?.ok === true) return tra_loi;
    khi_loi(String(tra_loi?.error ?? `Chương trình không trả lời được yêu cầu ${ten}.`));
  } catch (e) {
    if (moi_nhat()) bao_loi_goi(e);
  }
  return undefined;
}

export function bao_loi_goi(e) {
  bao_loi(`Không liên lạc được với chương trình.\n${e?.message ?? e}`);
}

export async function tai_lai() {
  try {
    const { tra_loi, phien } = await goi('lay_trang_thai');
    if (tra_loi && typeof tra_loi === 'object') ve(tra_loi, phien);
  } catch (e) {
    bao_loi_goi(e);
  }
}

// The three answer forms: success re-renders; failure shows its message and fetches the state again
// (a failed operation may already have changed it); a cancelled dialog shows nothing.
export async function xu_ly_tra_loi(tra_loi, phien) {
  if (tra_loi?.ok === true && tra_loi.data) {
    ve(tra_loi.data, phien);
    return true;
  }
  if (tra_loi?.ok === false && tra_loi.error !== undefined) {
    bao_loi(tra_loi.error);
    await tai_lai();
  }
  return false;
}

// An operation from a button: earlier edits first, then the call, then its answer.
export async function lenh(ten, ...doi_so) {
  try {
    await day_ban_nhap();
    const { tra_loi, phien } = await goi(ten, ...doi_so);
    await xu_ly_tra_loi(tra_loi, phien);
    return tra_loi;
  } catch (e) {
    bao_loi_goi(e);
    return null;
  }
}
