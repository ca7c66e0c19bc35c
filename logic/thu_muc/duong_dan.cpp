// Folder paths: whatever the page or the folder dialog hands over becomes an absolute, canonical path (links
// followed where they exist) or, when that cannot be made, the text normalised lexically; blank input
// becomes the empty text. Never throws.
#include "logic/thu_muc.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine {

namespace {

// "~" and "~user" at the start; none when the home folder cannot be found.
std::optional<std::string> mo_rong_nha(const std::string& s) {
  if (s.empty() || s[0] != '~') return s;
  std::size_t cuoi = 1;
  while (cuoi < s.size() && !nen_tang::la_phan_cach(s[cuoi])) ++cuoi;
  const auto nha = nen_tang::thu_muc_nha(std::string_view(s).substr(1, cuoi - 1));
  if (!nha) return std::nullopt;
  return *nha + s.substr(cuoi);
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
  // A NUL inside would cut the path short at the system call: such a text is only tidied.
  if (s.find('\0') == std::string::npos) {
    if (const auto mo_rong = mo_rong_nha(s)) {
      if (auto kq = nen_tang::duong_dan_chinh_tac(*mo_rong)) return *kq;
    }
  }
  return nen_tang::duong_dan_tu_vung(s);
}

bool thu_muc_hop_le(std::string_view path) {
  const std::string chuan = chuan_hoa_duong_dan_thu_muc(path);
  return !chuan.empty() && nen_tang::la_thu_muc(chuan);
}

std::string lay_thu_muc_lam_viec() {
  return nen_tang::thu_muc_lam_viec().value_or(std::string());
}

bool la_file_trong_thu_muc(std::string_view thu_muc, std::string_view ten) {
  return nen_tang::la_file_trong(std::string(thu_muc), std::string(ten));
}

}  // namespace dalvorine
