// Serving the page's calls on the worker thread. Calls and answers cross as queued events, which Qt
// delivers in the order they were posted: calls are served in order, and a progress report is always
// delivered before the answer of the call that made it.
#include "doi_ten_file/cua_so/cau_noi_qt.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dalvorine {

CauNoiQt::CauNoiQt(CauNoi& cau_noi, KhoTraLoi& kho, QObject* cha)
    : QObject(cha), cau_noi_(cau_noi), kho_(kho), nguoi_phuc_vu_(new QObject) {
  luong_.setObjectName(QStringLiteral("dalvorine-api"));
  nguoi_phuc_vu_->moveToThread(&luong_);
  luong_.start();
}

CauNoiQt::~CauNoiQt() {
  dung();
}

void CauNoiQt::dung() {
  if (nguoi_phuc_vu_ == nullptr) return;
  luong_.quit();
  while (!luong_.wait(QDeadlineTimer(20))) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  delete nguoi_phuc_vu_;
  nguoi_phuc_vu_ = nullptr;
}

void CauNoiQt::goi(const QString& ma, const QString& ten, const QString& doi_so_json, const QString& co_so) {
  if (nguoi_phuc_vu_ == nullptr) return;
  QMetaObject::invokeMethod(
      nguoi_phuc_vu_,
      [this, ma, ten = ten.toStdString(), doi_so = doi_so_json.toStdString(), co_so = co_so.toStdString()] {
        // What travels: the bytes as the one writer wrote them (UTF-8), or what of them the page's base
        // lacks, which the writer's record of where it put the rows tells; copied here rather than on
        // the GUI thread.
        std::optional<ChupTrongTraLoi> chup;
        std::string da_ghi = cau_noi_.goi_van_ban(ten, doi_so, &chup);
        const std::string_view van_ban =
            gon_.phuc_vu(ma.toStdString(), co_so, std::move(da_ghi), std::move(chup));
        QByteArray tra_loi_byte(van_ban.data(), static_cast<qsizetype>(van_ban.size()));
        // Queued to this object: dropped, not delivered, should the bridge already be gone.
        QMetaObject::invokeMethod(
            this,
            [this, ma, tra_loi_byte = std::move(tra_loi_byte)]() mutable {
              kho_.cat(ma, std::move(tra_loi_byte));
              emit tra_loi(ma);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

}  // namespace dalvorine
