// The name checks of each platform. The order is the order in which a user should hear about a name's
// faults: no name at all first, then what would leave the folder, then characters, then what Windows would
// silently change or take for a device.
#include "logic/thu_muc/kiem_tra_ten.hpp"

#include <array>

namespace dalvorine::nen_tang {

namespace {

bool rong(std::string_view t) {
  return t.empty();
}

bool la_cham(std::string_view t) {
  return t == "." || t == "..";
}

bool co_gach_cheo(std::string_view t) {
  return t.find('/') != std::string_view::npos;
}

bool co_phan_cach_windows(std::string_view t) {
  return t.find_first_of("/\\") != std::string_view::npos;
}

bool co_nul(std::string_view t) {
  return t.find('\0') != std::string_view::npos;
}

bool co_ky_tu_dieu_khien(std::string_view t) {
  for (const char c : t)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

bool co_ky_tu_cam_windows(std::string_view t) {
  return t.find_first_of("<>:\"|?*") != std::string_view::npos;
}

bool cuoi_cham_hoac_cach(std::string_view t) {
  return !t.empty() && (t.back() == '.' || t.back() == ' ');
}

bool bang_ascii_khong_phan_biet_hoa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

// Windows takes the part before the first dot, blanks at its end ignored, for the device it names.
bool la_ten_thiet_bi(std::string_view t) {
  std::string_view goc = t.substr(0, t.find('.'));
  while (!goc.empty() && goc.back() == ' ') goc.remove_suffix(1);
  for (const std::string_view ten : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (bang_ascii_khong_phan_biet_hoa(goc, ten)) return true;
  if (goc.size() < 4) return false;
  const std::string_view dau = goc.substr(0, 3);
  if (!bang_ascii_khong_phan_biet_hoa(dau, "COM") && !bang_ascii_khong_phan_biet_hoa(dau, "LPT"))
    return false;
  const std::string_view so = goc.substr(3);
  // A digit 0 to 9, or superscript one, two or three (U+00B9, U+00B2, U+00B3 in UTF-8).
  return (so.size() == 1 && so[0] >= '0' && so[0] <= '9') || so == "\xC2\xB9" || so == "\xC2\xB2" ||
         so == "\xC2\xB3";
}

constexpr std::string_view TEN_RONG = "tên rỗng";
constexpr std::string_view KHONG_PHAI_TEN_FILE = "không phải tên file";
constexpr std::string_view CO_PHAN_CACH = "chứa dấu phân cách thư mục";

constexpr std::array<KiemTraTen, 4> DANH_SACH_POSIX{{
    {rong, TEN_RONG, true},
    {la_cham, KHONG_PHAI_TEN_FILE, true},
    {co_gach_cheo, CO_PHAN_CACH, true},
    {co_nul, "chứa ký tự NUL", true},
}};

constexpr std::array<KiemTraTen, 7> DANH_SACH_WINDOWS{{
    {rong, TEN_RONG, true},
    {la_cham, KHONG_PHAI_TEN_FILE, true},
    {co_phan_cach_windows, CO_PHAN_CACH, true},
    {co_ky_tu_dieu_khien, "chứa ký tự điều khiển", true},
    // ":" would name an alternate data stream of another file.
    {co_ky_tu_cam_windows, "chứa ký tự Windows không cho phép: < > : \" | ? *", true},
    {cuoi_cham_hoac_cach, "kết thúc bằng dấu chấm hoặc dấu cách", false},
    {la_ten_thiet_bi, "trùng tên thiết bị dành riêng của Windows", false},
}};

}  // namespace

constexpr std::span<const KiemTraTen> KIEM_TRA_TEN_POSIX{DANH_SACH_POSIX};
constexpr std::span<const KiemTraTen> KIEM_TRA_TEN_WINDOWS{DANH_SACH_WINDOWS};

std::optional<std::string_view> ly_do_theo_danh_sach(std::span<const KiemTraTen> danh_sach,
                                                     std::string_view ten, bool ten_hien_tai) {
  for (const KiemTraTen& k : danh_sach) {
    if (ten_hien_tai && !k.ca_ten_hien_tai) continue;
    if (k.vi_pham(ten)) return k.ly_do;
  }
  return std::nullopt;
}

}  // namespace dalvorine::nen_tang
