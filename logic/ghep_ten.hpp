// Name composition: the suffix configuration from the page, the name template built from it and its
// expansion around a reduced stem (fixed text, date, zero-padded sequence number, separator clean-up),
// and the extension change. Pure functions; the only outside input is today's date, which callers pass
// in (the application passes its host's date); left out, it is read from the local clock (dong_ho.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/van_ban.hpp"

namespace dalvorine {

// --- the clock seam ---

struct NgayThang {
  int nam = 1970;
  int thang = 1;
  int ngay = 1;
  bool operator==(const NgayThang&) const = default;
};

// Today's local date. The one place in the core that reads the clock.
NgayThang hom_nay();

// "YYYY-MM-DD" (a real calendar date) -> date; anything else -> none.
std::optional<NgayThang> doc_ngay_iso(std::string_view s);

// The date written as one of the keys of DINH_DANG_NGAY ("yyyymmdd" -> 20260305).
std::string viet_ngay(const NgayThang& ngay, std::string_view dinh_dang);

// --- suffix configuration and name template ---

// Widths written by hand into a fixed text ("{stt:N}") are bounded at this many digits.
inline constexpr int DO_DAI_STT_TOI_DA = 255;

// The normalised suffix configuration; its JSON form has the keys ten, chu, ngay, stt, phan_cach, thu_tu.
struct SuffixConfig {
  bool ten_bat = true;
  bool chu_bat = true;
  std::string chu_gia_tri = "QĐ_v1";
  bool ngay_bat = false;
  std::string ngay_dinh_dang = "yyyymmdd";
  bool stt_bat = false;
  int stt_do_dai = 4;
  std::int64_t stt_bat_dau = 1;
  std::string phan_cach = "_";
  std::vector<std::string> thu_tu{"ten", "chu", "ngay", "stt"};
};
void to_json(Json& j, const SuffixConfig& c);

SuffixConfig hau_to_cau_hinh_mac_dinh();
// Absent is passed as a null Json. Values that are not of the expected kind never fail: a part that is
// not a map, an order that is not a list and a configuration that is not a map read as their defaults.
std::string chuan_hoa_phan_cach(const Json& val);
std::vector<std::string> chuan_hoa_thu_tu_hau_to(const Json& thu_tu);
SuffixConfig chuan_hoa_hau_to_cau_hinh(const Json& cau_hinh);

struct MauTen {
  std::string mau;           // the name template
  std::int64_t stt_bat_dau;  // the first sequence number
};
MauTen tao_mau_tu_cau_hinh(const SuffixConfig& cau_hinh);  // normalises the record again first
MauTen tao_mau_tu_cau_hinh(const Json& cau_hinh);          // normalises a raw map first

// The template piece of one part ("ten", "chu", "ngay", "stt"), or none.
std::optional<std::string> phan_hau_to_theo_loai(const SuffixConfig& cau_hinh, std::string_view loai);

std::string ghep_ten_theo_mau(std::string_view stem_goc, std::string_view mau, std::int64_t chi_so = 0,
                              std::int64_t stt_bat_dau = 1, std::string_view phan_cach = "_",
                              std::optional<NgayThang> ngay = std::nullopt);
// Tokens: "{date:KEY}" for the keys of DINH_DANG_NGAY, and "{stt:N}" with N decimal digits of any
// script, the number stt_bat_dau + chi_so padded with zeros to N digits (N bounded as said above).
std::string xu_ly_mau_hau_to(std::string_view mau, std::int64_t chi_so = 0, std::int64_t stt_bat_dau = 1,
                             std::optional<NgayThang> ngay = std::nullopt);
bool co_stt_trong_mau(std::string_view mau);
std::string mo_ta_hau_to_mau(std::string_view mau, std::int64_t stt_bat_dau = 1,
                             std::optional<NgayThang> ngay = std::nullopt);
// The clean-up of a composed stem with a separator of 0, 1 or 2 characters.
std::string lam_sach_mau_ghep(std::string_view text, std::string_view phan_cach);

// --- extension change ---

struct ExtensionChange {
  bool bat = false;
  std::string sang = "docx";
  bool tuy_chinh = false;
};
void to_json(Json& j, const ExtensionChange& d);

// A loose map from the page (or anything else, which gives the default) -> a complete record.
ExtensionChange chuan_hoa_doi_duoi(const Json& cau_hinh);
// Both take a record as chuan_hoa_doi_duoi gives it: its target is not stripped of a dot a second time.
std::string ap_dung_doi_duoi(std::string_view ext, const ExtensionChange& doi_duoi);
std::string mo_ta_doi_duoi(const ExtensionChange& doi_duoi);
// Twelve maps {value, label} in the order of DOI_DUOI_GOI_Y.
Json lay_doi_duoi_options();

// --- name options ---

// The part order of one structure: the kept clusters of its files, by position (from 0), in this order (a
// position left out is dropped), joined by `phan_cach` ("_", "-", ".", " " or "") or, when none, by the
// stem's own delimiters.
struct BoCucCauTruc {
  std::string dau_an;  // the structure fingerprint
  std::vector<int> thu_tu;
  std::optional<std::string> phan_cach;
  bool operator==(const BoCucCauTruc&) const = default;
};
void to_json(Json& j, const BoCucCauTruc& b);

// Options beside the template. Every default leaves every name exactly as it is made without options.
struct TuyChonTen {
  std::string noi_khi_xoa = "lien";    // "lien": a deleted cluster's neighbours join with nothing;
                                       // "giu_phan_cach": by the delimiter after the first of them
  std::vector<BoCucCauTruc> bo_cuc;    // part order per structure
  std::string thu_tu_danh_so = "ten";  // "ten" listing order, "so_trong_ten" natural, "ngay_sua" mtime
  std::string nguon_ngay = "hom_nay";  // the template's date: "hom_nay" or each file's "ngay_sua"
  bool chuan_hoa_unicode = false;      // new names written precomposed (NFC)
  std::string dau_thanh = "giu";       // tone mark placement: "giu", "cu" (hòa), "moi" (hoà)
  bool bo_dau = false;                 // diacritics removed ("Đ" -> "D")
  std::string chu = "giu";             // letter case: "giu", "hoa", "thuong", "hoa_dau_tu"
  std::string khoang_trang = "giu";    // runs of white space: "giu", or replaced by "_", "-" or ""
  bool operator==(const TuyChonTen&) const = default;
  bool la_mac_dinh() const;
  // Whether any clean-up of the new stem is on (chuan_hoa_unicode, dau_thanh, bo_dau, chu, khoang_trang).
  bool co_lam_sach() const;
};
// Keys noi_khi_xoa, bo_cuc, thu_tu_danh_so, nguon_ngay, chuan_hoa_unicode, dau_thanh, bo_dau, chu,
// khoang_trang, in this order.
void to_json(Json& j, const TuyChonTen& t);
// A loose map from the page (anything else gives the defaults). Layout entries that cannot be used, and
// positions that a structure does not have, are dropped; `ghi_chu`, when given, receives a Vietnamese note
// for each.
TuyChonTen chuan_hoa_tuy_chon_ten(const Json& tuy_chon, std::vector<std::string>* ghi_chu = nullptr);
// The new stem cleaned up as the options ask: diacritics removed ("Đ" -> "D") or the tone marks placed, then
// precomposed, then the letter case ("hoa_dau_tu": each word by ICU's word break, within the pieces between
// ".", "_", "-"), then runs of white space replaced (dropped at the ends and beside a delimiter).
std::string lam_sach_ten(std::string_view stem, const TuyChonTen& tuy_chon);
// The layout set for a structure fingerprint, or nullptr.
const BoCucCauTruc* tim_bo_cuc(const TuyChonTen& tuy_chon, std::string_view dau_an);

}  // namespace dalvorine
