// The narrow seam through which the platform reaches the Api: the dialogs, opening a web address,
// today's date and progress reports. The window implements it with Qt; tests and the JSON-lines shell
// use a scripted one. Every call comes from the thread that is serving the current page call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "logic/ghep_ten.hpp"

namespace dalvorine {

class Host {
 public:
  virtual ~Host() = default;

  // The folder dialog, opened on `thu_muc_ban_dau` (as stored, possibly empty or not a folder).
  // No value or an empty list: the user cancelled. Otherwise the first path is the chosen folder.
  virtual std::optional<std::vector<std::string>> chon_thu_muc(const std::string& thu_muc_ban_dau) = 0;

  // The open-file dialog with multiple selection and type filters "{label} (*.{ext})".
  // No value or an empty list: the user cancelled.
  virtual std::optional<std::vector<std::string>> chon_nhieu_file(const std::string& thu_muc_ban_dau,
                                                                  const std::vector<std::string>& bo_loc) = 0;

  // The save dialog of a document the user keeps (a rule set), opened on `goi_y` (a folder and the
  // suggested name) with type filters "{label} (*.{ext})"; it asks before replacing an existing file.
  // No value or an empty text: the user cancelled.
  virtual std::optional<std::string> chon_file_luu(const std::string& goi_y,
                                                   const std::vector<std::string>& bo_loc) = 0;

  // The open dialog of one such document, on `thu_muc_ban_dau`. No value or an empty text: cancelled.
  virtual std::optional<std::string> chon_file_mo(const std::string& thu_muc_ban_dau,
                                                  const std::vector<std::string>& bo_loc) = 0;

  // Opens the address in the user's browser; failures are not reported.
  virtual void mo_dia_chi_web(const std::string& dia_chi) = 0;

  // Today's local date, which every date token of the name template uses.
  virtual NgayThang hom_nay() = 0;

  // Progress of a long operation ("doi_ten"): `xong` of `tong` done. Default: nobody listens.
  virtual void bao_tien_do(const std::string& /*viec*/, std::size_t /*xong*/, std::size_t /*tong*/) {}
};

}  // namespace dalvorine
