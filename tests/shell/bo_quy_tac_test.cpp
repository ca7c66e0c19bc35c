// Rule sets through the bridge: a set learned and edited on one folder, saved, and opened on another
// folder of the same kind gives the rows the same rules typed by hand give, and flags exactly the
// structure it never saw; a file that cannot be used changes nothing; the dialogs are the host's.
#include <gtest/gtest.h>

#include "tests/ho_tro/thu_muc_tam.hpp"
#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

const Json CAU_HINH = {{"chu", {{"bat", true}, {"gia_tri", "QĐ"}}},
                       {"stt", {{"bat", true}, {"do_dai", 3}, {"bat_dau", 5}}},
                       {"phan_cach", "-"}};
const Json DOI_DUOI = {{"bat", true}, {"sang", "PDF"}, {"tuy_chinh", true}};

// The rules derived in `p`, with the HD rule made a replacement, as a user edits them.
Json sua_quy_tac(PhienApi& p) {
  Json quy_tac = p.trang_thai()["quy_tac"];
  bool da_sua = false;
  for (auto& r : quy_tac) {
    if (r["gia_tri"] != "HD") continue;
    r["hanh_dong"] = "thay";
    r["thay_bang"] = "Hợp đồng";
    da_sua = true;
  }
  EXPECT_TRUE(da_sua);
  return quy_tac;
}

struct HaiThuMuc {
  ThuMucTam tam;
  std::string a, b, bo;
  HaiThuMuc() {
    tam.tao_thu_muc("Tháng 1");
    tam.tao_thu_muc("Tháng 2");
    for (const char* ten :
         {"HD_2024_001-signed.pdf", "HD_2024_002-signed.pdf", "HD_2024_003-scan.pdf", "HD_2025_004.pdf"})
      tam.tao_file(std::string("Tháng 1/") + ten);
    // The same kind of folder, plus one structure the first never had.
    for (const char* ten : {"HD_2026_010-signed.pdf", "HD_2026_011-scan.pdf", "HD_2026_012.pdf",
                            "Đơn ĐK_12.pdf", "ghi chú.txt"})
      tam.tao_file(std::string("Tháng 2/") + ten);
    a = tam.noi("Tháng 1");
    b = tam.noi("Tháng 2");
    bo = tam.noi("Công văn.dalvorine.json");
  }
};

TEST(BoQuyTac, OpenedOnAnotherFolderGivesTheRowsOfTheRulesTypedByHand) {
  HaiThuMuc f;
  PhienApi a(f.a);
  const Json quy_tac = sua_quy_tac(a);
  ASSERT_TRUE(a.goi("cap_nhat_quy_tac", {quy_tac, CAU_HINH, DOI_DUOI})["ok"]);
  ASSERT_EQ(a.goi("luu_bo_quy_tac", {f.bo}), (Json{{"ok", true}, {"duong_dan", f.bo}}));

  PhienApi tay(f.b);
  ASSERT_TRUE(tay.goi("cap_nhat_quy_tac", {quy_tac, CAU_HINH, DOI_DUOI})["ok"]);
  const Json go_tay = tay.trang_thai();

  PhienApi b(f.b);
  const Json mo = b.goi("mo_bo_quy_tac", {f.bo});
  ASSERT_TRUE(mo["ok"]) << mo;
  EXPECT_EQ(cac_khoa(mo), (std::vector<std::string>{"ok", "duong_dan", "ghi_chu", "data"}));
  EXPECT_EQ(mo["ghi_chu"], Json::array());
  const Json& s = mo["data"];
  EXPECT_EQ(s["ket_qua"], go_tay["ket_qua"]) << ::testing::PrintToString(cac_dong(s));
  EXPECT_EQ(s["quy_tac"], go_tay["quy_tac"]);
  EXPECT_EQ(s["hau_to_cuoi"], go_tay["hau_to_cuoi"]);
  EXPECT_EQ(s["stt_bat_dau"], 5);
  EXPECT_EQ(s["doi_duoi"], go_tay["doi_duoi"]);
  EXPECT_EQ(s["loai_file"], Json::array({"pdf"}));
  EXPECT_EQ(s["stem_mau"], "HD_2026_010-signed");
  EXPECT_EQ(b.goi("dem_quy_tac_da_sua")["so_quy_tac_da_sua"], 0);

  const Json cau_truc = b.goi("thong_ke_cau_truc");
  ASSERT_TRUE(cau_truc["ok"]);
  std::vector<std::string> moi, cu;
  for (const auto& c : cau_truc["cau_truc"]) {
    EXPECT_EQ(cac_khoa(c), (std::vector<std::string>{"dau_an", "mo_ta", "so_file", "vi_du", "ten_moi", "moi",
                                                     "cum_khong_khop"}));
    (c["moi"].get<bool>() ? moi : cu).push_back(c["dau_an"]);
  }
  EXPECT_EQ(moi, std::vector<std::string>{"DK_|NUM∅"});
  EXPECT_EQ(cu, (std::vector<std::string>{"TXT_|NUM_|NUM-|SIG∅", "TXT_|NUM_|NUM∅"}));
  const Json& dau = cau_truc["cau_truc"][0];
  EXPECT_EQ(dau["so_file"], 2);
  EXPECT_EQ(dau["mo_ta"], "TXT_ · NUM_ · NUM- · SIG");
  EXPECT_EQ(dau["vi_du"], "HD_2026_010-signed.pdf");
  EXPECT_EQ(dau["ten_moi"], s["ket_qua"][0]["moi"]);
  EXPECT_EQ(dau["cum_khong_khop"], Json::array());
  // The registration marker is a cluster no rule of the set covers.
  const Json& don = cau_truc["cau_truc"][2];
  EXPECT_EQ(don["cum_khong_khop"], Json::parse(R"([{"noi_dung":"Đơn ĐK","so_file":1}])"));

  // The rows of one structure, for the page's filter.
  EXPECT_EQ(b.goi("hang_theo_cau_truc", {"DK_|NUM∅"}), (Json{{"ok", true}, {"hang", Json::array({3})}}));
  EXPECT_EQ(b.goi("hang_theo_cau_truc", {"TXT_|NUM_|NUM-|SIG∅"}),
            (Json{{"ok", true}, {"hang", Json::array({0, 1})}}));

  // Without an opened set no structure is new; a fresh derivation forgets the set.
  ASSERT_TRUE(b.goi("quet_tu_dong")["ok"]);
  const Json sau_hoc_lai = b.goi("thong_ke_cau_truc");
  for (const auto& c : sau_hoc_lai["cau_truc"]) EXPECT_FALSE(c["moi"].get<bool>());
}

