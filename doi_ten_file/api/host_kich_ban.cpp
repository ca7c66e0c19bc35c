// The scripted host: deterministic dialogs, a recorded browser and a date that tests can pin.
#include "doi_ten_file/api/host_kich_ban.hpp"

#include <stdexcept>

namespace dalvorine {

// With no fixed date, ngay_ stays empty and every hom_nay call reads the clock afresh.
HostKichBan::HostKichBan(std::optional<NgayThang> ngay) : ngay_(ngay) {}

// Accepts null, a text, or an array whose every element is a text; an empty array passes too, and
// the dialogs then treat it as a cancel.
bool HostKichBan::la_tra_loi_hop_le(const Json& tra_loi) {
  if (tra_loi.is_null() || tra_loi.is_string()) return true;
  if (!tra_loi.is_array()) return false;
  for (const auto& x : tra_loi) {
    if (!x.is_string()) return false;
  }
  return true;
}

void HostKichBan::xep_tra_loi(const Json& tra_loi) {
  // The answer is checked before it is queued, so tra_loi_tiep never meets a value it cannot
  // convert.
  if (!la_tra_loi_hop_le(tra_loi)) {
    throw std::invalid_argument("a dialog answer is null, a text or a list of texts");
  }
  hang_doi_.push_back(tra_loi);
}

// An exhausted queue answers like a cancel; a single text becomes a one-element list, so "x" and
// ["x"] give the same answer.
std::optional<std::vector<std::string>> HostKichBan::tra_loi_tiep() {
  if (hang_doi_.empty()) return std::nullopt;
  const Json tra_loi = std::move(hang_doi_.front());
  hang_doi_.pop_front();
  if (tra_loi.is_null()) return std::nullopt;
  if (tra_loi.is_string()) return std::vector<std::string>{tra_loi.get<std::string>()};
  return tra_loi.get<std::vector<std::string>>();
}

std::optional<std::vector<std::string>> HostKichBan::chon_thu_muc(const std::string& thu_muc_ban_dau) {
  // The dialog is recorded before it is answered, so a cancelled dialog still shows up in
  // hop_thoai_da_mo.
  hop_thoai_.push_back(Json{{"kind", "folder"}, {"initial", thu_muc_ban_dau}, {"filters", Json::array()}});
  return tra_loi_tiep();
}

std::optional<std::vector<std::string>> HostKichBan::chon_nhieu_file(const std::string& thu_muc_ban_dau,
                                                                     const std::vector<std::string>& bo_loc) {
  hop_thoai_.push_back(Json{{"kind", "files"}, {"initial", thu_muc_ban_dau}, {"filters", bo_loc}});
  return tra_loi_tiep();
}

std::optional<std::string> HostKichBan::mot_file(const char* kieu, const std::string& ban_dau,
                                                 const std::vector<std::string>& bo_loc) {
  hop_thoai_.push_back(Json{{"kind", kieu}, {"initial", ban_dau}, {"filters", bo_loc}});
  const auto tra_loi = tra_loi_tiep();
  // Only the first text is used: ["a.json", "b.json"] gives "a.json", while [""] or [] counts as
  // cancelled.
  if (!tra_loi || tra_loi->empty() || tra_loi->front().empty()) return std::nullopt;
  return tra_loi->front();
}

std::optional<std::string> HostKichBan::chon_file_luu(const std::string& goi_y,
                                                      const std::vector<std::string>& bo_loc) {
  return mot_file("save", goi_y, bo_loc);
}

std::optional<std::string> HostKichBan::chon_file_mo(const std::string& thu_muc_ban_dau,
                                                     const std::vector<std::string>& bo_loc) {
  return mot_file("open", thu_muc_ban_dau, bo_loc);
}

void HostKichBan::mo_dia_chi_web(const std::string& dia_chi) {
  dia_chi_.push_back(dia_chi);
}

NgayThang HostKichBan::hom_nay() {
  // A date pinned by the constructor or dat_ngay wins; otherwise the clock is read.
  return ngay_ ? *ngay_ : dalvorine::hom_nay();
}

void HostKichBan::bao_tien_do(const std::string& viec, std::size_t xong, std::size_t tong) {
  // Every report is kept.
  tien_do_.push_back(Json{{"viec", viec}, {"xong", xong}, {"tong", tong}});
}

}  // namespace dalvorine
