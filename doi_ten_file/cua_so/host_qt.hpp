// The Api's platform seam in the window. The Api runs on the worker thread, but dialogs must live on
// the GUI thread: each dialog is handed to the GUI thread and the worker waits for the user's answer,
// so the page's later calls simply queue behind it. Once the window is closing, dialogs answer
// "cancelled" without opening.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <atomic>

#include "doi_ten_file/api/host.hpp"

namespace dalvorine {

class HostQt : public QObject, public Host {
  Q_OBJECT

 public:
  // Must be built on the GUI thread: that is where the dialogs are shown.
  explicit HostQt(QObject* cha = nullptr);

  // The window the dialogs are opened on.
  void dat_cua_so(QWidget* cua_so) { cua_so_ = cua_so; }
  // From now on no dialog opens; a request answers "cancelled".
  void dong() { dang_dong_ = true; }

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

 signals:
  // Emitted on the worker thread; receivers on the GUI thread get it queued, before the answer of the
  // call that reported it.
  void tien_do(const QString& viec, double xong, double tong);

 private:
  template <class HopThoai>
  std::optional<std::vector<std::string>> mo_tren_luong_giao_dien(HopThoai hop_thoai);

  QPointer<QWidget> cua_so_;
  std::atomic<bool> dang_dong_{false};
};

}  // namespace dalvorine