TEST(BoQuyTac, AFileThatCannotBeUsedChangesNothing) {
  HaiThuMuc f;
  f.tam.tao_file("hỏng.dalvorine.json", "{\"dinh_dang\": \"dalvorine.bo_quy_tac\", ");
  f.tam.tao_file("khác.json", R"({"name": "package"})");
  PhienApi b(f.b);
  ASSERT_TRUE(b.goi("cap_nhat_quy_tac", {sua_quy_tac(b), CAU_HINH, nullptr})["ok"]);
  const Json truoc = b.trang_thai();
  struct TruongHop {
    std::string duong_dan;
    std::string loi;
  };
  const std::vector<TruongHop> bang{
      {f.tam.noi("hỏng.dalvorine.json"), "File bộ quy tắc bị hỏng (không phải JSON hợp lệ)."},
      {f.tam.noi("khác.json"), "File này không phải bộ quy tắc của Dalvorine."},
  };
  for (const auto& th : bang) {
    SCOPED_TRACE(th.duong_dan);
    EXPECT_EQ(b.goi("mo_bo_quy_tac", {th.duong_dan}), that_bai(th.loi));
    EXPECT_EQ(b.trang_thai(), truoc);
  }
  const Json thieu = b.goi("mo_bo_quy_tac", {f.tam.noi("không có.json")});
  EXPECT_TRUE(thieu["error"].get<std::string>().starts_with("Không mở được bộ quy tắc:\n")) << thieu;
  EXPECT_EQ(b.trang_thai(), truoc);
  EXPECT_EQ(b.goi("mo_bo_quy_tac", {42}),
            that_bai("Dữ liệu không hợp lệ: đường dẫn bộ quy tắc phải là một chuỗi hoặc null."));

  ThuMucTam trong;
  PhienApi rong(trong.duong_dan());
  EXPECT_EQ(rong.goi("luu_bo_quy_tac", {f.bo}), that_bai("Chưa có quy tắc để lưu."));
  EXPECT_EQ(trong.ten_cac_muc(), std::vector<std::string>{});
}

TEST(BoQuyTac, DialogsSuggestTheFolderAndCancelChangesNothing) {
  HaiThuMuc f;
  PhienApi a(f.a);
  const Json bo_loc = {"Bộ quy tắc Dalvorine (*.dalvorine.json)", "JSON (*.json)"};
  EXPECT_EQ(a.goi_sau_hop_thoai("luu_bo_quy_tac", nullptr), (Json{{"ok", false}}));
  EXPECT_EQ(a.goi_sau_hop_thoai("luu_bo_quy_tac", f.bo), (Json{{"ok", true}, {"duong_dan", f.bo}}));
  const Json truoc = a.trang_thai();
  EXPECT_EQ(a.goi_sau_hop_thoai("mo_bo_quy_tac", nullptr), (Json{{"ok", false}}));
  EXPECT_EQ(a.trang_thai(), truoc);
  EXPECT_TRUE(a.goi_sau_hop_thoai("mo_bo_quy_tac", f.bo)["ok"]);
  EXPECT_EQ(
      a.host.hop_thoai_da_mo(),
      Json::array(
          {{{"kind", "save"}, {"initial", f.tam.noi("Tháng 1/Tháng 1.dalvorine.json")}, {"filters", bo_loc}},
           {{"kind", "save"}, {"initial", f.tam.noi("Tháng 1/Tháng 1.dalvorine.json")}, {"filters", bo_loc}},
           {{"kind", "open"}, {"initial", f.a}, {"filters", bo_loc}},
           {{"kind", "open"}, {"initial", f.a}, {"filters", bo_loc}}}));
}

// The set's types stay where the folder has none of them: its rules were made for those files.
TEST(BoQuyTac, TypesTheFolderLacksStayAndAreSaid) {
  HaiThuMuc f;
  PhienApi a(f.a);
  ASSERT_TRUE(a.goi("luu_bo_quy_tac", {f.bo})["ok"]);
  f.tam.tao_thu_muc("Word");
  f.tam.tao_file("Word/HD_1.docx");
  PhienApi w(f.tam.noi("Word"));
  const Json mo = w.goi("mo_bo_quy_tac", {f.bo});
  ASSERT_TRUE(mo["ok"]) << mo;
  EXPECT_EQ(mo["ghi_chu"], Json::array({"Thư mục không có file PDF nào."}));
  EXPECT_EQ(mo["data"]["loai_file"], Json::array({"pdf"}));
  EXPECT_EQ(mo["data"]["ket_qua"], Json::array());
  EXPECT_EQ(w.goi("thong_ke_cau_truc"), (Json{{"ok", true}, {"cau_truc", Json::array()}}));
}

}  // namespace
}  // namespace dalvorine::test
