// Text helpers. Decoding is done with ICU's UTF-8 macros so that invalid bytes never stop a walk:
// they count as one character each and are left untouched where the text is only cut, not rewritten.
#include "logic/van_ban.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cmath>
#include <limits>

namespace dalvorine {

namespace {

// Decodes the code point at byte offset i and advances i; an invalid sequence gives a negative value.
UChar32 doc_ky_tu(std::string_view s, std::size_t& i) {
  // U8_NEXT always moves pos forward by at least one byte, even over an invalid sequence, so every
  // loop below that calls this until i reaches the end of the text is sure to finish.
  UChar32 c;
  int32_t pos = static_cast<int32_t>(i);
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), c);
  i = static_cast<std::size_t>(pos);
  return c;
}

// Decodes the code point that ends at byte offset i and moves i back to its start.
UChar32 doc_ky_tu_truoc(std::string_view s, std::size_t& i) {
  // The start bound 0 keeps U8_PREV from reading before the text; callers only call this with i
  // greater than 0.
  UChar32 c;
  int32_t pos = static_cast<int32_t>(i);
  U8_PREV(reinterpret_cast<const uint8_t*>(s.data()), 0, pos, c);
  i = static_cast<std::size_t>(pos);
  return c;
}

}  // namespace

// Space separators (Zs) plus the bidi classes WS, B and S: the same four properties the regex
// white-space class spells out, so a tab (bidi S) or a line break (bidi B) is trimmed here and
// also matched by "\s".
bool la_khoang_trang(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  if (u_charType(cp) == U_SPACE_SEPARATOR) return true;
  const auto huong = u_charDirection(cp);
  return huong == U_WHITE_SPACE_NEUTRAL || huong == U_BLOCK_SEPARATOR || huong == U_SEGMENT_SEPARATOR;
}

std::string cat_khoang_trang(std::string_view s) {
  return std::string(cat_khoang_trang_xem(s));
}

// Returns a view into s, so it is valid only while s is. An invalid byte counts as non-space and
// ends the trim on that side. The backward loop stops at dau, so an all-space text gives an empty
// view; " a\t" gives "a" (dau 1, cuoi 2).
std::string_view cat_khoang_trang_xem(std::string_view s) {
  std::size_t dau = 0;
  while (dau < s.size()) {
    std::size_t tiep = dau;
    const UChar32 c = doc_ky_tu(s, tiep);
    if (c < 0 || !la_khoang_trang(static_cast<char32_t>(c))) break;
    dau = tiep;
  }
  std::size_t cuoi = s.size();
  while (cuoi > dau) {
    std::size_t truoc = cuoi;
    const UChar32 c = doc_ky_tu_truoc(s, truoc);
    if (c < 0 || !la_khoang_trang(static_cast<char32_t>(c))) break;
    cuoi = truoc;
  }
  return s.substr(dau, cuoi - dau);
}

namespace {

// Whether the one-to-one lower case of a code point is its full lower case whatever stands around it:
// the Latin blocks (Vietnamese letters included) and the combining accents. U+0130 lowers to two code
// points, and letters such as the Greek sigma depend on their neighbours: those take ICU's full mapping.
bool thuong_tung_ky_tu(UChar32 c) {
  // A negative value (an invalid sequence) fails every range here, which sends the text to ICU.
  return (c >= 0 && c <= 0x24F && c != 0x130) || (c >= 0x300 && c <= 0x36F) || (c >= 0x1E00 && c <= 0x1EFF);
}

}  // namespace

void noi_chu_thuong(std::string& dich, std::string_view s) {
  // Names are mostly Latin: lowered one code point at a time, without a round trip through UTF-16. Any
  // other code point, or a byte that is not UTF-8, sends the whole text through ICU instead.
  const std::size_t dau = dich.size();
  for (std::size_t i = 0; i < s.size();) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte < 0x80) {
      dich += (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
      ++i;
      continue;
    }
    const UChar32 c = doc_ky_tu(s, i);
    if (!thuong_tung_ky_tu(c)) {
      dich.resize(dau);
      auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
      u.toLower(icu::Locale::getRoot());
      u.toUTF8String(dich);  // appends
      return;
    }
    char bo_dem[U8_MAX_LENGTH];
    int32_t dai = 0;
    // U8_MAX_LENGTH bytes hold the encoding of any code point, so the unchecked append cannot
    // overrun bo_dem.
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(bo_dem), dai, u_tolower(c));
    dich.append(bo_dem, static_cast<std::size_t>(dai));
  }
}

