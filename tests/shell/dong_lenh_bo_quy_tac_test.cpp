// The command line of the built shell: a saved rule set applied to a folder prints the plan and renames
// nothing; with --doi-ten it renames and prints the log; files of a structure the set never saw are left
// alone unless allowed; the exit status says whether every ready file was (or would be) renamed.
#include <gtest/gtest.h>

#include "tests/ho_tro/thu_muc_tam.hpp"
#include "tests/shell/ho_tro_api.hpp"
#include "tests/shell/ho_tro_tien_trinh.hpp"

namespace dalvorine::test {
namespace {

// A set learned on "Tháng 1" (the HD cluster replaced by "HĐ", signature words deleted) and a day's folder
// "Tháng 2" holding files of the same two structures and one new structure.
struct BoVaThuMuc {
  ThuMucTam tam;
  std::string bo, thu_muc;
  BoVaThuMuc() {
    tam.tao_thu_muc("Tháng 1");
    tam.tao_thu_muc("Tháng 2");
    for (const char* ten : {"HD_2024_001-signed.pdf", "HD_2025_004.pdf"})
      tam.tao_file(std::string("Tháng 1/") + ten);
    for (const char* ten : {"HD_2026_010-signed.pdf", "HD_2026_012.pdf", "Đơn ĐK_12.pdf"})
      tam.tao_file(std::string("Tháng 2/") + ten);
    bo = tam.noi("Công văn.dalvorine.json");
    thu_muc = tam.noi("Tháng 2");
    PhienApi a(tam.noi("Tháng 1"));
    Json quy_tac = a.trang_thai()["quy_tac"];
    for (auto& r : quy_tac) {
      if (r["gia_tri"] == "HD") r["hanh_dong"] = "thay", r["thay_bang"] = "HĐ";
      if (r["kieu_khop"] == "regex" && r["gia_tri"].get<std::string>().find("sign") != std::string::npos)
        r["hanh_dong"] = "xoa";
    }
    EXPECT_TRUE(
        a.goi("cap_nhat_quy_tac", Json::array({quy_tac}))["ok"]);  // the default template adds "_QĐ_v1"
    EXPECT_TRUE(a.goi("luu_bo_quy_tac", Json::array({bo}))["ok"]);
  }
  KetQuaCon chay(std::vector<std::string> them) const {
    std::vector<std::string> doi_so{"--bo-quy-tac", bo, "--thu-muc", thu_muc};
    doi_so.insert(doi_so.end(), them.begin(), them.end());
    return chay_chuong_trinh(DALVORINE_API_EXE, tam.duong_dan(), "", doi_so);
  }
};

TEST(DongLenhBoQuyTac, PlanRenamesNothingAndNamesTheNewStructure) {
  BoVaThuMuc f;
  const auto truoc = f.tam.ten_cac_muc("Tháng 2");
  const KetQuaCon kq = f.chay({});
  ASSERT_EQ(kq.ly_do_bo_qua, "");
  EXPECT_EQ(kq.ma_thoat, 1);  // the new structure's file would be left alone
  EXPECT_EQ(kq.dau_ra,
            "Bộ quy tắc: " + f.bo + "\nThư mục: " + f.thu_muc +
                "\nSẽ đổi: 3 | Trùng: 0 | Chờ: 0 | Bỏ qua: 0\n"
                "Cấu trúc mới (bộ quy tắc chưa gặp): 1\n"
                "  DK_ · NUM — 1 file, ví dụ: Đơn ĐK_12.pdf\n"
                "Dự kiến đổi tên: 2 file\n"
                "Giữ nguyên 1 file thuộc cấu trúc mới (thêm --cho-cau-truc-moi để đổi tên cả các file "
                "này).\n"
                "Chưa đổi tên file nào (thêm --doi-ten để đổi tên).\n");
  EXPECT_EQ(f.tam.ten_cac_muc("Tháng 2"), truoc);

  const KetQuaCon cho = f.chay({"--cho-cau-truc-moi", "--json"});
  EXPECT_EQ(cho.ma_thoat, 0);
  const Json j = Json::parse(cho.dau_ra);
  EXPECT_EQ(cac_khoa(j), (std::vector<std::string>{"ok", "bo_quy_tac", "thu_muc", "ghi_chu", "trang_thai",
                                                   "cau_truc_moi", "se_doi", "se_loi", "giu_cau_truc_moi"}));
  EXPECT_EQ(j["se_doi"], 3);
  EXPECT_EQ(j["giu_cau_truc_moi"], 0);
  EXPECT_EQ(j["cau_truc_moi"][0]["dau_an"], "DK_|NUM∅");
  EXPECT_EQ(f.tam.ten_cac_muc("Tháng 2"), truoc);
}

TEST(DongLenhBoQuyTac, RenameLeavesNewStructuresAloneUnlessAllowed) {
  BoVaThuMuc f;
  const KetQuaCon kq = f.chay({"--doi-ten", "--json"});
  EXPECT_EQ(kq.ma_thoat, 1);
  const Json j = Json::parse(kq.dau_ra);
  EXPECT_EQ(j["thanh_cong"], 2);
  EXPECT_EQ(j["giu_cau_truc_moi"], 1);
  EXPECT_EQ(j["loi"], Json::array());
  EXPECT_EQ(f.tam.ten_cac_muc("Tháng 2"),
            (std::vector<std::string>{"HĐ_2026_010_QĐ_v1.pdf", "HĐ_2026_012_QĐ_v1.pdf", "Đơn ĐK_12.pdf"}));
  EXPECT_EQ(j["da_doi"], Json::parse(R"([{"cu":"HD_2026_010-signed.pdf","moi":"HĐ_2026_010_QĐ_v1.pdf"},
                                         {"cu":"HD_2026_012.pdf","moi":"HĐ_2026_012_QĐ_v1.pdf"}])"));

  // Allowed: the file of the new structure is renamed too (its clusters kept: no rule covers "Đơn ĐK"),
  // and the text log shows every rename.
  BoVaThuMuc g;
  const KetQuaCon tat_ca = g.chay({"--doi-ten", "--cho-cau-truc-moi"});
  EXPECT_EQ(tat_ca.ma_thoat, 0) << tat_ca.dau_ra;
  EXPECT_NE(tat_ca.dau_ra.find(
                "Đã đổi tên: 3/3 file\n  HD_2026_010-signed.pdf → HĐ_2026_010_QĐ_v1.pdf\n"
                "  HD_2026_012.pdf → HĐ_2026_012_QĐ_v1.pdf\n  Đơn ĐK_12.pdf → Đơn ĐK_12_QĐ_v1.pdf\n"),
            std::string::npos)
      << tat_ca.dau_ra;
  EXPECT_EQ(tat_ca.dau_ra.find("Giữ nguyên"), std::string::npos);
}

TEST(DongLenhBoQuyTac, AFailureToComeMakesTheStatusOne) {
  BoVaThuMuc f;
  f.tam.tao_thu_muc("Tháng 2/HĐ_2026_012_QĐ_v1.pdf");  // a folder holds the new name
  const KetQuaCon ke_hoach = f.chay({"--json", "--cho-cau-truc-moi"});
  EXPECT_EQ(ke_hoach.ma_thoat, 1);
  const Json j = Json::parse(ke_hoach.dau_ra);
  ASSERT_EQ(j["se_loi"].size(), 1u) << j;
  EXPECT_EQ(j["se_loi"][0]["cu"], "HD_2026_012.pdf");
  const KetQuaCon doi = f.chay({"--json", "--doi-ten", "--cho-cau-truc-moi"});
  EXPECT_EQ(doi.ma_thoat, 1);
  EXPECT_EQ(Json::parse(doi.dau_ra)["loi"].size(), 1u);
}

TEST(DongLenhBoQuyTac, BadUsageAndRefusedSetsAreStatusTwo) {
  BoVaThuMuc f;
  f.tam.tao_file("hỏng.dalvorine.json", "{");
  struct TruongHop {
    std::vector<std::string> doi_so;
    std::string loi;  // the JSON error; empty: the text goes to standard error
  };
  const std::vector<TruongHop> bang{
      {{"--thu-muc", f.thu_muc}, ""},
      {{"--bo-quy-tac"}, ""},
      {{"--khong-co"}, ""},
      {{"--json", "--thu-muc", f.thu_muc}, "Thiếu --bo-quy-tac FILE."},
      {{"--json", "--bo-quy-tac", f.tam.noi("hỏng.dalvorine.json"), "--thu-muc", f.thu_muc},
       "File bộ quy tắc bị hỏng (không phải JSON hợp lệ)."},
      {{"--json", "--bo-quy-tac", f.bo, "--thu-muc", f.tam.noi("không có")},
       "Thư mục không tồn tại:\n" + f.tam.noi("không có")},
  };
  for (const auto& th : bang) {
    SCOPED_TRACE(th.doi_so.back());
    const KetQuaCon kq = chay_chuong_trinh(DALVORINE_API_EXE, f.tam.duong_dan(), "", th.doi_so);
    EXPECT_EQ(kq.ma_thoat, 2);
    if (th.loi.empty())
      EXPECT_EQ(kq.dau_ra, "");
    else
      EXPECT_EQ(Json::parse(kq.dau_ra), (Json{{"ok", false}, {"error", th.loi}}));
  }
  const KetQuaCon huong_dan = chay_chuong_trinh(DALVORINE_API_EXE, f.tam.duong_dan(), "", {"--help"});
  EXPECT_EQ(huong_dan.ma_thoat, 0);
  EXPECT_TRUE(huong_dan.dau_ra.starts_with("Cách dùng:\n")) << huong_dan.dau_ra;
  EXPECT_EQ(f.tam.ten_cac_muc("Tháng 2"),
            (std::vector<std::string>{"HD_2026_010-signed.pdf", "HD_2026_012.pdf", "Đơn ĐK_12.pdf"}));
}

}  // namespace
}  // namespace dalvorine::test
