// What may be dropped on the window: one folder, taken as the folder to work on. Every other drag that
// carries files or addresses is refused before the web engine sees it, so a dropped file is never opened,
// read by the page or navigated to; dragging text inside the page is left alone.
#pragma once

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace dalvorine {

// The folder of a drop: the one local folder it carries (links followed); none for anything else (files,
// several entries, web addresses).
std::optional<QString> thu_muc_duoc_tha(const QMimeData& du_lieu);

// Watches the drags over `cua_so` and everything inside it (installed on the application, since the web
// engine's own child widget is the one that receives them).
class BoLocKeoTha : public QObject {
  Q_OBJECT

 public:
  explicit BoLocKeoTha(QWidget* cua_so);

 signals:
  // A folder was dropped on the window; the page opens it (mo_thu_muc).
  void tha_thu_muc(const QString& duong_dan);

 protected:
  bool eventFilter(QObject* doi_tuong, QEvent* su_kien) override;

 private:
  QPointer<QWidget> cua_so_;
  std::optional<QString> thu_muc_dang_keo_;  // the folder of the drag now over the window, read as it came in
};

}  // namespace dalvorine
