// The extension change: a loose record from the page always becomes a complete one, the new extension
// is the lower-case target (or the old extension untouched when the change is off or has no target),
// and the description tells the user that only the name changes, never the contents.
#include <algorithm>

#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"

namespace dalvorine {

namespace {

// A target normalised like one file type: trimmed, lower case, one leading dot removed (".." keeps one,
// which the user typed on purpose or by mistake; either way it is visible in the preview).
// The page only sends texts here; anything else reads as no target.
std::string chuan_hoa_duoi_dich(const Json& sang) {
  if (!sang.is_string()) return std::string();
  std::string kq = chu_thuong(cat_khoang_trang(sang.get_ref<const std::string&>()));
  if (!kq.empty() && kq.front() == '.') kq.erase(0, 1);
  return kq;
}

ExtensionChange mac_dinh() {
  return ExtensionChange{DOI_DUOI_MAC_DINH.bat, std::string(DOI_DUOI_MAC_DINH.sang),
                         DOI_DUOI_MAC_DINH.tuy_chinh};
}

// A record is already normalised, so its target keeps any dot left in it: a typed "..pdf" is stored as
// ".pdf", and taking one more dot off here would lose the dot the preview promised. Case, blanks and an
// empty suggested target are still put right for records filled in by hand.
ExtensionChange chuan_hoa_ban_ghi(const ExtensionChange& d) {
  ExtensionChange kq{d.bat, chu_thuong(cat_khoang_trang(d.sang)), d.tuy_chinh};
  if (!kq.tuy_chinh && kq.sang.empty()) kq.sang = DOI_DUOI_MAC_DINH.sang;
  return kq;
}

bool doc_co(const Json& ban_ghi, std::string_view khoa) {
  const Json* v = tim_khoa(ban_ghi, khoa);
  return v != nullptr && gia_tri_dung(*v);
}

}  // namespace

void to_json(Json& j, const ExtensionChange& d) {
  j = Json{{"bat", d.bat}, {"sang", d.sang}, {"tuy_chinh", d.tuy_chinh}};
}

ExtensionChange chuan_hoa_doi_duoi(const Json& cau_hinh) {
  if (!cau_hinh.is_object() || cau_hinh.empty()) return mac_dinh();
  ExtensionChange d;
  d.tuy_chinh = doc_co(cau_hinh, "tuy_chinh");
  const Json* sang = tim_khoa(cau_hinh, "sang");
  d.sang = sang != nullptr ? chuan_hoa_duoi_dich(*sang) : std::string();
  d.bat = doc_co(cau_hinh, "bat");
  // A picked suggestion can never be empty; a typed target may be, and then changes nothing.
  if (!d.tuy_chinh && d.sang.empty()) d.sang = DOI_DUOI_MAC_DINH.sang;
  return d;
}

std::string ap_dung_doi_duoi(std::string_view ext, const ExtensionChange& doi_duoi) {
  std::string cu(ext);
  if (!cu.empty() && cu.front() != '.') cu.insert(0, 1, '.');
  // Off, the change leaves every extension as it is: a folder scan asks for each file.
  if (!doi_duoi.bat) return cu;
  const ExtensionChange d = chuan_hoa_ban_ghi(doi_duoi);
  if (d.sang.empty()) return cu;
  return "." + d.sang;
}

std::string mo_ta_doi_duoi(const ExtensionChange& doi_duoi) {
  const ExtensionChange d = chuan_hoa_ban_ghi(doi_duoi);
  if (!d.bat) return std::string();
  return "Đuôi → ." + d.sang + " (chỉ đổi tên)";
}

Json lay_doi_duoi_options() {
  Json kq = Json::array();
  for (const auto goi_y : DOI_DUOI_GOI_Y) {
    const auto muc = std::find_if(LOAI_FILE_PHO_BIEN.begin(), LOAI_FILE_PHO_BIEN.end(),
                                  [&](const FileTypeEntry& e) { return e.value == goi_y; });
    const std::string nhan = muc != LOAI_FILE_PHO_BIEN.end() ? std::string(muc->label) : chu_hoa(goi_y);
    kq.push_back(Json{{"value", goi_y}, {"label", nhan}});
  }
  return kq;
}

}  // namespace dalvorine
