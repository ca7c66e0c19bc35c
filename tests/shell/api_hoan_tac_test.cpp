// The plan checked before the rename and the renames taken back after, through the bridge: the check
// answers what doi_ten then does and changes nothing; hoan_tac gives a folder back exactly (names and the
// files behind them), pass after pass, newest first, and leaves alone every file it cannot be sure of.
#include <gtest/gtest.h>

#include <map>

#include "logic/thu_muc/nen_tang.hpp"
#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

using DanhSach = std::vector<std::string>;

// Each entry's name and the file behind it (device and number), as the platform tells them.
std::map<std::string, nen_tang::DinhDanhFile> anh_thu_muc(const ThuMucTam& tam) {
  nen_tang::LoiHeThong loi;
  const auto mo = nen_tang::mo_thu_muc_doi_ten(tam.duong_dan(), loi);
  std::map<std::string, nen_tang::DinhDanhFile> kq;
  if (!mo) {
    ADD_FAILURE() << loi.mo_ta;
    return kq;
  }
  for (const auto& ten : tam.ten_cac_muc()) {
    const auto d = mo->dinh_danh(ten);
    EXPECT_TRUE(d) << ten;
    if (d) kq[ten] = *d;
  }
  return kq;
}

const DanhSach KHOA_DOI_TEN{"ok", "thanh_cong", "tong", "tong_chon", "loi", "data"};

TEST(ApiHoanTac, TheCheckForetellsTheRenameAndChangesNothing) {
  ThuMucTam tam;
  tam.tao_files({"A_1_signed.pdf", "A_2_signed.pdf", "A_3.pdf", "A_4.pdf"});
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.trang_thai()["doi_ten_ke_hoach"]["so_file_san_sang"], 4);
  tam.tao_thu_muc("A_1_QĐ_v1.pdf");  // appear after the scan, outside the result list
  tam.tao_file("A_3_QĐ_v1.pdf");
  const Json truoc = p.trang_thai();

  const Json du_doan = p.goi("kiem_tra_doi_ten");
  EXPECT_EQ(du_doan, (Json{{"ok", true},
                           {"se_doi", 2},
                           {"se_loi", Json::array({{{"cu", "A_1_signed.pdf"},
                                                    {"moi", "A_1_QĐ_v1.pdf"},
                                                    {"ly_do", "tên mới đã tồn tại (A_1_QĐ_v1.pdf)"}},
                                                   {{"cu", "A_3.pdf"},
                                                    {"moi", "A_3_QĐ_v1.pdf"},
                                                    {"ly_do", "tên mới đã tồn tại (A_3_QĐ_v1.pdf)"}}})}}));
  EXPECT_EQ(cac_khoa(du_doan), (DanhSach{"ok", "se_doi", "se_loi"}));
  EXPECT_EQ(cac_khoa(du_doan["se_loi"][0]), (DanhSach{"cu", "moi", "ly_do"}));
  EXPECT_EQ(p.trang_thai(), truoc);
  EXPECT_EQ(tam.ten_cac_muc().size(), 6u);

  const Json tl = p.goi("doi_ten");
  EXPECT_EQ(tl["thanh_cong"], du_doan["se_doi"]);
  Json dong = Json::array();
  for (const auto& h : du_doan["se_loi"])
    dong.push_back(h["cu"].get<std::string>() + ": " + h["ly_do"].get<std::string>());
  EXPECT_EQ(tl["loi"], dong);
}

TEST(ApiHoanTac, WithoutAReadyRowTheCheckFailsAsTheRenameDoes) {
  for (const DanhSach& file : {DanhSach{}, DanhSach{"HD_001.pdf", "HD_002.pdf"}}) {
    ThuMucTam t;
    t.tao_files(file);
    PhienApi p(t.duong_dan());
    if (!file.empty()) {  // no fixed text: every name stays as it is
      const Json quy_tac = p.trang_thai()["quy_tac"];
      ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({quy_tac, {{"chu", {{"bat", false}}}}}))["ok"], true);
    }
    const Json loi = p.goi("doi_ten");
    ASSERT_EQ(loi["ok"], false);
    EXPECT_EQ(p.goi("kiem_tra_doi_ten"), loi);
  }
}

TEST(ApiHoanTac, UndoGivesBackTenThousandFilesExactly) {
  ThuMucTam tam;
  DanhSach ten;
  for (int i = 1; i <= 10000; ++i) ten.push_back("A_" + std::to_string(i) + "_signed.pdf");
  tam.tao_files(ten);
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.trang_thai()["doi_ten_ke_hoach"]["so_file_san_sang"], 10000);
  const auto truoc = anh_thu_muc(tam);
  const Json ket_qua = p.trang_thai()["ket_qua"];

  EXPECT_EQ(p.goi("lay_nhat_ky_doi_ten"), (Json{{"ok", true}, {"cap", Json::array()}}));
  ASSERT_EQ(p.goi("doi_ten")["thanh_cong"], 10000);
  const Json nhat_ky = p.goi("lay_nhat_ky_doi_ten");
  ASSERT_EQ(nhat_ky["cap"].size(), 10000u);
  // In the order they were made, which is the order of the rows.
  for (std::size_t i = 0; i < 10000; i += 997) {
    EXPECT_EQ(nhat_ky["cap"][i], (Json{{"cu", ket_qua[i]["cu"]}, {"moi", ket_qua[i]["moi"]}}));
  }

  const Json tl = p.goi("hoan_tac");
  EXPECT_EQ(cac_khoa(tl), KHOA_DOI_TEN);
  EXPECT_EQ(tl["thanh_cong"], 10000);
  EXPECT_EQ(tl["tong"], 10000);
  EXPECT_EQ(tl["tong_chon"], 10000);
  EXPECT_EQ(tl["loi"], Json::array());
  EXPECT_EQ(tl["data"]["ket_qua"], ket_qua);  // rescanned
  EXPECT_EQ(anh_thu_muc(tam), truoc);
  EXPECT_EQ(p.host.tien_do_da_bao().back(), (Json{{"viec", "hoan_tac"}, {"xong", 10000}, {"tong", 10000}}));

  EXPECT_EQ(p.goi("hoan_tac"), that_bai("Không có lượt đổi tên nào để hoàn tác."));
  EXPECT_EQ(p.goi("lay_nhat_ky_doi_ten"), (Json{{"ok", true}, {"cap", Json::array()}}));
}

