// File types: one type and a selection normalised from loose page values, names matched by their
// lower-cased extension, a folder counted by type in one pass, the suggested selection for a folder, the
// short label of a selection and the catalogue with per-folder counts.
#include <algorithm>
#include <unordered_map>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/noi_bo.hpp"

namespace dalvorine {

namespace thu_muc_noi_bo {

std::string loai_cua_ten(std::string_view ten) {
  const std::string_view ext = tach_duoi_xem(ten).ext;
  return ext.empty() ? std::string() : chu_thuong(ext.substr(1));
}

BoLocLoai::BoLocLoai(const std::vector<std::string>& loai) {
  for (const auto& l : loai) {
    std::string chuan = chuan_hoa_loai_file(Json(l));
    if (!chuan.empty()) loai_.insert(std::move(chuan));
  }
}

bool BoLocLoai::khop(std::string_view ten_file) const {
  if (loai_.empty()) return false;
  const std::string loai = loai_cua_ten(ten_file);
  return !loai.empty() && loai_.count(loai) > 0;
}

}  // namespace thu_muc_noi_bo

std::string chuan_hoa_loai_file(const Json& loai) {
  if (!gia_tri_dung(loai)) return std::string();
  std::string s = chu_thuong(cat_khoang_trang(dang_van_ban(loai)));
  if (!s.empty() && s[0] == '.') s.erase(0, 1);
  return s;
}

std::vector<std::string> chuan_hoa_danh_sach_loai_file(const Json& loai) {
  std::vector<std::string> kq;
  auto them = [&kq](const Json& mot) {
    std::string chuan = chuan_hoa_loai_file(mot);
    if (!chuan.empty() && std::find(kq.begin(), kq.end(), chuan) == kq.end()) kq.push_back(std::move(chuan));
  };
  if (loai.is_null()) return kq;
  if (loai.is_array()) {
    for (const auto& mot : loai) them(mot);
  } else {
    them(loai);  // a single value (a text such as "pdf,docx" included) is a selection of one
  }
  return kq;
}

bool file_khop_loai(std::string_view ten_file, const std::vector<std::string>& loai) {
  return thu_muc_noi_bo::BoLocLoai(loai).khop(ten_file);
}

std::vector<std::pair<std::string, std::int64_t>> dem_file_theo_loai(std::string_view thu_muc) {
  std::vector<std::pair<std::string, std::int64_t>> kq;
  const std::string chuan = chuan_hoa_duong_dan_thu_muc(thu_muc);
  if (chuan.empty() || !nen_tang::la_thu_muc(chuan)) return kq;
  std::unordered_map<std::string, std::size_t> vi_tri;
  thu_muc_noi_bo::duyet_muc(chuan, [&](std::string_view ten, bool la_file) {
    if (!la_file) return;
    std::string loai = thu_muc_noi_bo::loai_cua_ten(ten);
    if (loai.empty()) return;
    // try_emplace makes no node for a type met before (nearly every file of a large folder).
    const auto [it, moi] = vi_tri.try_emplace(loai, kq.size());
    if (moi)
      kq.emplace_back(std::move(loai), 1);
    else
      ++kq[it->second].second;
  });
  return kq;
}

std::vector<std::string> goi_y_loai_file(std::string_view thu_muc, const Json& uu_tien) {
  const auto dem = dem_file_theo_loai(thu_muc);
  const auto uu_tien_chuan = chuan_hoa_danh_sach_loai_file(uu_tien);
  if (dem.empty())
    return uu_tien_chuan.empty() ? std::vector<std::string>{std::string(LOAI_FILE_MAC_DINH)} : uu_tien_chuan;

  auto co_trong_thu_muc = [&dem](std::string_view loai) {
    return std::any_of(dem.begin(), dem.end(), [&](const auto& muc) { return muc.first == loai; });
  };
  std::vector<std::string> kq;
  for (const auto& muc : LOAI_FILE_PHO_BIEN)
    if (co_trong_thu_muc(muc.value)) kq.emplace_back(muc.value);
  if (!kq.empty()) return kq;
  for (const auto& loai : uu_tien_chuan)
    if (co_trong_thu_muc(loai)) kq.push_back(loai);
  if (!kq.empty()) return kq;
  // max_element keeps the first of equal counts, which is the one met first in enumeration.
  const auto nhieu_nhat = std::max_element(dem.begin(), dem.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
  return {nhieu_nhat->first};
}

std::string mo_ta_loai_file(const std::vector<std::string>& danh_sach) {
  const auto chuan = chuan_hoa_danh_sach_loai_file(Json(danh_sach));
  if (chuan.empty()) return "?";
  auto nhan = [](const std::string& loai) {
    const FileTypeEntry* muc = tim_loai_file(Json(loai));
    return muc ? std::string(muc->label) : chu_hoa(loai);
  };
  std::string kq;
  const std::size_t so_hien = std::min<std::size_t>(chuan.size(), 4);
  for (std::size_t i = 0; i < so_hien; ++i) kq += (i ? ", " : "") + nhan(chuan[i]);
  if (chuan.size() > so_hien) kq += " +" + std::to_string(chuan.size() - so_hien);
  return kq;
}

Json lay_loai_file_voi_so_luong(std::string_view thu_muc) {
  return lay_loai_file_voi_so_luong(dem_file_theo_loai(thu_muc));
}

Json lay_loai_file_voi_so_luong(const std::vector<std::pair<std::string, std::int64_t>>& dem) {
  Json kq = Json::array();
  for (const auto& muc : LOAI_FILE_PHO_BIEN) {
    Json j = muc;
    const auto it = std::find_if(dem.begin(), dem.end(), [&](const auto& d) { return d.first == muc.value; });
    j["so_luong"] = it == dem.end() ? 0 : it->second;
    kq.push_back(std::move(j));
  }
  return kq;
}

std::vector<std::pair<std::string, std::int64_t>> dem_loai_ngoai_danh_muc(std::string_view thu_muc) {
  auto dem = dem_file_theo_loai(thu_muc);
  std::erase_if(dem, [](const auto& d) { return tim_loai_file(Json(d.first)) != nullptr; });
  // Enumeration order is the file system's; this order is the same for the same folder everywhere.
  std::sort(dem.begin(), dem.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  return dem;
}

const FileTypeEntry* tim_loai_file(const Json& ext) {
  const std::string loai = chuan_hoa_loai_file(ext);
  for (const auto& muc : LOAI_FILE_PHO_BIEN)
    if (muc.value == loai) return &muc;
  return nullptr;
}

void to_json(Json& j, const FileTypeEntry& e) {
  j = Json{{"value", e.value}, {"label", e.label}, {"icon", e.icon}, {"nhom", e.nhom}};
}

}  // namespace dalvorine