std::string chu_thuong(std::string_view s) {
  std::string kq;
  noi_chu_thuong(kq, s);
  return kq;
}

std::string chu_hoa(std::string_view s) {
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  u.toUpper(icu::Locale::getRoot());
  std::string kq;
  u.toUTF8String(kq);
  return kq;
}

bool la_ascii(std::string_view s) {
  for (const unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool utf8_hop_le(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (doc_ky_tu(s, i) < 0) return false;
  }
  return true;
}

// Each invalid sequence that U8_NEXT steps over becomes one U+FFFD (EF BF BD); valid sequences are
// copied byte for byte. For example "a\xFFb" becomes "a", U+FFFD, "b".
std::string utf8_an_toan(std::string_view s) {
  if (utf8_hop_le(s)) return std::string(s);
  std::string kq;
  kq.reserve(s.size() + 8);
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t dau = i;
    const UChar32 c = doc_ky_tu(s, i);
    if (c < 0)
      kq += "\xEF\xBF\xBD";
    else
      kq.append(s.substr(dau, i - dau));
  }
  return kq;
}

// Counts code points, with each invalid sequence counted as one.
std::size_t dem_ky_tu(std::string_view s) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    doc_ky_tu(s, i);
    ++n;
  }
  return n;
}

// Cuts after whole sequences only, never inside one; an n larger than the count gives the whole
// text.
std::string dau_ky_tu(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) doc_ky_tu(s, i);
  return std::string(s.substr(0, i));
}

// Accepts a decimal digit of any script (general category Nd) and returns its value; i moves only
// on success, so on -1 it still points at the rejected character.
int doc_chu_so(std::string_view s, std::size_t& i) {
  std::size_t tiep = i;
  const UChar32 c = doc_ky_tu(s, tiep);
  if (c < 0 || u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return -1;
  i = tiep;
  return u_charDigitValue(c);
}

// An empty text is not a number.
bool la_chu_so(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size();)
    if (doc_chu_so(s, i) < 0) return false;
  return true;
}

// Replaces non-overlapping matches from left to right: "aaa" with "aa" replaced by "x" gives "xa".
// An empty cu returns s unchanged, since find would otherwise match at the same place forever.
std::string thay_tat_ca(std::string_view s, std::string_view cu, std::string_view moi) {
  if (cu.empty()) return std::string(s);
  std::string kq;
  kq.reserve(s.size());
  std::size_t dau = 0;
  for (auto vi_tri = s.find(cu); vi_tri != std::string_view::npos; vi_tri = s.find(cu, dau)) {
    kq.append(s.substr(dau, vi_tri - dau)).append(moi);
    dau = vi_tri + cu.size();
  }
  kq.append(s.substr(dau));
  return kq;
}

// On Windows both separators count, and a drive prefix such as "C:" is dropped only when no
// separator was found ("C:a.pdf" gives "a.pdf").
std::string_view thanh_phan_cuoi(std::string_view ten) {
#ifdef _WIN32
  const auto vi_tri = ten.find_last_of("/\\");
  std::string_view cuoi = vi_tri == std::string_view::npos ? ten : ten.substr(vi_tri + 1);
  if (vi_tri == std::string_view::npos && cuoi.size() >= 2 && cuoi[1] == ':' &&
      ((cuoi[0] >= 'A' && cuoi[0] <= 'Z') || (cuoi[0] >= 'a' && cuoi[0] <= 'z')))
    cuoi = cuoi.substr(2);
  return cuoi;
#else
  const auto vi_tri = ten.rfind('/');
  return vi_tri == std::string_view::npos ? ten : ten.substr(vi_tri + 1);
#endif
}

// A leading dot (".bashrc") or a trailing dot ("a.") gives no extension; otherwise the extension
// keeps its dot and only the last one splits: "a.tar.gz" gives "a.tar" and ".gz".
TenVaDuoiXem tach_duoi_xem(std::string_view ten) {
  const std::string_view cuoi = thanh_phan_cuoi(ten);
  const auto cham = cuoi.rfind('.');
  if (cham == std::string_view::npos || cham == 0 || cham + 1 == cuoi.size()) return {cuoi, {}};
  return {cuoi.substr(0, cham), cuoi.substr(cham)};
}

