// The parts of a preview row's current name, as the program cuts them and its rules decide them (the
// look-up `cum_cua_ten`): drawn only in the row the user is on (pointed at or focused), never in the rows
// that merely scroll by, so a list of 100,000 files costs nothing more. Each part is a control that opens
// the same rule choice as the main sample's parts (chon_cum.js); the name reads exactly as on disk.
import { tao } from './dom.js';
import { chip_dang_mo, mo_chon_cum } from './chon_cum.js';
import { bao_loi } from './thong_bao.js';
import { bao_loi_goi, goi, ui } from './ung_dung.js';

const HANH_DONG = new Set(['giu', 'thay', 'xoa']);

// name -> its parts, for the snapshot they were asked under: any new snapshot may carry other rules.
let bo_nho = new Map();
let snap_nho = null;

export function lay_cum(ten) {
  if (snap_nho !== ui.snap) {
    snap_nho = ui.snap;
    bo_nho = new Map();
  }
  let hua = bo_nho.get(ten);
  if (!hua) {
    hua = hoi_cum(ten);
    bo_nho.set(ten, hua);
  }
  return hua;
}

async function hoi_cum(ten) {
  const nho = bo_nho;
  let tra_loi;
  try {
    ({ tra_loi } = await goi('cum_cua_ten', ten));
  } catch (e) {
    nho.delete(ten);
    bao_loi_goi(e);
    return undefined;
  }
  if (tra_loi?.ok !== true) {
    nho.delete(ten);
    bao_loi(String(tra_loi?.error ?? 'Chương trình không trả lời được yêu cầu cum_cua_ten.'));
    return undefined;
  }
  return Array.isArray(tra_loi.cum) ? tra_loi.cum : [];
}

function mo_ta(c) {
  const nhan = (ui.snap?.hanh_dong_options ?? []).find((o) => o.value === c.hanh_dong)?.label ?? c.hanh_dong;
  const thay = c.hanh_dong === 'thay' && String(c.thay_bang ?? '').trim() ? ` → ${c.thay_bang}` : '';
  return `${c.noi_dung}: ${nhan}${thay} (quy tắc ${c.quy_tac}) — chọn để tạo quy tắc`;
}

// The name `ten` as pieces: its parts as controls and what lies between them as plain text, each with its
// place in the name ({node, dau, cuoi, phan}). The parts are trimmed texts of the stem in order, so each is
// found after the one before; a name the cut does not read back that way (it should not happen) gives its
// parts alone, without places (dau -1). `tab`: each part is a tab stop (outside the preview, whose rows are
// one tab stop walked with arrow keys).
export function manh_cum(ten, cum, { tab = false } = {}) {
  const manh = [];
  const chu = (dau, cuoi) => manh.push({ node: document.createTextNode(ten.slice(dau, cuoi)), dau, cuoi, phan: false });
  let tu = 0;
  for (const c of cum) {
    const o = ten.indexOf(c.noi_dung, tu);
    if (o < 0) return cum.map((x) => ({ node: tao_phan(x, tab), dau: -1, cuoi: -1, phan: true }));
    if (o > tu) chu(tu, o);
    tu = o + c.noi_dung.length;
    manh.push({ node: tao_phan(c, tab), dau: o, cuoi: tu, phan: true });
  }
  if (tu < ten.length) chu(tu, ten.length);
  return manh;
}

export function ve_cum(vung, ten, cum, tuy_chon) {
  vung.replaceChildren(...manh_cum(ten, cum, tuy_chon).map((m) => m.node));
}

function tao_phan(c, tab) {
  const nhan = mo_ta(c);
  return tao('span', {
    lop: `cum-phan cum-${HANH_DONG.has(c.hanh_dong) ? c.hanh_dong : 'giu'}`,
    chu: c.noi_dung,
    thuoc_tinh: {
      role: 'button',
      tabindex: tab ? '0' : '-1',
      title: nhan,
      'aria-label': nhan,
      'aria-haspopup': 'dialog',
      'data-cum': c.noi_dung,
      'data-hanh-dong': c.hanh_dong,
      'data-thay-bang': c.thay_bang ?? '',
    },
  });
}

// Whether the rule choice open now belongs to one of these parts.
export function co_chon_trong(vung) {
  const chip = chip_dang_mo();
  return chip !== null && vung.contains(chip);
}

// Opens the rule choice for a part of a row; `tra_ve()` takes the focus back to the row once the part
// has been drawn afresh.
export function chon_phan(phan_el, tra_ve) {
  const d = phan_el.dataset;
  mo_chon_cum(phan_el, d.cum, d.hanhDong, d.thayBang, { noi: document.getElementById('bang-ket-qua'), tra_ve });
}
