// The clean-up of a new stem that the name options ask for, after the rules and the template and before
// collisions, so that the preview, the plan and the collision indices all see the final name. Each step is
// off by default; with every option at its default the stem comes back unchanged.
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "logic/ghep_ten.hpp"

namespace dalvorine {

namespace {

bool la_phan_cach(char16_t c) {
  return c == '.' || c == '_' || c == '-';
}

// Title case word by word (ICU's word break, Vietnamese rules), within each piece between the name's
// delimiters: "hợp_đồng mua bán" -> "Hợp_Đồng Mua Bán" (the word break alone keeps "hợp_đồng" one word).
std::string hoa_dau_tu(std::string_view s) {
  thread_local std::unique_ptr<icu::BreakIterator> tach_tu = [] {
    UErrorCode loi = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> bt(icu::BreakIterator::createWordInstance(icu::Locale("vi"), loi));
    return U_SUCCESS(loi) ? std::move(bt) : nullptr;
  }();
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  icu::UnicodeString kq;
  int32_t dau = 0;
  while (dau <= u.length()) {
    int32_t het = dau;
    while (het < u.length() && !la_phan_cach(u.charAt(het))) ++het;
    icu::UnicodeString manh(u, dau, het - dau);
    manh.toTitle(tach_tu.get(), icu::Locale("vi"));
    kq.append(manh);
    if (het < u.length()) kq.append(u.charAt(het));
    dau = het + 1;
  }
  std::string ra;
  kq.toUTF8String(ra);
  return ra;
}

// Runs of white space become `thay`; a run at either end of the stem or beside a delimiter is dropped, so
// that "HD - 2024" becomes "HD-2024" rather than "HD_-_2024".
std::string thay_khoang_trang(std::string_view s, std::string_view thay) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  const icu::UnicodeString thay_u = icu::UnicodeString::fromUTF8(thay);
  icu::UnicodeString kq;
  int32_t i = 0;
  while (i < u.length()) {
    const UChar32 c = u.char32At(i);
    if (!la_khoang_trang(static_cast<char32_t>(c))) {
      kq.append(c);
      i += U16_LENGTH(c);
      continue;
    }
    int32_t het = i;
    while (het < u.length() && la_khoang_trang(static_cast<char32_t>(u.char32At(het))))
      het += U16_LENGTH(u.char32At(het));
    const bool bo =
        i == 0 || het == u.length() || la_phan_cach(u.charAt(i - 1)) || la_phan_cach(u.charAt(het));
    if (!bo) kq.append(thay_u);
    i = het;
  }
  std::string ra;
  kq.toUTF8String(ra);
  return ra;
}

}  // namespace

bool TuyChonTen::co_lam_sach() const {
  return chuan_hoa_unicode || dau_thanh != "giu" || bo_dau || chu != "giu" || khoang_trang != "giu";
}

std::string lam_sach_ten(std::string_view stem, const TuyChonTen& tuy_chon) {
  std::string kq(stem);
  // Text that is not UTF-8 is left as it is: rewriting it would turn the bad bytes into U+FFFD.
  if (!tuy_chon.co_lam_sach() || !utf8_hop_le(kq)) return kq;
  if (tuy_chon.bo_dau)
    kq = bo_dau_tieng_viet(kq);
  else if (tuy_chon.dau_thanh != "giu")
    kq = dat_dau_thanh(kq, tuy_chon.dau_thanh == "moi");
  if (tuy_chon.chuan_hoa_unicode) kq = chuan_hoa_nfc(kq);
  if (tuy_chon.chu == "hoa")
    kq = chu_hoa(kq);
  else if (tuy_chon.chu == "thuong")
    kq = chu_thuong(kq);
  else if (tuy_chon.chu == "hoa_dau_tu")
    kq = hoa_dau_tu(kq);
  if (tuy_chon.khoang_trang != "giu") kq = thay_khoang_trang(kq, tuy_chon.khoang_trang);
  return kq;
}

}  // namespace dalvorine
