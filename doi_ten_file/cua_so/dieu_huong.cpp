// Navigation policy of the window's page.
#include "doi_ten_file/cua_so/dieu_huong.hpp"

#include <QDesktopServices>
#include <QFileInfo>
#include <QWebEngineNewWindowRequest>

namespace dalvorine {

bool la_dia_chi_ngoai(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

bool mo_ngoai_trinh_duyet(const QUrl& url) {
  if (!la_dia_chi_ngoai(url)) return false;
  QDesktopServices::openUrl(url);
  return true;
}

TrangWeb::TrangWeb(QWebEngineProfile* ho_so, const QUrl& trang, QObject* cha)
    : QWebEnginePage(ho_so, cha),
      trang_(trang.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery)),
      thu_muc_web_(QFileInfo(trang.toLocalFile()).absolutePath()) {
  // A new window (window.open, target="_blank", "open in new window") is never made: its address
  // goes to the browser and the request, left unanswered, is dropped.
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [](QWebEngineNewWindowRequest& yeu_cau) { mo_ngoai_trinh_duyet(yeu_cau.requestedUrl()); });
}

bool TrangWeb::la_trang(const QUrl& url) const {
  return url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == trang_;
}

bool TrangWeb::thuoc_thu_muc_web(const QUrl& url) const {
  if (!url.isLocalFile()) return false;
  const QString duong_dan = QDir::cleanPath(url.toLocalFile());
  return duong_dan.startsWith(thu_muc_web_ + QLatin1Char('/'));
}

bool TrangWeb::acceptNavigationRequest(const QUrl& url, NavigationType /*kieu*/, bool khung_chinh) {
  if (khung_chinh) {
    // Reloading the page itself is fine; leaving it is not.
    if (la_trang(url)) return true;
    mo_ngoai_trinh_duyet(url);
    return false;
  }
  // Frames inside the page may show its own files or an empty document, nothing from outside.
  return thuoc_thu_muc_web(url) || url.scheme() == QLatin1String("about");
}

}  // namespace dalvorine
