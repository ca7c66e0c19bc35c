// Qt implementation of the host seam: Qt's folder, open-file and save dialogs on the window, the desktop's
// browser for web addresses, the local calendar date, and progress as a queued signal.
#include "doi_ten_file/cua_so/host_qt.hpp"

#include <QDate>
#include <QFileDialog>
#include <QMetaObject>
#include <QStringList>
#include <QThread>

#include "doi_ten_file/cua_so/dieu_huong.hpp"

namespace dalvorine {

namespace {

QString qt(const std::string& van_ban) {
  return QString::fromStdString(van_ban);
}

std::vector<std::string> danh_sach(const QStringList& cac_duong_dan) {
  std::vector<std::string> ket_qua;
  ket_qua.reserve(static_cast<std::size_t>(cac_duong_dan.size()));
  for (const QString& duong_dan : cac_duong_dan) ket_qua.push_back(duong_dan.toStdString());
  return ket_qua;
}

}  // namespace

HostQt::HostQt(QObject* cha) : QObject(cha) {}

template <class HopThoai>
std::optional<std::vector<std::string>> HostQt::mo_tren_luong_giao_dien(HopThoai hop_thoai) {
  QStringList chon;
  auto mo = [&] {
    // Checked on the GUI thread too: a request posted just before the window closed must not open
    // a dialog over a window that is gone.
    if (!dang_dong_) chon = hop_thoai();
  };
  if (dang_dong_) return std::nullopt;
  if (QThread::currentThread() == thread()) {
    mo();
  } else {
    QMetaObject::invokeMethod(this, mo, Qt::BlockingQueuedConnection);
  }
  if (chon.isEmpty()) return std::nullopt;
  return danh_sach(chon);
}

std::optional<std::vector<std::string>> HostQt::chon_thu_muc(const std::string& thu_muc_ban_dau) {
  return mo_tren_luong_giao_dien([&] {
    const QString thu_muc =
        QFileDialog::getExistingDirectory(cua_so_, QStringLiteral("Chọn thư mục"), qt(thu_muc_ban_dau));
    return thu_muc.isEmpty() ? QStringList{} : QStringList{thu_muc};
  });
}

std::optional<std::vector<std::string>> HostQt::chon_nhieu_file(const std::string& thu_muc_ban_dau,
                                                                const std::vector<std::string>& bo_loc) {
  QStringList cac_bo_loc;
  for (const std::string& mot : bo_loc) cac_bo_loc.push_back(qt(mot));
  return mo_tren_luong_giao_dien([&] {
    return QFileDialog::getOpenFileNames(cua_so_, QStringLiteral("Chọn file mẫu"), qt(thu_muc_ban_dau),
                                         cac_bo_loc.join(QStringLiteral(";;")));
  });
}

std::optional<std::string> HostQt::chon_file_luu(const std::string& goi_y,
                                                 const std::vector<std::string>& bo_loc) {
  QStringList cac_bo_loc;
  for (const std::string& mot : bo_loc) cac_bo_loc.push_back(qt(mot));
  const auto chon = mo_tren_luong_giao_dien([&] {
    QFileDialog hop(cua_so_, QStringLiteral("Lưu bộ quy tắc"), qt(goi_y),
                    cac_bo_loc.join(QStringLiteral(";;")));
    hop.setAcceptMode(QFileDialog::AcceptSave);
    hop.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the rule-set one, and the dialog's question before replacing
    // an existing file is asked about that very name.
    hop.setDefaultSuffix(QStringLiteral("dalvorine.json"));
    hop.selectFile(qt(goi_y));
    if (hop.exec() != QDialog::Accepted || hop.selectedFiles().isEmpty()) return QStringList{};
    return QStringList{hop.selectedFiles().front()};
  });
  if (!chon) return std::nullopt;
  return chon->front();
}

std::optional<std::string> HostQt::chon_file_mo(const std::string& thu_muc_ban_dau,
                                                const std::vector<std::string>& bo_loc) {
  QStringList cac_bo_loc;
  for (const std::string& mot : bo_loc) cac_bo_loc.push_back(qt(mot));
  const auto chon = mo_tren_luong_giao_dien([&] {
    const QString duong_dan = QFileDialog::getOpenFileName(
        cua_so_, QStringLiteral("Mở bộ quy tắc"), qt(thu_muc_ban_dau), cac_bo_loc.join(QStringLiteral(";;")));
    return duong_dan.isEmpty() ? QStringList{} : QStringList{duong_dan};
  });
  if (!chon) return std::nullopt;
  return chon->front();
}

void HostQt::mo_dia_chi_web(const std::string& dia_chi) {
  const QUrl url(qt(dia_chi));
  QMetaObject::invokeMethod(
      this, [url] { mo_ngoai_trinh_duyet(url); }, Qt::QueuedConnection);
}

NgayThang HostQt::hom_nay() {
  const QDate ngay = QDate::currentDate();
  return NgayThang{.nam = ngay.year(), .thang = ngay.month(), .ngay = ngay.day()};
}

void HostQt::bao_tien_do(const std::string& viec, std::size_t xong, std::size_t tong) {
  emit tien_do(qt(viec), static_cast<double>(xong), static_cast<double>(tong));
}

}  // namespace dalvorine
