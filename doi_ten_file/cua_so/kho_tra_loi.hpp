// The answers of the page's calls, handed to the page as bytes (day_noi.hpp, 3): the worker's answer text
// is kept under its call id until the page fetches "dalvorine:tra-loi/<call id>", once, and parses it
// natively. Nothing else is ever served: no file, no other name, no second fetch of the same answer, no
// request from anywhere but the window's own page (a local file), and only GET.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace dalvorine {

class KhoTraLoi : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  // Declares the scheme to the web engine; must run before the QApplication is created.
  static void dang_ky_scheme();

  explicit KhoTraLoi(QObject* cha = nullptr);

  // Keeps the answer of call `ma` until the page fetches it. The call ids of a page carry its document's
  // prefix: the first answer of a new document drops those a reloaded one never fetched.
  void cat(const QString& ma, QByteArray tra_loi);

  void requestStarted(QWebEngineUrlRequestJob* viec) override;

  // The answers kept and not yet fetched.
  qsizetype so_dang_giu() const { return tra_loi_.size(); }

 private:
  QHash<QString, QByteArray> tra_loi_;
  QString phien_;
};

}  // namespace dalvorine
