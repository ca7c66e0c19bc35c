// The user's edits of the rules and the name template, kept until the program has them. Each edit sends
// the whole rule list (every rule with the keys it arrived with) and the whole configuration through
// cap_nhat_quy_tac: typed text 300 ms after the last keystroke, a choice (a select, a switch, a move) at
// once. A snapshot older than the edits never overwrites them, and an answer the user has already edited
// over is dropped unread: the answer to the newer edit follows.
import { hen_gio } from './dom.js';
import { bao_loi_goi, dang_ky_ban_nhap, dang_ky_ve, danh_dau_sua, goi_ban_nhap, xu_ly_tra_loi } from './ung_dung.js';

export const CHO_GUI_MS = 300;

export const nhap = {
  quy_tac: [],
  hau_to: {},
};

async function gui() {
  // The program refuses an empty rule list, and the editors offer nothing to edit without rules.
  if (!nhap.quy_tac.length) return;
  try {
    const { tra_loi, phien, bo_qua } = await goi_ban_nhap(
      'cap_nhat_quy_tac',
      structuredClone(nhap.quy_tac),
      structuredClone(nhap.hau_to),
      null,
    );
    if (!bo_qua) await xu_ly_tra_loi(tra_loi, phien);
  } catch (e) {
    bao_loi_goi(e);
  }
}

const gui_sau = hen_gio(gui, CHO_GUI_MS);

// `thay_doi(nhap)` changes the drafts in place; the send follows after the pause, or at once for a choice
// (`ngay`), which comes alone rather than as a burst of keystrokes.
export function sua(thay_doi, { ngay = false } = {}) {
  thay_doi(nhap);
  danh_dau_sua();
  if (ngay) {
    gui_sau.huy();
    gui();
  } else {
    gui_sau();
  }
}

dang_ky_ban_nhap({
  dang_cho: () => gui_sau.dang_cho(),
  day: async () => {
    gui_sau.huy();
    await gui();
  },
});

// Registered before the editors, so they render from drafts that already follow the snapshot.
dang_ky_ve((snap, { sua_moi_hon }) => {
  if (sua_moi_hon) return;
  nhap.quy_tac = structuredClone(snap.quy_tac ?? []);
  nhap.hau_to = structuredClone(snap.hau_to_cau_hinh ?? {});
});
