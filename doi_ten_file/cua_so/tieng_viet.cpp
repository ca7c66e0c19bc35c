// The translation is part of the program (a Qt resource), so it cannot go missing from an installed copy.
#include "doi_ten_file/cua_so/tieng_viet.hpp"

#include <QLocale>
#include <QTranslator>

namespace dalvorine {

bool cai_tieng_viet(QCoreApplication& ung_dung) {
  QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
  auto* ban_dich = new QTranslator(&ung_dung);
  if (!ban_dich->load(QStringLiteral(":/dalvorine/dich/qt_vi.qm"))) {
    delete ban_dich;
    return false;
  }
  return QCoreApplication::installTranslator(ban_dich);
}

}  // namespace dalvorine
