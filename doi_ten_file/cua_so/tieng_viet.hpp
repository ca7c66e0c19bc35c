// Qt's own texts in Vietnamese, like the rest of the program: the dialogs that Qt draws itself (the file
// and folder dialogs where the desktop offers no native one, message boxes), their buttons and menus, and
// the page's context menu. A native dialog drawn by the platform follows the system's language instead.
#pragma once

#include <QCoreApplication>

namespace dalvorine {

// Makes Vietnamese the default locale (dates, sizes and file kinds in Qt's dialogs; the web engine's own
// texts) and installs the translation of Qt's texts compiled into the program. Call once, right after the
// application object is made and before any window exists. False when the translation could not be loaded.
bool cai_tieng_viet(QCoreApplication& ung_dung);

}  // namespace dalvorine
