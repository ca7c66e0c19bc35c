// Vietnamese that looks the same: one comparison key per text, so that a decomposed "ơ" (o + U+031B) and
// the precomposed one, and the two tone placements over "oa", "oe", "uy" ending a syllable ("hòa"/"hoà",
// "khỏe"/"khoẻ", "thủy"/"thuỷ"), compare equal. The key keeps letter case and is never shown; texts stay
// as written. Also the rewrites that the clean-up of new names uses: NFC, tone placement, no diacritics.
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "logic/van_ban.hpp"

namespace dalvorine {

namespace {

// The five Vietnamese tone marks as combining characters: huyền, sắc, ngã, hỏi, nặng.
bool la_dau_thanh(char16_t c) {
  return c == 0x0300 || c == 0x0301 || c == 0x0303 || c == 0x0309 || c == 0x0323;
}

bool la_dau_ket_hop(UChar32 c) {
  return u_getCombiningClass(c) != 0 || u_charType(c) == U_NON_SPACING_MARK;
}

char16_t thuong(char16_t c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c - 'A' + 'a') : c;
}

// "oa", "oe" and "uy" are the pairs whose tone mark two conventions place differently, and only when
// nothing but the pair ends the syllable ("hoàn" has one placement only). "uy" after "q" is "qu" + "y",
// where both conventions put the mark on "y".
bool la_cap_doi_dau(char16_t truoc, char16_t a, char16_t b) {
  a = thuong(a);
  b = thuong(b);
  if (a == 'o') return b == 'a' || b == 'e';
  return a == 'u' && b == 'y' && thuong(truoc) != 'q';
}

// Moves the tone mark of every such pair of a decomposed text to the second vowel (`sau_nguyen_am_hai`,
// "hoà") or the first ("hòa"). A pair is rewritten only when its vowels carry nothing but the one tone.
// Returns whether anything moved.
bool dat_dau_thanh_nfd(icu::UnicodeString& u, bool sau_nguyen_am_hai) {
  bool doi = false;
  const int32_t n = u.length();
  for (int32_t i = 0; i + 1 < n; ++i) {
    const char16_t truoc = i > 0 ? u.charAt(i - 1) : u'\0';
    const char16_t a = u.charAt(i);
    // a, its marks [i+1, j), b at j, its marks [j+1, k), then what follows at k.
    int32_t j = i + 1;
    while (j < n && la_dau_ket_hop(u.charAt(j))) ++j;
    if (j >= n) continue;
    const char16_t b = u.charAt(j);
    if (!la_cap_doi_dau(truoc, a, b)) continue;
    int32_t k = j + 1;
    while (k < n && la_dau_ket_hop(u.charAt(k))) ++k;
    if (k < n && u_isalpha(u.char32At(k))) continue;  // a final consonant or a third vowel follows
    const int32_t dau_a = j - i - 1;
    const int32_t dau_b = k - j - 1;
    if (sau_nguyen_am_hai && dau_a == 1 && dau_b == 0 && la_dau_thanh(u.charAt(i + 1))) {
      const char16_t dau = u.charAt(i + 1);
      u.setCharAt(i + 1, b);
      u.setCharAt(j, dau);
      doi = true;
    } else if (!sau_nguyen_am_hai && dau_a == 0 && dau_b == 1 && la_dau_thanh(u.charAt(j + 1))) {
      const char16_t dau = u.charAt(j + 1);
      u.setCharAt(j, dau);
      u.setCharAt(j + 1, b);
      doi = true;
    }
  }
  return doi;
}

const icu::Normalizer2& nfc() {
  UErrorCode loi = U_ZERO_ERROR;
  return *icu::Normalizer2::getNFCInstance(loi);
}

const icu::Normalizer2& nfd() {
  UErrorCode loi = U_ZERO_ERROR;
  return *icu::Normalizer2::getNFDInstance(loi);
}

icu::UnicodeString chuan_hoa(const icu::Normalizer2& dang, const icu::UnicodeString& u) {
  UErrorCode loi = U_ZERO_ERROR;
  icu::UnicodeString kq = dang.normalize(u, loi);
  return U_SUCCESS(loi) ? kq : u;
}

std::string sang_utf8(const icu::UnicodeString& u) {
  std::string kq;
  u.toUTF8String(kq);
  return kq;
}

}  // namespace

