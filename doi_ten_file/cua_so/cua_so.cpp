// Building the window: profile, page, bridge script and channel, then the fixed window parameters.
#include "doi_ten_file/cua_so/cua_so.hpp"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <memory>
#include <stdexcept>

#include "doi_ten_file/cua_so/cau_noi_qt.hpp"
#include "doi_ten_file/cua_so/day_noi.hpp"
#include "doi_ten_file/cua_so/dieu_huong.hpp"
#include "doi_ten_file/cua_so/kho_tra_loi.hpp"

namespace dalvorine {

namespace {

QString doc_tai_nguyen(const QString& ten) {
  QFile file(ten);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing resource " + ten.toStdString());
  return QString::fromUtf8(file.readAll());
}

// qwebchannel.js (from Qt) then our cau_noi.js, which defines window.api on top of it.
QWebEngineScript tao_script_cau_noi() {
  QWebEngineScript script;
  script.setName(QStringLiteral("dalvorine-cau-noi"));
  script.setSourceCode(doc_tai_nguyen(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
                       doc_tai_nguyen(QStringLiteral(":/dalvorine/cau_noi.js")));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  return script;
}

}  // namespace

CuaSo::CuaSo(const QUrl& trang, const std::optional<QString>& icon, CauNoiQt& cau_noi, KhoTraLoi& kho,
             QWidget* cha)
    : QWebEngineView(cha) {
  // A profile without a storage name keeps everything in memory: no cache or history on disk.
  auto* ho_so = new QWebEngineProfile(this);
  // The answers' scheme exists in this profile only: no other page of the machine can ask it.
  ho_so->installUrlSchemeHandler(SCHEME_TRA_LOI, &kho);
  trang_ = new TrangWeb(ho_so, trang, this);

  QWebEngineSettings* cai_dat = trang_->settings();
  // The page's ES modules, styles and fonts are files beside it; nothing from the network.
  cai_dat->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  cai_dat->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);

  auto* kenh = new QWebChannel(trang_);
  kenh->registerObject(QStringLiteral("cau_noi"), &cau_noi);
  trang_->setWebChannel(kenh, QWebEngineScript::MainWorld);
  trang_->scripts().insert(tao_script_cau_noi());
  setPage(trang_);
  // window.close() from the page closes the program's window, as it would a browser window; it is also
  // how the page says yes to its own question on closing.
  connect(trang_, &QWebEnginePage::windowCloseRequested, this, &CuaSo::dong_that);

  setWindowTitle(QStringLiteral("Dalvorine"));
  resize(1150, 860);
  setMinimumSize(920, 640);
  if (icon) setWindowIcon(QIcon(*icon));

  trang_->load(trang);
}

CuaSo::~CuaSo() {
  // The page must go before its profile, which is an earlier child of this window.
  setPage(nullptr);
  delete trang_;
}

void CuaSo::dong_that() {
  duoc_dong_ = true;
  close();
}

// The page knows whether renames can still be undone (the undo goes through it), so it is asked: 0 closes
// at once; a count means the page now shows its question. A page that does not answer (still loading,
// or stuck) must not keep the window open for ever, so the window closes after a few seconds of silence.
void CuaSo::closeEvent(QCloseEvent* su_kien) {
  if (duoc_dong_) {
    QWebEngineView::closeEvent(su_kien);
    return;
  }
  su_kien->ignore();
  if (dang_hoi_) return;
  dang_hoi_ = true;
  QPointer<CuaSo> ban_than(this);
  auto da_tra_loi = std::make_shared<bool>(false);
  QTimer::singleShot(5000, this, [this, da_tra_loi] {
    if (*da_tra_loi) return;
    dang_hoi_ = false;
    dong_that();
  });
  trang_->runJavaScript(QStringLiteral("typeof window.dalvorine_hoi_dong === 'function' ? "
                                       "window.dalvorine_hoi_dong() : 0"),
                        [ban_than, da_tra_loi](const QVariant& ket_qua) {
                          *da_tra_loi = true;
                          if (!ban_than) return;
                          ban_than->dang_hoi_ = false;
                          if (ket_qua.toInt() <= 0) ban_than->dong_that();
                        });
}

void CuaSo::contextMenuEvent(QContextMenuEvent* su_kien) {
  QMenu* menu = createStandardContextMenu();
  // Developer tools, browser navigation and other views have no place in this window; what is left is
  // editing and copying text.
  for (auto hanh_dong : {QWebEnginePage::InspectElement, QWebEnginePage::ViewSource, QWebEnginePage::SavePage,
                         QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload,
                         QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
                         QWebEnginePage::OpenLinkInThisWindow, QWebEnginePage::DownloadLinkToDisk,
                         QWebEnginePage::DownloadImageToDisk, QWebEnginePage::DownloadMediaToDisk}) {
    menu->removeAction(pageAction(hanh_dong));
  }
  if (menu->actions().isEmpty()) {
    delete menu;
    return;
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(su_kien->globalPos());
}

}  // namespace dalvorine
