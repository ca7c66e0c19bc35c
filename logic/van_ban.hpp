// Text ground rules shared by every subsystem: UTF-8 texts kept as written and compared code point by code
// point (name analysis compares their equivalence keys instead), the program's own white-space set for
// trimming, full Unicode case mapping, the file-name extension rule, and the loose reading of values that
// arrive from the page as JSON.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalvorine {

// Records cross to the page as JSON objects whose key order is part of the interface.
using Json = nlohmann::ordered_json;

// White space: general category Zs, or bidirectional class WS, B or S (tab, line feed, vertical tab,
// form feed, carriage return, 0x1C-0x1F, U+0085, U+2028, U+2029, no-break and ideographic space...).
bool la_khoang_trang(char32_t c);

// Removes white space at both ends. Bytes that are not valid UTF-8 are kept as they are.
std::string cat_khoang_trang(std::string_view s);
// The same, as a view into `s`.
std::string_view cat_khoang_trang_xem(std::string_view s);

// Full Unicode lower / upper case mapping (root locale). Invalid UTF-8 comes out as U+FFFD.
std::string chu_thuong(std::string_view s);
std::string chu_hoa(std::string_view s);
// chu_thuong(s) appended to `dich`, for callers that lower-case many texts into one buffer.
void noi_chu_thuong(std::string& dich, std::string_view s);

// Whether every byte is ASCII (below 0x80): such a text is valid UTF-8 and needs no Unicode tables.
bool la_ascii(std::string_view s);
// Whether the bytes are valid UTF-8, and a copy in which every invalid sequence became U+FFFD.
bool utf8_hop_le(std::string_view s);
std::string utf8_an_toan(std::string_view s);

// Number of code points (an invalid byte counts as one), and the first n code points.
std::size_t dem_ky_tu(std::string_view s);
std::string dau_ky_tu(std::string_view s, std::size_t n);

// True when the text is one or more decimal digits of any script (general category Nd).
bool la_chu_so(std::string_view s);
// The value of the decimal digit of any script (like "\d" in patterns) that starts at byte `i`, moving `i`
// past it; -1 for anything else, `i` left where it was.
int doc_chu_so(std::string_view s, std::size_t& i);

// Every occurrence of `cu` replaced by `moi`, left to right, never looking again inside what was put in
// (an empty `cu` replaces nothing).
std::string thay_tat_ca(std::string_view s, std::string_view cu, std::string_view moi);

// The extension rule: take the last path component; the extension is the text from its last dot
// (dot included) when that dot is neither the first nor the last character; otherwise there is none
// and the stem is the whole component. 'a.b.pdf' -> ('a.b', '.pdf'); '.pdf' -> ('.pdf', '').
struct TenVaDuoi {
  std::string stem;
  std::string ext;
};
TenVaDuoi tach_duoi(std::string_view ten);
// The same split as views into `ten`, for callers that split many names and keep none of the pieces.
struct TenVaDuoiXem {
  std::string_view stem;
  std::string_view ext;
};
TenVaDuoiXem tach_duoi_xem(std::string_view ten);

// The last path component of a name ("/" separates; on Windows "\" and a drive prefix too).
std::string_view thanh_phan_cuoi(std::string_view ten);

// --- Vietnamese that looks the same (tuong_duong.cpp) ---

// The comparison key of a text: canonically equivalent texts (NFC) and the two tone placements over "oa",
// "oe", "uy" ending a syllable ("hòa"/"hoà", "khỏe"/"khoẻ", "thủy"/"thuỷ") share one key. The key is NFC
// with the mark on the second vowel ("hoà"); letter case is kept. ASCII and invalid UTF-8 are their own
// keys. tinh_khoa_tuong_duong writes the key into `khoa` only when it differs from `s` (and says so).
bool tinh_khoa_tuong_duong(std::string_view s, std::string& khoa);
std::string khoa_tuong_duong(std::string_view s);

// The text precomposed (NFC); invalid UTF-8 is returned as it is.
std::string chuan_hoa_nfc(std::string_view s);
// The tone mark of those pairs moved onto the second vowel (`kieu_moi`, "hoà") or the first ("hòa"); a
// text in which something moved comes out precomposed, any other as it was.
std::string dat_dau_thanh(std::string_view s, bool kieu_moi);
// The combining diacritics removed and "Đ"/"đ" written "D"/"d" ("Quyết định" -> "Quyet dinh").
std::string bo_dau_tieng_viet(std::string_view s);

// How a text is spelled: `to_hop` when it is not precomposed (decomposed letters), `dau_thanh_cu` when it
// holds a pair with the mark on the first vowel ("hòa"), `dau_thanh_moi` on the second ("hoà").
struct DangVanBan {
  bool to_hop = false;
  bool dau_thanh_cu = false;
  bool dau_thanh_moi = false;
};
DangVanBan xem_dang_van_ban(std::string_view s);

// Of a list of names, those a user may wonder about because they look like others: names with decomposed
// letters, and names with the tone placement that the list holds less often (both placements when the
// list holds them equally often; none when it holds one only). In list order.
struct DauHieuDang {
  std::size_t vi_tri = 0;
  bool to_hop = false;
  std::string dau_thanh;  // "cu" (hòa), "moi" (hoà), or empty when the placement is not marked
};
std::vector<DauHieuDang> tim_ten_khac_dang(const std::vector<std::string_view>& ten);

// --- loose values from the page ---

// The value under `khoa` of a map from the page; nullptr when `ban_ghi` is not a map or has no such key (a
// key that holds null is there: absent and null may read differently).
const Json* tim_khoa(const Json& ban_ghi, std::string_view khoa);
// The same value, or null when there is none.
const Json& lay_khoa(const Json& ban_ghi, std::string_view khoa);

// Truth value: true, a non-zero number, a non-empty text, list or map. 'false' as a text is on.
bool gia_tri_dung(const Json& v);

// Whole-number reading: a number (fractions cut toward zero), true/false as 1/0, or a text holding a
// whole decimal number with optional sign and white space around it. Anything else is unreadable.
// Values are saturated at +/- GIOI_HAN_SO_NGUYEN so that later additions cannot overflow.
inline constexpr std::int64_t GIOI_HAN_SO_NGUYEN = 1'000'000'000'000'000'000;
std::optional<std::int64_t> doc_so_nguyen(const Json& v);

// The text form of a value: a text as it is, anything else as compact JSON (12, 1.5, true, [..]).
std::string dang_van_ban(const Json& v);

// Compact JSON text, always valid UTF-8: invalid bytes in texts are written as U+FFFD.
std::string ghi_json(const Json& v);

// Addition that stays inside +/- GIOI_HAN_SO_NGUYEN.
std::int64_t cong_bao_hoa(std::int64_t a, std::int64_t b);

}  // namespace dalvorine
