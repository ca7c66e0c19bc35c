// The patterns the program derives, said in words: the rules table, its notes and the summary name a
// derived pattern by what it matches ("mọi số"), and keep the pattern itself at hand for those who want
// it. A pattern the user typed has no words and shows as itself.
const CHU_CUA_MAU = new Map([
  ['^\\d+$', 'mọi số'],
  ['^\\d{4,}$', 'số có từ 4 chữ số trở lên'],
  ['^(signed|sign|scan|scanned|copy)$', 'chữ ký/scan/bản sao (signed, sign, scan, scanned, copy)'],
  ['.*(đơn\\s*đk|đk|\\bdk\\b).*', 'cụm có “đk” (đơn đăng ký)'],
  ['^đơn$', 'chữ “đơn”'],
]);

// The words for a rule's pattern, or null when it is no derived one (or the rule is exact).
export function chu_cua_mau(quy_tac) {
  if (quy_tac?.kieu_khop !== 'regex') return null;
  return CHU_CUA_MAU.get(String(quy_tac.gia_tri ?? '')) ?? null;
}

// How a sentence names a rule: a derived pattern by its words, another pattern by itself, an exact rule
// by its text.
export function ten_quy_tac(quy_tac) {
  if (!quy_tac) return '?';
  if (quy_tac.kieu_khop === 'regex') return chu_cua_mau(quy_tac) ?? String(quy_tac.gia_tri ?? '');
  return String(quy_tac.gia_tri ?? quy_tac.vi_du ?? '');
}

// The rule's example as it stands now: an exact rule's own text; for a pattern, the example it came with
// while the last scan still gave it that cluster, else the first cluster it decided, else the one it came
// with.
export function vi_du_hien_tai(quy_tac, thong_ke) {
  if (!quy_tac) return '';
  if (quy_tac.kieu_khop !== 'regex') return String(quy_tac.gia_tri ?? quy_tac.vi_du ?? '');
  const cu = String(quy_tac.vi_du ?? quy_tac.gia_tri ?? '');
  const da_khop = Array.isArray(thong_ke?.vi_du) ? thong_ke.vi_du.map(String) : [];
  if (!da_khop.length || da_khop.includes(cu)) return cu;
  return da_khop[0];
}

// The program's summary with each derived pattern "[^\d+$]" said in words "[mọi số]".
export function tom_tat_bang_chu(tom_tat) {
  let kq = String(tom_tat ?? '');
  for (const [mau, chu] of CHU_CUA_MAU) kq = kq.replaceAll(`[${mau}]`, `[${chu}]`);
  return kq;
}
