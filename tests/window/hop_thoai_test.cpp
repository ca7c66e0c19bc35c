// Qt's own dialogs in Vietnamese: the folder and open-file dialogs that the window's host opens, drawn by
// Qt itself (no native dialog on this platform), read back from their widget tree once the program's
// start-up translation is installed. Each dialog is also saved as a picture for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doi_ten_file/cua_so/host_qt.hpp"
#include "doi_ten_file/cua_so/tieng_viet.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

// What a person reads in a dialog: the labels, the button texts, the tool tips and the column headings.
struct ChuHopThoai {
  QString tieu_de;
  QStringList nhan, nut, goi_y, cot, bo_loc;
};

ChuHopThoai doc_chu(QFileDialog& hop) {
  ChuHopThoai chu;
  chu.tieu_de = hop.windowTitle();
  for (QLabel* nhan : hop.findChildren<QLabel*>()) {
    if (nhan->isVisible() && !nhan->text().isEmpty()) chu.nhan << nhan->text();
  }
  for (QAbstractButton* nut : hop.findChildren<QAbstractButton*>()) {
    if (!nut->isVisible()) continue;
    if (!nut->text().isEmpty()) chu.nut << nut->text();
    if (!nut->toolTip().isEmpty()) chu.goi_y << nut->toolTip();
  }
  for (QTreeView* cay : hop.findChildren<QTreeView*>()) {
    const auto* mo_hinh = cay->model();
    for (int cot = 0; mo_hinh != nullptr && cot < mo_hinh->columnCount(); ++cot) {
      chu.cot << mo_hinh->headerData(cot, Qt::Horizontal).toString();
    }
  }
  for (QComboBox* hop_chon : hop.findChildren<QComboBox*>()) {
    if (hop_chon->objectName() != QLatin1String("fileTypeCombo") || !hop_chon->isVisible()) continue;
    for (int i = 0; i < hop_chon->count(); ++i) chu.bo_loc << hop_chon->itemText(i);
  }
  return chu;
}

// Runs `mo` (which opens a modal dialog and waits), reads the dialog as soon as it shows, then cancels it.
ChuHopThoai doc_hop_thoai_khi_mo(const std::function<void()>& mo, const QString& ten_anh) {
  ChuHopThoai chu;
  bool da_doc = false;
  QTimer dong_ho;
  dong_ho.setInterval(20);
  QObject::connect(&dong_ho, &QTimer::timeout, [&] {
    auto* hop = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (hop == nullptr || !hop->isVisible() || da_doc) return;
    da_doc = true;
    chu = doc_chu(*hop);
    const QString thu_muc_anh = QStringLiteral(DALVORINE_THU_MUC_ANH);
    QDir().mkpath(thu_muc_anh);
    hop->grab().save(thu_muc_anh + "/" + ten_anh);
    hop->reject();
  });
  dong_ho.start();
  mo();
  dong_ho.stop();
  EXPECT_TRUE(da_doc) << "no dialog was shown";
  return chu;
}

class HopThoaiTiengViet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(cai_tieng_viet(*QCoreApplication::instance())); }

  void SetUp() override {
    cua_so_.resize(400, 300);
    cua_so_.show();
    host_.dat_cua_so(&cua_so_);
  }

  QWidget cua_so_;
  HostQt host_;
  test::ThuMucTam thu_muc_;
};

TEST_F(HopThoaiTiengViet, FolderDialog) {
  thu_muc_.tao_thu_muc("Hồ sơ");
  std::optional<std::vector<std::string>> tra_loi;
  const ChuHopThoai chu = doc_hop_thoai_khi_mo([&] { tra_loi = host_.chon_thu_muc(thu_muc_.duong_dan()); },
                                               "hop_thoai_thu_muc.png");
  EXPECT_FALSE(tra_loi.has_value()) << "a cancelled dialog answers nothing";
  EXPECT_EQ(chu.tieu_de, QStringLiteral("Chọn thư mục"));
  for (const QString& mot : {QStringLiteral("Tìm trong:"), QStringLiteral("Thư mục:")}) {
    EXPECT_TRUE(chu.nhan.contains(mot)) << mot.toStdString() << " in " << chu.nhan.join(" | ").toStdString();
  }
  for (const QString& mot : {QStringLiteral("&Chọn"), QStringLiteral("Hủy")}) {
    EXPECT_TRUE(chu.nut.contains(mot)) << mot.toStdString() << " in " << chu.nut.join(" | ").toStdString();
  }
  for (const QString& mot : {QStringLiteral("Lùi lại"), QStringLiteral("Tiến tới"),
                             QStringLiteral("Thư mục cha"), QStringLiteral("Tạo thư mục mới"),
                             QStringLiteral("Dạng danh sách"), QStringLiteral("Dạng chi tiết")}) {
    EXPECT_TRUE(chu.goi_y.contains(mot))
        << mot.toStdString() << " in " << chu.goi_y.join(" | ").toStdString();
  }
  EXPECT_EQ(chu.cot.mid(0, 4), (QStringList{QStringLiteral("Tên"), QStringLiteral("Kích thước"),
                                            QStringLiteral("Loại"), QStringLiteral("Ngày sửa đổi")}));
}

TEST_F(HopThoaiTiengViet, OpenFileDialog) {
  thu_muc_.tao_files({"CV_001.pdf", "Báo cáo.docx"});
  std::optional<std::vector<std::string>> tra_loi;
  const ChuHopThoai chu = doc_hop_thoai_khi_mo(
      [&] {
        tra_loi = host_.chon_nhieu_file(thu_muc_.duong_dan(), {"PDF (*.pdf)", "DOCX (*.docx)"});
      },
      "hop_thoai_file.png");
  EXPECT_FALSE(tra_loi.has_value());
  EXPECT_EQ(chu.tieu_de, QStringLiteral("Chọn file mẫu"));
  for (const QString& mot :
       {QStringLiteral("Tìm trong:"), QStringLiteral("Tê&n file:"), QStringLiteral("Loại file:")}) {
    EXPECT_TRUE(chu.nhan.contains(mot)) << mot.toStdString() << " in " << chu.nhan.join(" | ").toStdString();
  }
  for (const QString& mot : {QStringLiteral("&Mở"), QStringLiteral("Hủy")}) {
    EXPECT_TRUE(chu.nut.contains(mot)) << mot.toStdString() << " in " << chu.nut.join(" | ").toStdString();
  }
  EXPECT_EQ(chu.bo_loc, (QStringList{QStringLiteral("PDF (*.pdf)"), QStringLiteral("DOCX (*.docx)")}));
}

}  // namespace
}  // namespace dalvorine

int main(int argc, char** argv) {
  // Offscreen, and without a platform theme: Qt draws its own dialogs, whatever desktop runs the test.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("QT_QPA_PLATFORMTHEME");
  QApplication ung_dung(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