bool tinh_khoa_tuong_duong(std::string_view s, std::string& khoa) {
  // ASCII has no marks to compose, and a text that is not UTF-8 is compared as the bytes it is (decoding
  // it would make different broken names equal).
  if (la_ascii(s) || !utf8_hop_le(s)) return false;
  icu::UnicodeString u = chuan_hoa(nfd(), icu::UnicodeString::fromUTF8(s));
  dat_dau_thanh_nfd(u, true);
  khoa.clear();
  chuan_hoa(nfc(), u).toUTF8String(khoa);
  return khoa != s;
}

std::string khoa_tuong_duong(std::string_view s) {
  std::string khoa;
  return tinh_khoa_tuong_duong(s, khoa) ? khoa : std::string(s);
}

std::string chuan_hoa_nfc(std::string_view s) {
  if (la_ascii(s) || !utf8_hop_le(s)) return std::string(s);
  return sang_utf8(chuan_hoa(nfc(), icu::UnicodeString::fromUTF8(s)));
}

DangVanBan xem_dang_van_ban(std::string_view s) {
  DangVanBan kq;
  if (la_ascii(s) || !utf8_hop_le(s)) return kq;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  UErrorCode loi = U_ZERO_ERROR;
  kq.to_hop = !nfc().isNormalized(u, loi) && U_SUCCESS(loi);
  icu::UnicodeString tach = chuan_hoa(nfd(), u);
  icu::UnicodeString ban = tach;
  kq.dau_thanh_cu = dat_dau_thanh_nfd(ban, true);
  ban = tach;
  kq.dau_thanh_moi = dat_dau_thanh_nfd(ban, false);
  return kq;
}

std::vector<DauHieuDang> tim_ten_khac_dang(const std::vector<std::string_view>& ten) {
  std::vector<std::pair<std::size_t, DangVanBan>> khac;
  std::size_t so_cu = 0, so_moi = 0;
  for (std::size_t i = 0; i < ten.size(); ++i) {
    const DangVanBan d = xem_dang_van_ban(ten[i]);
    if (!d.to_hop && !d.dau_thanh_cu && !d.dau_thanh_moi) continue;
    so_cu += d.dau_thanh_cu ? 1 : 0;
    so_moi += d.dau_thanh_moi ? 1 : 0;
    khac.emplace_back(i, d);
  }
  const bool danh_dau_cu = so_cu > 0 && so_moi > 0 && so_cu <= so_moi;
  const bool danh_dau_moi = so_cu > 0 && so_moi > 0 && so_moi <= so_cu;
  std::vector<DauHieuDang> kq;
  for (const auto& [i, d] : khac) {
    DauHieuDang h{i, d.to_hop, ""};
    if (danh_dau_cu && d.dau_thanh_cu)
      h.dau_thanh = "cu";
    else if (danh_dau_moi && d.dau_thanh_moi)
      h.dau_thanh = "moi";
    if (h.to_hop || !h.dau_thanh.empty()) kq.push_back(std::move(h));
  }
  return kq;
}

std::string dat_dau_thanh(std::string_view s, bool kieu_moi) {
  if (la_ascii(s) || !utf8_hop_le(s)) return std::string(s);
  icu::UnicodeString u = chuan_hoa(nfd(), icu::UnicodeString::fromUTF8(s));
  if (!dat_dau_thanh_nfd(u, kieu_moi)) return std::string(s);
  return sang_utf8(chuan_hoa(nfc(), u));
}

std::string bo_dau_tieng_viet(std::string_view s) {
  if (la_ascii(s) || !utf8_hop_le(s)) return std::string(s);
  const icu::UnicodeString u = chuan_hoa(nfd(), icu::UnicodeString::fromUTF8(s));
  icu::UnicodeString kq;
  for (int32_t i = 0; i < u.length(); ++i) {
    const char16_t c = u.charAt(i);
    if (c >= 0x0300 && c <= 0x036F) continue;  // the combining diacritical marks
    kq.append(c == u'đ' ? u'd' : c == u'Đ' ? u'D' : c);
  }
  return sang_utf8(chuan_hoa(nfc(), kq));
}

}  // namespace dalvorine
