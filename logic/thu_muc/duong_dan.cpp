// Folder paths: whatever the page or the folder dialog hands over becomes an absolute, canonical path (links
// followed where they exist) or, when that cannot be made, the text normalised lexically; blank input
// becomes the empty text. Never throws.
#include <filesystem>
#include <system_error>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine {

namespace fs = std::filesystem;

namespace {

// std::filesystem reads narrow strings in the ANSI code page on Windows; our texts are UTF-8.
fs::path sang_path(const std::string& s) {
#ifdef _WIN32
  return fs::path(std::u8string(s.begin(), s.end()));
#else
  return fs::path(s);
#endif
}

std::string tu_path(const fs::path& p) {
#ifdef _WIN32
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
#else
  return p.string();
#endif
}

// "/a/b/" and "/a/b" name the same folder; only the root keeps its separator.
fs::path bo_phan_cach_cuoi(fs::path p) {
  if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
  return p;
}

bool la_phan_cach(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// "~" and "~user" at the start; none when the home folder cannot be found.
std::optional<std::string> mo_rong_nha(const std::string& s) {
  if (s.empty() || s[0] != '~') return s;
  std::size_t cuoi = 1;
  while (cuoi < s.size() && !la_phan_cach(s[cuoi])) ++cuoi;
  const auto nha = nen_tang::thu_muc_nha(std::string_view(s).substr(1, cuoi - 1));
  if (!nha) return std::nullopt;
  return *nha + s.substr(cuoi);
}

std::string chuan_hoa_tu_vung(const std::string& s) {
  fs::path p = sang_path(s).lexically_normal();
  p.make_preferred();
  return tu_path(bo_phan_cach_cuoi(p));
}

// Absolute and canonical; none when the platform refuses.
std::optional<std::string> chuan_hoa_chinh_tac(const std::string& s) {
  if (s.find('\0') != std::string::npos) return std::nullopt;
  const auto mo_rong = mo_rong_nha(s);
  if (!mo_rong) return std::nullopt;
  std::error_code ec;
  const fs::path tuyet_doi = fs::absolute(sang_path(*mo_rong), ec);
  if (ec) return std::nullopt;
  const fs::path chinh_tac = fs::weakly_canonical(tuyet_doi, ec);
  if (ec) return std::nullopt;
  return tu_path(bo_phan_cach_cuoi(chinh_tac));
}

}  // namespace

std::string chuan_hoa_duong_dan_thu_muc(const Json& path) {
  if (path.is_null()) return std::string();
  return chuan_hoa_duong_dan_thu_muc(std::string_view(dang_van_ban(path)));
}

std::string chuan_hoa_duong_dan_thu_muc(std::string_view path) {
  std::string s = cat_khoang_trang(path);
  const auto dau = s.find_first_not_of('\0');
  if (dau == std::string::npos) return std::string();
  s = s.substr(dau, s.find_last_not_of('\0') - dau + 1);
  // std::filesystem may still throw (a name the platform cannot convert); each step falls back a level.
  try {
    if (auto kq = chuan_hoa_chinh_tac(s)) return *kq;
  } catch (const std::exception&) {
  }
  try {
    return chuan_hoa_tu_vung(s);
  } catch (const std::exception&) {
    return s;
  }
}

bool thu_muc_hop_le(std::string_view path) {
  const std::string chuan = chuan_hoa_duong_dan_thu_muc(path);
  return !chuan.empty() && nen_tang::la_thu_muc(chuan);
}

}  // namespace dalvorine
