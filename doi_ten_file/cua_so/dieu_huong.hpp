// The page stays the page: the window shows only the program's own local files, and whatever would
// take it elsewhere (a link, window.open, a file dropped on it) goes to the user's browser instead.
// Only web addresses leave the program; a local file or any other scheme is never handed to the
// desktop, which could otherwise run a dropped program.
#pragma once

#include <QDir>
#include <QUrl>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace dalvorine {

// http, https and mailto addresses.
bool la_dia_chi_ngoai(const QUrl& url);

// Opens a web address in the user's browser; anything else is ignored. True when it was handed on.
bool mo_ngoai_trinh_duyet(const QUrl& url);

class TrangWeb : public QWebEnginePage {
  Q_OBJECT

 public:
  // `trang`: the page's file URL; its folder holds the files that frames inside it may show.
  TrangWeb(QWebEngineProfile* ho_so, const QUrl& trang, QObject* cha = nullptr);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType kieu, bool khung_chinh) override;

 private:
  bool la_trang(const QUrl& url) const;
  bool thuoc_thu_muc_web(const QUrl& url) const;

  QUrl trang_;
  QString thu_muc_web_;
};

}  // namespace dalvorine