TEST(ApiHoanTac, PassesStackAndAreUndoneNewestFirst) {
  ThuMucTam tam;
  tam.tao_files({"A_1.pdf", "A_2.pdf"});
  PhienApi p(tam.duong_dan());
  const DanhSach goc = tam.ten_cac_muc();
  ASSERT_EQ(p.goi("doi_ten")["thanh_cong"], 2);
  const DanhSach sau_mot = tam.ten_cac_muc();
  ASSERT_EQ(sau_mot, (DanhSach{"A_1_QĐ_v1.pdf", "A_2_QĐ_v1.pdf"}));
  ASSERT_EQ(p.goi("doi_ten")["thanh_cong"], 2);  // the template applies again to the renamed files
  EXPECT_EQ(p.goi("lay_nhat_ky_doi_ten")["cap"],
            Json::array({{{"cu", "A_1_QĐ_v1.pdf"}, {"moi", "A_1_QĐ_v1_QĐ_v1.pdf"}},
                         {{"cu", "A_2_QĐ_v1.pdf"}, {"moi", "A_2_QĐ_v1_QĐ_v1.pdf"}}}));
  EXPECT_EQ(p.goi("hoan_tac")["thanh_cong"], 2);
  EXPECT_EQ(tam.ten_cac_muc(), sau_mot);
  EXPECT_EQ(p.goi("lay_nhat_ky_doi_ten")["cap"],
            Json::array({{{"cu", "A_1.pdf"}, {"moi", "A_1_QĐ_v1.pdf"}},
                         {{"cu", "A_2.pdf"}, {"moi", "A_2_QĐ_v1.pdf"}}}));
  EXPECT_EQ(p.goi("hoan_tac")["thanh_cong"], 2);
  EXPECT_EQ(tam.ten_cac_muc(), goc);
  EXPECT_EQ(p.goi("hoan_tac")["ok"], false);
}

// After the pass, before the undo, the user (or another program) changes the folder: the file whose old
// name is taken, the one replaced by another file of its new name and the one deleted stay as they are,
// each with its line; the others go back.
TEST(ApiHoanTac, AFileThatIsNotTheOneRenamedOrWhoseOldNameIsTakenIsLeftAlone) {
  ThuMucTam tam;
  tam.tao_file("A_1.pdf", "1");
  tam.tao_file("A_2.pdf", "2");
  tam.tao_file("A_3.pdf", "3");
  tam.tao_file("A_4.pdf", "4");
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.goi("doi_ten")["thanh_cong"], 4);
  tam.tao_file("A_1.pdf", "moi den");  // the old name is taken
  // Replaced by another file of the same name, as an editor saves: written beside it, then moved over it.
  tam.tao_file("moi.tmp", "thay the");
  std::filesystem::rename(duong_dan_he_thong(tam.noi("moi.tmp")),
                          duong_dan_he_thong(tam.noi("A_2_QĐ_v1.pdf")));
  std::filesystem::remove(duong_dan_he_thong(tam.noi("A_3_QĐ_v1.pdf")));  // deleted

  const Json tl = p.goi("hoan_tac");
  EXPECT_EQ(tl["thanh_cong"], 1);
  EXPECT_EQ(tl["tong"], 4);
  EXPECT_EQ(tl["loi"], Json::array({"A_3_QĐ_v1.pdf → A_3.pdf: không còn file nào mang tên A_3_QĐ_v1.pdf",
                                    "A_2_QĐ_v1.pdf → A_2.pdf: file đang mang tên A_2_QĐ_v1.pdf không phải "
                                    "file đã được đổi tên",
                                    "A_1_QĐ_v1.pdf → A_1.pdf: tên cũ đã có mục khác dùng (A_1.pdf)"}));
  EXPECT_EQ(tam.ten_cac_muc(), (DanhSach{"A_1.pdf", "A_1_QĐ_v1.pdf", "A_2_QĐ_v1.pdf", "A_4.pdf"}));
  EXPECT_EQ(tam.doc("A_1.pdf"), "moi den");
  EXPECT_EQ(tam.doc("A_1_QĐ_v1.pdf"), "1");
  EXPECT_EQ(tam.doc("A_2_QĐ_v1.pdf"), "thay the");
  EXPECT_EQ(tam.doc("A_4.pdf"), "4");
  // The pass is used up: its failures were reported, not kept for another try.
  EXPECT_EQ(p.goi("lay_nhat_ky_doi_ten")["cap"], Json::array());
}

TEST(ApiHoanTac, ThePageLearnsTheCharactersNoNameMayHold) {
  ThuMucTam tam;
  PhienApi p(tam.duong_dan());
  const Json kq = p.goi("lay_ky_tu_cam");
  const Json mong_doi =
      LA_WINDOWS ? Json::array({"\"", "*", "/", ":", "<", ">", "?", "\\", "|"}) : Json::array({"/"});
  EXPECT_EQ(kq, (Json{{"ok", true}, {"ky_tu_cam", mong_doi}}));
}

}  // namespace
}  // namespace dalvorine::test
