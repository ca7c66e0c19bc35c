// Serving the answers by call id, each once; everything else fails as not found, or as denied when the
// request does not come from the page.
#include "doi_ten_file/cua_so/kho_tra_loi.hpp"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "doi_ten_file/cua_so/day_noi.hpp"

namespace dalvorine {

namespace {

// A call id: its document's prefix, a dash, a sequence number.
QString phien_cua(const QString& ma) {
  return ma.section(QLatin1Char('-'), 0, 0);
}

bool la_ma_hop_le(const QString& ma) {
  return la_ma_goi(ma.toStdString());
}

}  // namespace

void KhoTraLoi::dang_ky_scheme() {
  QWebEngineUrlScheme scheme(SCHEME_TRA_LOI);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Local: only a local page (ours, from file://) may load from it. CORS: the page's XMLHttpRequest may
  // read what it serves. Secure: reading it keeps the page a secure context.
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::CorsEnabled |
                  QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

KhoTraLoi::KhoTraLoi(QObject* cha) : QWebEngineUrlSchemeHandler(cha) {}

void KhoTraLoi::cat(const QString& ma, QByteArray tra_loi) {
  if (!la_ma_hop_le(ma)) return;
  const QString phien = phien_cua(ma);
  if (phien != phien_) {
    tra_loi_.clear();
    phien_ = phien;
  }
  tra_loi_.insert(ma, std::move(tra_loi));
}

void KhoTraLoi::requestStarted(QWebEngineUrlRequestJob* viec) {
  const QUrl url = viec->requestUrl();
  // The page is a local file: its requests come from the origin "file://".
  const QUrl tu = viec->initiator();
  if (viec->requestMethod() != "GET" || !tu.isValid() || tu.scheme() != QLatin1String("file")) {
    viec->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QString duong_dan = url.path();
  const QString tien_to = QString::fromLatin1(DUONG_DAN_TRA_LOI.data(), DUONG_DAN_TRA_LOI.size());
  const QString ma = duong_dan.startsWith(tien_to) ? duong_dan.mid(tien_to.size()) : QString();
  const auto o = tra_loi_.find(ma);
  if (ma.isEmpty() || o == tra_loi_.end() || url.hasQuery() || url.hasFragment()) {
    viec->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The buffer belongs to the job and goes with it; the answer leaves the store now, served once.
  auto* du_lieu = new QBuffer(viec);
  du_lieu->setData(std::move(o.value()));
  tra_loi_.erase(o);
  viec->reply(QByteArrayLiteral("application/json"), du_lieu);
}

}  // namespace dalvorine
