// ICU-backed patterns. The white-space class is spelt out with Unicode properties so that "\s" means the
// same characters as trimming does; ICU's own "\s" is a different set.
#include "logic/bieu_thuc.hpp"

#include <unicode/unistr.h>

namespace dalvorine {

namespace {

constexpr std::string_view KHOANG_TRANG_TRONG_TAP = R"(\p{Zs}\p{bc=WS}\p{bc=B}\p{bc=S})";

}  // namespace

std::string chuyen_mau_sang_icu(std::string_view mau) {
  std::string kq;
  kq.reserve(mau.size() + 16);
  int do_sau_tap = 0;  // inside [...] (ICU sets nest)
  for (std::size_t i = 0; i < mau.size(); ++i) {
    const char c = mau[i];
    if (c == '\\' && i + 1 < mau.size()) {
      const char sau = mau[i + 1];
      if (sau == 'Q') {  // quoted literal text runs to \E unchanged
        const auto het = mau.find("\\E", i + 2);
        const std::size_t cuoi = het == std::string_view::npos ? mau.size() : het + 2;
        kq.append(mau.substr(i, cuoi - i));
        i = cuoi - 1;
        continue;
      }
      if (sau == 's' || sau == 'S') {
        const bool bu = sau == 'S';
        if (do_sau_tap > 0 && !bu) {
          kq.append(KHOANG_TRANG_TRONG_TAP);
        } else {
          kq += bu ? "[^" : "[";
          kq.append(KHOANG_TRANG_TRONG_TAP);
          kq += "]";
        }
        ++i;
        continue;
      }
      kq += c;
      kq += sau;
      ++i;
      continue;
    }
    if (c == '[') ++do_sau_tap;
    if (c == ']' && do_sau_tap > 0) --do_sau_tap;
    kq += c;
  }
  return kq;
}

BieuThuc::BieuThuc(std::string_view mau, bool khong_phan_biet_hoa) {
  const std::string icu_mau = chuyen_mau_sang_icu(mau);
  UErrorCode trang_thai = U_ZERO_ERROR;
  UParseError loi_cu_phap;
  const auto u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(icu_mau.data(), static_cast<int32_t>(icu_mau.size())));
  std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
      u, khong_phan_biet_hoa ? UREGEX_CASE_INSENSITIVE : 0, loi_cu_phap, trang_thai));
  if (U_FAILURE(trang_thai) || !p) return;
  std::unique_ptr<icu::RegexMatcher> m(p->matcher(trang_thai));
  if (U_FAILURE(trang_thai) || !m) return;
  m->setTimeLimit(GIOI_HAN_BUOC_KHOP, trang_thai);
  if (U_FAILURE(trang_thai)) return;
  mau_ = std::move(p);
  bo_khop_ = std::move(m);
}

BieuThuc::~BieuThuc() = default;
BieuThuc::BieuThuc(BieuThuc&&) noexcept = default;
BieuThuc& BieuThuc::operator=(BieuThuc&&) noexcept = default;

KetQuaKhop BieuThuc::so_khop(std::string_view s, bool toan_bo) const {
  if (!mau_) return KetQuaKhop::khong_khop;
  van_ban_ = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  // reset() also starts the step count afresh: nothing of an earlier text weighs on this one.
  bo_khop_->reset(van_ban_);
  UErrorCode trang_thai = U_ZERO_ERROR;
  const bool co = toan_bo ? bo_khop_->matches(trang_thai) : bo_khop_->find(trang_thai);
  // The backtracking stack has a fixed size too, so running out of it is as deterministic as the bound.
  if (trang_thai == U_REGEX_TIME_OUT || trang_thai == U_REGEX_STACK_OVERFLOW) return KetQuaKhop::qua_gioi_han;
  return U_SUCCESS(trang_thai) && co ? KetQuaKhop::khop : KetQuaKhop::khong_khop;
}

}  // namespace dalvorine
