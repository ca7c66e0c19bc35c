// The page's dialogs hand the focus back when they close, by Escape, the close button or a click outside:
// to the control that opened them, so a keyboard user goes on where they were instead of at the top of
// the page. A dialog whose own code has already placed the focus elsewhere is left alone.
export function khoi_dong_hop_thoai() {
  for (const hop of document.querySelectorAll('.modal')) {
    let nguoi_mo = null;
    hop.addEventListener('show.bs.modal', () => {
      const dang_chon = document.activeElement;
      nguoi_mo = dang_chon && dang_chon !== document.body && !hop.contains(dang_chon) ? dang_chon : null;
    });
    hop.addEventListener('hidden.bs.modal', () => {
      const dich = nguoi_mo;
      nguoi_mo = null;
      const dang_chon = document.activeElement;
      const bo_roi = !dang_chon || dang_chon === document.body || hop.contains(dang_chon);
      if (bo_roi && dich?.isConnected && !dich.matches(':disabled')) dich.focus();
    });
  }
}
