// A host that answers from a script instead of a person: dialogs answer from a queue (cancel when it is
// empty), every dialog opened and every address asked for is recorded, and today's date is fixed or read
// from the clock. The JSON-lines shell and the tests drive the Api through it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "doi_ten_file/api/host.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

class HostKichBan : public Host {
 public:
  // `ngay`: the fixed date; none reads the clock.
  explicit HostKichBan(std::optional<NgayThang> ngay = std::nullopt);

  // A dialog answer: null (cancel), a text, or a list of texts.
  static bool la_tra_loi_hop_le(const Json& tra_loi);
  // Queues what the next dialog returns. Throws std::invalid_argument for any other value.
  void xep_tra_loi(const Json& tra_loi);

  // Dialogs opened so far, in order: {"kind": "folder"|"files"|"save"|"open", "initial": TEXT,
  // "filters": [...]}. The save and open dialogs take the first text of their answer.
  const Json& hop_thoai_da_mo() const { return hop_thoai_; }
  // Addresses that mo_dia_chi_web was asked to open; nothing is opened.
  const std::vector<std::string>& dia_chi_da_mo() const { return dia_chi_; }
  // Progress reports so far: {"viec", "xong", "tong"}.
  const Json& tien_do_da_bao() const { return tien_do_; }

  void dat_ngay(std::optional<NgayThang> ngay) { ngay_ = ngay; }

  std::optional<std::vector<std::string>> chon_thu_muc(const std::string& thu_muc_ban_dau) override;
  std::optional<std::vector<std::string>> chon_nhieu_file(const std::string& thu_muc_ban_dau,
                                                          const std::vector<std::string>& bo_loc) override;
  std::optional<std::string> chon_file_luu(const std::string& goi_y,
                                           const std::vector<std::string>& bo_loc) override;
  std::optional<std::string> chon_file_mo(const std::string& thu_muc_ban_dau,
                                          const std::vector<std::string>& bo_loc) override;
  void mo_dia_chi_web(const std::string& dia_chi) override;
  NgayThang hom_nay() override;
  void bao_tien_do(const std::string& viec, std::size_t xong, std::size_t tong) override;

 private:
  std::optional<std::vector<std::string>> tra_loi_tiep();
  std::optional<std::string> mot_file(const char* kieu, const std::string& ban_dau,
                                      const std::vector<std::string>& bo_loc);

  std::optional<NgayThang> ngay_;
  std::deque<Json> hang_doi_;
  Json hop_thoai_ = Json::array();
  std::vector<std::string> dia_chi_;
  Json tien_do_ = Json::array();
};

}  // namespace dalvorine
