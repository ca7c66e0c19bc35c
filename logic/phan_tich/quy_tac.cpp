// Rules as records: reading their loosely typed fields, normalising actions, the suggestion of a match
// and an action for a cluster, priorities, and matching one cluster against one rule. Nothing here
// throws on a malformed rule: a missing or unreadable field takes its documented default.
#include <algorithm>

#include "logic/bieu_thuc.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"

namespace dalvorine {

namespace {

using noi_bo::MAU_DK;
using noi_bo::MAU_DON;
using noi_bo::MAU_SIG;
using noi_bo::MAU_SO;
using noi_bo::MAU_SO_DAI;

// The priority of a rule whose uu_tien field cannot be read as an integer. It lies above the 10,
// 30 and 40 that uu_tien_quy_tac hands out.
constexpr std::int64_t UU_TIEN_VANG = 100;

}  // namespace

namespace noi_bo {

std::optional<std::string> doc_van_ban_truong(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return dang_van_ban(v);
  return std::nullopt;
}

// A field that is present but empty stays empty and does not take mac_dinh. Only a value that
// doc_van_ban_truong cannot read as text falls back to the default.
std::string doc_truong(const Rule& quy_tac, std::string_view khoa, std::string_view mac_dinh) {
  return doc_van_ban_truong(lay_khoa(quy_tac, khoa)).value_or(std::string(mac_dinh));
}

// A single anchor at either end is enough to count as anchored. For example "^đơn" is passed to
// so_khop as a whole-text match, while ".*(đơn…).*" is searched.
MauChuan chuan_bi_mau(const Json& gia_tri) {
  MauChuan kq{khoa_tuong_duong(chuan_hoa_regex_mau(gia_tri)), false};
  kq.neo = !kq.mau.empty() && (kq.mau.front() == '^' || kq.mau.back() == '$');
  return kq;
}

KetQuaKhop khop_mau(const MauChuan& mau, const BieuThuc& bieu_thuc, std::string_view noi_dung) {
  if (mau.mau.empty()) return KetQuaKhop::khop;
  return bieu_thuc.so_khop(noi_dung, mau.neo);
}

}  // namespace noi_bo

// The comparison is exact, so "Xoa" or a value with spaces around it becomes "giu", just as an
// unknown value does.
std::string chuan_hoa_hanh_dong(const Json& hanh_dong) {
  const auto gia_tri = noi_bo::doc_van_ban_truong(hanh_dong);
  if (gia_tri && (*gia_tri == "giu" || *gia_tri == "thay" || *gia_tri == "xoa")) return *gia_tri;
  return "giu";  // "mac_dinh", empty, absent and anything unknown alike
}

// The vector is changed in place and then returned for chaining. Afterwards every object rule
// holds one of the three actions, and a rule that had no hanh_dong key gains one.
std::vector<Rule>& chuan_hoa_quy_tac(std::vector<Rule>& quy_tac) {
  for (Rule& r : quy_tac) {
    if (!r.is_object()) continue;  // not a rule at all: left for the caller to see as it came
    r["hanh_dong"] = chuan_hoa_hanh_dong(lay_khoa(r, "hanh_dong"));
  }
  return quy_tac;
}

// Numbers are split by their count of code points. For example "12" gives ^\d+$ and "12345" gives
// ^\d{4,}$. A text of any other kind becomes an exact match on its trimmed form.
MauKhop goi_y_mau_khop(std::string_view noi_dung) {
  std::string da_cat = cat_khoang_trang(noi_dung);
  const std::string_view loai = noi_bo::phan_loai(da_cat);
  const std::string regex(noi_bo::KHOP_REGEX);
  if (loai == noi_bo::LOAI_NUM) return {regex, std::string(dem_ky_tu(da_cat) >= 4 ? MAU_SO_DAI : MAU_SO)};
  if (loai == noi_bo::LOAI_SIG) return {regex, std::string(MAU_SIG)};
  if (loai == noi_bo::LOAI_DK) return {regex, std::string(MAU_DK)};
  if (loai == noi_bo::LOAI_DON) return {regex, std::string(MAU_DON)};
  return {std::string(noi_bo::KHOP_CHINH_XAC), std::move(da_cat)};
}

// Numbers of 4 or more code points are deleted and shorter ones are kept. Plain text is kept, and
// every other kind is deleted.
std::string goi_y_hanh_dong(std::string_view noi_dung) {
  const std::string da_cat = cat_khoang_trang(noi_dung);
  const std::string_view loai = noi_bo::phan_loai(da_cat);
  if (loai == noi_bo::LOAI_NUM) return dem_ky_tu(da_cat) >= 4 ? "xoa" : "giu";
  return loai == noi_bo::LOAI_TXT ? "giu" : "xoa";
}

// Any kieu_khop other than the exact one is ranked as a regex. The two number patterns are
// recognised by byte equality with the constants.
int uu_tien_quy_tac(std::string_view kieu_khop, std::string_view gia_tri) {
  if (kieu_khop == noi_bo::KHOP_CHINH_XAC) return 10;
  return (gia_tri == MAU_SO || gia_tri == MAU_SO_DAI) ? 40 : 30;
}

// A field that cannot be read yields an empty pattern. khop_mau and khop_quy_tac treat an empty
// pattern as matching every cluster.
std::string chuan_hoa_regex_mau(const Json& mau) {
  std::string kq = cat_khoang_trang(noi_bo::doc_van_ban_truong(mau).value_or(""));
  // Matching is always case-insensitive, so the flag is redundant; removing it lets the anchor test see
  // the "^" behind it.
  if (kq.starts_with("(?i)")) kq.erase(0, 4);
  return kq;
}

std::int64_t doc_uu_tien(const Rule& quy_tac) {
  return doc_so_nguyen(lay_khoa(quy_tac, "uu_tien")).value_or(UU_TIEN_VANG);
}

// Rules are paired by position, so reordering them counts as changes. Comparing 5 rules with 3
// originals where one of the three pairs differs gives 2 + 1 = 3. kieu_khop, gia_tri and thay_bang
// are compared as raw JSON, so "1" and 1 differ. vi_du is ignored, and an absent hanh_dong equals
// "giu".
std::size_t dem_quy_tac_khac(const std::vector<Rule>& quy_tac, const std::vector<Rule>& goc) {
  const auto giong = [](const Rule& a, const Rule& b) {
    for (const std::string_view khoa : {"kieu_khop", "gia_tri", "thay_bang"})
      if (lay_khoa(a, khoa) != lay_khoa(b, khoa)) return false;
    return chuan_hoa_hanh_dong(lay_khoa(a, "hanh_dong")) == chuan_hoa_hanh_dong(lay_khoa(b, "hanh_dong")) &&
           doc_uu_tien(a) == doc_uu_tien(b);
  };
  const std::size_t chung = std::min(quy_tac.size(), goc.size());
  std::size_t kq = std::max(quy_tac.size(), goc.size()) - chung;
  for (std::size_t i = 0; i < chung; ++i) kq += giong(quy_tac[i], goc[i]) ? 0 : 1;
  return kq;
}

// Both the cluster and an exact value are trimmed and reduced to their equivalence key before
// comparison. A kieu_khop that is neither known kind matches nothing.
bool khop_quy_tac(std::string_view noi_dung, const Rule& quy_tac) {
  const std::string da_cat = khoa_tuong_duong(cat_khoang_trang(noi_dung));
  const std::string kieu = noi_bo::doc_truong(quy_tac, "kieu_khop", noi_bo::KHOP_CHINH_XAC);
  if (kieu == noi_bo::KHOP_CHINH_XAC)
    return da_cat == khoa_tuong_duong(cat_khoang_trang(noi_bo::doc_truong(quy_tac, "gia_tri", "")));
  if (kieu != noi_bo::KHOP_REGEX) return false;
  const noi_bo::MauChuan mau = noi_bo::chuan_bi_mau(lay_khoa(quy_tac, "gia_tri"));
  if (mau.mau.empty()) return true;
  // A suggested pattern is answered by its fixed test without compiling. Any other pattern is
  // compiled on each call, and a match that hits the work bound counts as a miss.
  if (const auto kiem_tra = noi_bo::kiem_tra_mau_co_dinh(mau.mau)) return kiem_tra(da_cat);
  const BieuThuc bieu_thuc(mau.mau);
  return noi_bo::khop_mau(mau, bieu_thuc, da_cat) == KetQuaKhop::khop;
}

// A BoQuyTac is built from the whole list on every call. A caller doing many lookups can keep one
// BoQuyTac instead.
const Rule* tim_quy_tac(std::string_view noi_dung, const std::vector<Rule>& danh_sach) {
  return BoQuyTac(danh_sach).tim(noi_dung);
}

}  // namespace dalvorine