TenVaDuoi tach_duoi(std::string_view ten) {
  const TenVaDuoiXem xem = tach_duoi_xem(ten);
  return {std::string(xem.stem), std::string(xem.ext)};
}

const Json* tim_khoa(const Json& ban_ghi, std::string_view khoa) {
  if (!ban_ghi.is_object()) return nullptr;
  const auto it = ban_ghi.find(khoa);
  return it == ban_ghi.end() ? nullptr : &*it;
}

// A missing key returns a reference to one static null value that lives for the whole program, so
// the result never dangles.
const Json& lay_khoa(const Json& ban_ghi, std::string_view khoa) {
  static const Json rong;
  const Json* v = tim_khoa(ban_ghi, khoa);
  return v ? *v : rong;
}

// Truthiness: zero, false, empty strings, empty containers, null and any other type are false.
bool gia_tri_dung(const Json& v) {
  switch (v.type()) {
    case Json::value_t::boolean:
      return v.get<bool>();
    case Json::value_t::number_integer:
      return v.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned:
      return v.get<std::uint64_t>() != 0;
    case Json::value_t::number_float:
      return v.get<double>() != 0.0;
    case Json::value_t::string:
      return !v.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object:
      return !v.empty();
    default:
      return false;
  }
}

namespace {

// Clamps to plus or minus GIOI_HAN_SO_NGUYEN; inside that range the cast truncates toward zero.
std::int64_t bao_hoa(long double x) {
  const auto gioi_han = static_cast<long double>(GIOI_HAN_SO_NGUYEN);
  if (x > gioi_han) return GIOI_HAN_SO_NGUYEN;
  if (x < -gioi_han) return -GIOI_HAN_SO_NGUYEN;
  return static_cast<std::int64_t>(x);
}

// Surrounding white space is trimmed first, then one optional sign and only decimal digits; white
// space inside ("1 2"), a lone sign or an empty text gives no value. "  -12 " gives -12.
std::optional<std::int64_t> doc_van_ban_so(std::string_view goc) {
  const std::string s = cat_khoang_trang(goc);
  std::size_t i = 0;
  bool am = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    am = s[i] == '-';
    ++i;
  }
  if (i >= s.size()) return std::nullopt;
  long double gia_tri = 0;
  while (i < s.size()) {
    const int chu_so = doc_chu_so(s, i);
    if (chu_so < 0) return std::nullopt;
    // Past 1e30 further digits are only checked, not added, so a very long run of digits clamps
    // instead of overflowing the long double.
    if (gia_tri < 1e30L) gia_tri = gia_tri * 10 + chu_so;
  }
  return bao_hoa(am ? -gia_tri : gia_tri);
}

}  // namespace

// Floats are truncated toward zero (2.9 gives 2, -2.9 gives -2) and infinities clamp; NaN, null,
// arrays and objects give no value.
std::optional<std::int64_t> doc_so_nguyen(const Json& v) {
  switch (v.type()) {
    case Json::value_t::boolean:
      return v.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer:
      return bao_hoa(static_cast<long double>(v.get<std::int64_t>()));
    case Json::value_t::number_unsigned:
      return bao_hoa(static_cast<long double>(v.get<std::uint64_t>()));
    case Json::value_t::number_float: {
      const double d = v.get<double>();
      if (std::isnan(d)) return std::nullopt;
      return bao_hoa(std::trunc(static_cast<long double>(d)));
    }
    case Json::value_t::string:
      return doc_van_ban_so(v.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

// Strings come out as they are, without quotes; anything else is written as compact JSON, with
// invalid UTF-8 inside strings replaced rather than thrown on.
std::string dang_van_ban(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ghi_json(const Json& v) {
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The sum is formed in long double and then clamped, so two large int64 values never overflow.
std::int64_t cong_bao_hoa(std::int64_t a, std::int64_t b) {
  return bao_hoa(static_cast<long double>(a) + static_cast<long double>(b));
}

}  // namespace dalvorine
