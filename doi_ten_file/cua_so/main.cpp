// Start-up: without its page the program stops before building anything, with the expected path on
// standard error (and in an error box when there is a screen to show one on). Otherwise the Api is
// built, and the working folder scanned, before the window exists, so the page never sees half a state.
#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QUrl>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/cau_noi/cau_noi.hpp"
#include "doi_ten_file/cua_so/cau_noi_qt.hpp"
#include "doi_ten_file/cua_so/cua_so.hpp"
#include "doi_ten_file/cua_so/host_qt.hpp"
#include "doi_ten_file/cua_so/keo_tha.hpp"
#include "doi_ten_file/cua_so/kho_tra_loi.hpp"
#include "doi_ten_file/cua_so/tai_nguyen.hpp"
#include "doi_ten_file/cua_so/tieng_viet.hpp"

namespace {

QString qt(const std::filesystem::path& duong_dan) {
  return QString::fromStdString(dalvorine::van_ban_duong_dan(duong_dan));
}

bool co_man_hinh() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
#endif
}

int bao_thieu_giao_dien(const std::filesystem::path& trang, int& argc, char** argv) {
  const std::string thong_bao = "Không tìm thấy giao diện web: " + dalvorine::van_ban_duong_dan(trang);
  std::cerr << thong_bao << std::endl;
  // Without a screen, creating the application would itself fail: the console message must do.
  if (co_man_hinh()) {
    QApplication ung_dung(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("Dalvorine"), QString::fromStdString(thong_bao));
  }
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path trang = dalvorine::duong_dan_web();
  if (!dalvorine::la_file_thuong(trang)) return bao_thieu_giao_dien(trang, argc, argv);

  // The web engine's start-up report (GL type, switches) is for Qt's developers, not our users;
  // QT_LOGGING_RULES still brings it back.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  dalvorine::KhoTraLoi::dang_ky_scheme();
  QApplication ung_dung(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dalvorine"));
  // Before any window: the web engine takes its language from the default locale when it starts.
  if (!dalvorine::cai_tieng_viet(ung_dung))
    std::cerr << "Không nạp được bản dịch tiếng Việt của Qt." << std::endl;

  dalvorine::HostQt host;
  dalvorine::Api api(host);
  dalvorine::CauNoi cau_noi(api);
  dalvorine::KhoTraLoi kho_tra_loi;
  dalvorine::CauNoiQt cau_noi_qt(cau_noi, kho_tra_loi);
  QObject::connect(&host, &dalvorine::HostQt::tien_do, &cau_noi_qt, &dalvorine::CauNoiQt::tien_do);

  const std::optional<std::filesystem::path> icon = dalvorine::duong_dan_icon();
  std::optional<QString> duong_dan_icon;
  if (icon) {
    duong_dan_icon = qt(*icon);
    QApplication::setWindowIcon(QIcon(*duong_dan_icon));
  }
  dalvorine::CuaSo cua_so(QUrl::fromLocalFile(qt(trang)), duong_dan_icon, cau_noi_qt, kho_tra_loi);
  host.dat_cua_so(&cua_so);
  dalvorine::BoLocKeoTha keo_tha(&cua_so);
  QObject::connect(&keo_tha, &dalvorine::BoLocKeoTha::tha_thu_muc, &cau_noi_qt,
                   &dalvorine::CauNoiQt::tha_thu_muc);
  cua_so.show();

  ung_dung.exec();
  // The rename in progress, if any, runs to its end; no dialog opens any more.
  host.dong();
  cau_noi_qt.dung();
  return EXIT_SUCCESS;
}
