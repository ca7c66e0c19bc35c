// A drag source for the window tests: a small window that, when the mouse is pressed on it, drags the
// path given on its command line as a file address (text/uri-list), as a file manager does. The test moves
// the real pointer (XTEST) onto the program's window and releases it there; Qt speaks the X drag-and-drop
// protocol on both sides. Prints the action the target accepted ("copy", "link", "move" or "none").
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <iostream>

namespace {

class NguonKeo : public QWidget {
 public:
  explicit NguonKeo(QString duong_dan) : duong_dan_(std::move(duong_dan)) {
    setWindowTitle(QStringLiteral("dalvorine-nguon-keo"));
    setFixedSize(100, 100);
  }

 protected:
  void mousePressEvent(QMouseEvent* /*su_kien*/) override {
    auto* keo = new QDrag(this);
    auto* du_lieu = new QMimeData;
    du_lieu->setUrls({QUrl::fromLocalFile(duong_dan_)});
    keo->setMimeData(du_lieu);
    const Qt::DropAction ket_qua =
        keo->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    const char* ten = ket_qua == Qt::CopyAction   ? "copy"
                      : ket_qua == Qt::LinkAction ? "link"
                      : ket_qua == Qt::MoveAction ? "move"
                                                  : "none";
    std::cout << ten << std::endl;
    QApplication::quit();
  }

 private:
  QString duong_dan_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication ung_dung(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: dalvorine_nguon_keo PATH" << std::endl;
    return 2;
  }
  NguonKeo nguon(QString::fromLocal8Bit(argv[1]));
  nguon.move(1160, 900);
  nguon.show();
  return ung_dung.exec();
}
