// Serving the answers by call id, each once; everything else fails as not found, or as denied when the
// request does not come from the page.
#include "doi_ten_file/cua_so/kho_tra_loi.hpp"

#include <QBuffer>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace dalvorine {

namespace {

const QString DUONG_DAN_TRA_LOI = QStringLiteral("tra-loi/");

// A call id as the page makes them: its document's prefix, a dash, a sequence number.
QString phien_cua(const QString& ma) {
  return ma.section(QLatin1Char('-'), 0, 0);
}

bool la_ma_hop_le(const QString& ma) {
  static const QRegularExpression MAU(QStringLiteral("^[A-Za-z0-9]{1,64}-[0-9]{1,16}$"));
  return MAU.match(ma).hasMatch();
}

}  // namespace

void KhoTraLoi::dang_ky_scheme() {
  QWebEngineUrlScheme scheme(TEN_SCHEME);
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
  const QString ma =
      duong_dan.startsWith(DUONG_DAN_TRA_LOI) ? duong_dan.mid(DUONG_DAN_TRA_LOI.size()) : QString();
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
