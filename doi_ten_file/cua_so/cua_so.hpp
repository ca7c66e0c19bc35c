// The program's one window: the page by its file URL in a web view, with `window.api` injected before
// any page script runs and the bridge published over QWebChannel. Nothing of the page is kept between
// runs (an in-memory profile), and there are no developer tools. Closing asks the page first: while renames
// can still be undone, the page asks the user and closes the window itself when they agree.
#pragma once

#include <QUrl>
#include <QWebEngineView>
#include <optional>

namespace dalvorine {

class CauNoiQt;
class KhoTraLoi;
class TrangWeb;

class CuaSo : public QWebEngineView {
  Q_OBJECT

 public:
  // `kho` serves the answers of `cau_noi` to the page; both must outlive the window.
  CuaSo(const QUrl& trang, const std::optional<QString>& icon, CauNoiQt& cau_noi, KhoTraLoi& kho,
        QWidget* cha = nullptr);
  ~CuaSo() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* su_kien) override;
  void closeEvent(QCloseEvent* su_kien) override;

 private:
  void dong_that();

  TrangWeb* trang_;
  bool duoc_dong_ = false;  // the page agreed (or had nothing to lose): the next close goes through
  bool dang_hoi_ = false;   // a question to the page is out
};

}  // namespace dalvorine
