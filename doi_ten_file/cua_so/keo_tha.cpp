// Drops on the window. A drag is judged by what it carries, not by where it is over the page.
#include "doi_ten_file/cua_so/keo_tha.hpp"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QUrl>

namespace dalvorine {

std::optional<QString> thu_muc_duoc_tha(const QMimeData& du_lieu) {
  const QList<QUrl> cac_url = du_lieu.urls();
  if (cac_url.size() != 1 || !cac_url.front().isLocalFile()) return std::nullopt;
  const QString duong_dan = cac_url.front().toLocalFile();
  if (duong_dan.isEmpty() || !QFileInfo(duong_dan).isDir()) return std::nullopt;
  return duong_dan;
}

BoLocKeoTha::BoLocKeoTha(QWidget* cua_so) : cua_so_(cua_so) {
  qApp->installEventFilter(this);
}

bool BoLocKeoTha::eventFilter(QObject* doi_tuong, QEvent* su_kien) {
  const QEvent::Type kieu = su_kien->type();
  if (kieu != QEvent::DragEnter && kieu != QEvent::DragMove && kieu != QEvent::Drop &&
      kieu != QEvent::DragLeave) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(doi_tuong);
  if (cua_so_ == nullptr || widget == nullptr || (widget != cua_so_ && !cua_so_->isAncestorOf(widget))) {
    return false;
  }
  if (kieu == QEvent::DragLeave) {
    thu_muc_dang_keo_.reset();
    return false;
  }
  auto* keo = static_cast<QDropEvent*>(su_kien);  // DragEnter and DragMove derive from it
  const QMimeData* du_lieu = keo->mimeData();
  // Text dragged within the page (into the search box, say) is the page's business.
  if (du_lieu == nullptr || !du_lieu->hasUrls()) return false;
  std::optional<QString> thu_muc = thu_muc_duoc_tha(*du_lieu);
  if (kieu == QEvent::DragEnter) {
    thu_muc_dang_keo_ = thu_muc;
  } else if (!thu_muc && du_lieu->urls().isEmpty()) {
    // The drop's data could not be read back from the source (it can happen at the drop itself): the
    // drag is still the one whose folder was read when it came in.
    thu_muc = thu_muc_dang_keo_;
  }
  if (kieu == QEvent::Drop) thu_muc_dang_keo_.reset();
  // Never a move: a source that is told its folder was moved may delete it.
  const Qt::DropActions cho_phep = keo->possibleActions();
  const Qt::DropAction hanh_dong = (cho_phep & Qt::LinkAction)   ? Qt::LinkAction
                                   : (cho_phep & Qt::CopyAction) ? Qt::CopyAction
                                                                 : Qt::IgnoreAction;
  if (!thu_muc || hanh_dong == Qt::IgnoreAction) {
    keo->ignore();  // the cursor says "no drop", and the web engine never hears of it
    return true;
  }
  keo->setDropAction(hanh_dong);
  keo->accept();
  if (kieu == QEvent::Drop) emit tha_thu_muc(*thu_muc);
  return true;
}

}  // namespace dalvorine
