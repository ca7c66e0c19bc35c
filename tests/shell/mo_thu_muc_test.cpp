// A folder typed, pasted or dropped: mo_thu_muc through the JSON-lines shell, as the page reaches it. A good
// folder (Vietnamese letters included) becomes the folder with its own types and rows; a file or a missing
// path answers the dialog's failure naming the path as given and changes nothing: the previous folder, its
// types and its rows stay.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/shell/ho_tro_api.hpp"
#include "tests/shell/ho_tro_tien_trinh.hpp"

namespace dalvorine::test {
namespace {

std::vector<Json> doc_cac_dong(const std::string& dau_ra) {
  std::vector<Json> kq;
  std::istringstream vao(dau_ra);
  for (std::string dong; std::getline(vao, dong);) kq.push_back(Json::parse(dong));
  return kq;
}

std::vector<std::string> ten_cu(const Json& trang_thai) {
  std::vector<std::string> kq;
  for (const Json& hang : trang_thai["ket_qua"]) kq.push_back(hang["cu"]);
  return kq;
}

TEST(MoThuMuc, OpensATypedFolderOrAnswersWhyNot) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "HD_002_signed.pdf"});
  tam.tao_thu_muc("Hồ sơ công văn 2024");
  tam.tao_files({"Hồ sơ công văn 2024/Công văn_01.docx", "Hồ sơ công văn 2024/Công văn_02.docx"});
  tam.tao_thu_muc("Báo cáo");
  tam.tao_files({"Báo cáo/BC_1.xlsx"});
  const std::string viet = tam.noi("Hồ sơ công văn 2024");
  const std::string file = tam.noi("HD_001.pdf");
  const std::string khong_co = tam.noi("không có");

  struct Ca {
    std::string ten;
    std::string duong_dan;  // as the user typed it
    Json tra_loi_ok;
    std::string loi;      // empty for success
    std::string thu_muc;  // the folder stored afterwards
    std::vector<std::string> loai_file;
    std::vector<std::string> hang;
  };
  const std::vector<Ca> cac_ca{
      {"Vietnamese letters, blanks around it",
       "  " + viet + "  ",
       true,
       "",
       viet,
       {"docx"},
       {"Công văn_01.docx", "Công văn_02.docx"}},
      {"a file",
       file,
       false,
       "Không đọc được thư mục:\n" + file,
       viet,
       {"docx"},
       {"Công văn_01.docx", "Công văn_02.docx"}},
      {"a missing path",
       khong_co,
       false,
       "Không đọc được thư mục:\n" + khong_co,
       viet,
       {"docx"},
       {"Công văn_01.docx", "Công văn_02.docx"}},
      {"a good folder, with a trailing slash and a dot",
       tam.noi("Báo cáo/./"),
       true,
       "",
       tam.noi("Báo cáo"),
       {"xlsx"},
       {"BC_1.xlsx"}},
      {"back to the first",
       tam.duong_dan(),
       true,
       "",
       tam.duong_dan(),
       {"pdf"},
       {"HD_001.pdf", "HD_002_signed.pdf"}},
  };
  std::string dau_vao;
  for (const Ca& ca : cac_ca) {
    dau_vao += Json{{"op", "mo_thu_muc"}, {"args", {ca.duong_dan}}}.dump() + "\n";
    dau_vao += R"({"op":"lay_trang_thai"})"
               "\n";
  }
  dau_vao += R"({"op":"@dialogs"})"
             "\n";
  const KetQuaCon kq = chay_chuong_trinh(DALVORINE_API_EXE, tam.duong_dan(), dau_vao);
  ASSERT_EQ(kq.ma_thoat, 0) << kq.ly_do_bo_qua;
  const std::vector<Json> dong = doc_cac_dong(kq.dau_ra);
  ASSERT_EQ(dong.size(), 2 * cac_ca.size() + 1);
  for (std::size_t i = 0; i < cac_ca.size(); ++i) {
    const Ca& ca = cac_ca[i];
    SCOPED_TRACE(ca.ten);
    const Json& tra_loi = dong[2 * i]["result"];
    const Json& trang_thai = dong[2 * i + 1]["result"];
    EXPECT_EQ(tra_loi["ok"], ca.tra_loi_ok);
    if (ca.loi.empty()) {
      EXPECT_FALSE(tra_loi.contains("error"));
      EXPECT_EQ(tra_loi["data"], trang_thai);  // the answer carries the state the call left
    } else {
      EXPECT_EQ(tra_loi, that_bai(ca.loi));
    }
    EXPECT_EQ(trang_thai["thu_muc"], ca.thu_muc);
    EXPECT_EQ(trang_thai["loai_file"], Json(ca.loai_file));
    EXPECT_EQ(ten_cu(trang_thai), ca.hang);
  }
  EXPECT_EQ(dong.back()["result"], Json::array()) << "no dialog is opened";
}

}  // namespace
}  // namespace dalvorine::test
