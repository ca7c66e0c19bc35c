// The look-ups the page makes beside the snapshot, through the bridge: what each rule decided in the scan
// (with the issue's slow pattern alone and in a crowded folder), the folder's types outside the catalogue,
// and how many edited rules a fresh derivation would replace. None of them changes the state.
#include <gtest/gtest.h>

#include "tests/ho_tro/thong_ke_quy_tac.hpp"
#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

Json thanh_cong(const char* khoa, Json gia_tri) {
  Json kq = Json::object();
  kq["ok"] = true;
  kq[khoa] = std::move(gia_tri);
  return kq;
}

TEST(ApiTraCuu, ThongKeQuyTacSaysWhatEachRuleDecidedAndFollowsEdits) {
  ThuMucTam tam;
  tam.tao_files({"HD_2024_015.pdf", "HD_2023_7.pdf", "BC_2024.pdf"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  // Derived: BC, HD, "^\d+$" (keep) and "^\d{4,}$" (delete), the two number rules at priority 40.
  ASSERT_EQ(truoc["mo_ta_quy_tac_goc"],
            "[BC] Giữ nguyên | [HD] Giữ nguyên | [^\\d+$] Giữ nguyên | [^\\d{4,}$] Xóa bỏ");
  EXPECT_EQ(p.goi("thong_ke_quy_tac"),
            thanh_cong("quy_tac", Json::array({ban_ghi(1, {"BC"}), ban_ghi(2, {"HD"}),
                                               ban_ghi(3, {"2024", "2023", "7"}), ban_ghi(0, {}, "", 2)})));
  EXPECT_EQ(p.trang_thai(), truoc);

  // The year rule moved before the number rule now takes the years; the counts follow the rescan.
  Json sua = truoc["quy_tac"];
  sua[3]["uu_tien"] = 35;
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({sua}))["ok"], true);
  EXPECT_EQ(p.goi("thong_ke_quy_tac"),
            thanh_cong("quy_tac", Json::array({ban_ghi(1, {"BC"}), ban_ghi(2, {"HD"}),
                                               ban_ghi(2, {"7", "015"}), ban_ghi(3, {"2024", "2023"})})));
}

TEST(ApiTraCuu, ThongKeQuyTacFailsWithoutRulesOrFolder) {
  ThuMucTam tam;
  tam.tao_files({"ghi_chu.txt", "HD_001.pdf"});
  PhienApi khong_quy_tac(tam.noi("khong_co"));
  EXPECT_EQ(khong_quy_tac.goi("thong_ke_quy_tac"), that_bai("Chưa có quy tắc."));

  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.goi("thong_ke_quy_tac")["ok"], true);
  // A folder path that names nothing is stored, the rules of the previous folder stay.
  ASSERT_EQ(p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("khong_co"))["ok"], false);
  ASSERT_EQ(p.trang_thai()["co_quy_tac"], true);
  EXPECT_EQ(p.goi("thong_ke_quy_tac"), that_bai("Thư mục không tồn tại:\n" + tam.noi("khong_co")));
}

// The issue's reproduction through the Api: 'Hop dong.pdf' as the main sample, the rule `^(\w+\s?)+$` →
// "DOC", alone and beside four names of 30 letters and "!": the row, the sample preview, its clusters and
// the counts agree, and only the crowded folder carries the note on the slow pattern.
TEST(ApiTraCuu, ASlowPatternGivesTheSameNameInTheRowThePreviewAndTheCounts) {
  for (const bool dong_duc : {false, true}) {
    SCOPED_TRACE(dong_duc ? "crowded" : "alone");
    ThuMucTam tam;
    tam.tao_file("Hop dong.pdf");
    std::vector<std::string> cham;
    for (const char c : {'a', 'b', 'c', 'd'}) {
      cham.emplace_back(30, c);
      cham.back() += '!';
    }
    if (dong_duc)
      for (const auto& t : cham) tam.tao_file(t + ".pdf");
    PhienApi p(tam.duong_dan());
    ASSERT_EQ(p.goi_sau_hop_thoai("chon_file_mau", Json::array({tam.noi("Hop dong.pdf")}))["ok"], true);
    const Json quy_tac = Json::array({{{"kieu_khop", "regex"},
                                       {"gia_tri", R"(^(\w+\s?)+$)"},
                                       {"vi_du", "Hop dong"},
                                       {"hanh_dong", "thay"},
                                       {"thay_bang", "DOC"},
                                       {"uu_tien", 30}}});
    const Json tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac, Json::object()}));
    ASSERT_EQ(tl["ok"], true) << tl.dump();
    const Json& s = tl["data"];
    EXPECT_EQ(s["stem_mau"], "Hop dong");
    EXPECT_EQ(s["xem_truoc_mau"], "DOC_QĐ_v1.pdf");
    EXPECT_EQ(s["xem_cum_mau"][0]["hanh_dong"], "thay");
    std::vector<std::string> mong_doi;
    if (dong_duc)
      for (const auto& t : cham) mong_doi.push_back(t + ".pdf -> " + t + "_QĐ_v1.pdf [OK]");
    mong_doi.push_back("Hop dong.pdf -> DOC_QĐ_v1.pdf [OK]");
    EXPECT_EQ(cac_dong(s), mong_doi);
    const std::string canh_bao = dong_duc ? "Biểu thức chạy quá lâu với 4 cụm (như “" + cham[0] +
                                                "”) — các cụm đó được coi là không khớp."
                                          : "";
    EXPECT_EQ(p.goi("thong_ke_quy_tac"),
              thanh_cong("quy_tac", Json::array({ban_ghi(1, {"Hop dong"}, canh_bao)})));
  }
}

// The parts of a row that is not the sample, as the rules decide them: the same cut and rule as the
// sample's own parts, for a file of the folder or any name, and they follow a rule edit.
TEST(ApiTraCuu, CumCuaTenGivesAnyNamesPartsUnderTheCurrentRules) {
  ThuMucTam tam;
  tam.tao_files({"HD_2024_015-signed.pdf", "BC_7.pdf"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  const auto cum = [](const char* noi_dung, const char* sau, const char* hanh_dong, const char* quy_tac) {
    return Json{{"noi_dung", noi_dung},
                {"phan_cach_sau", sau},
                {"hanh_dong", hanh_dong},
                {"thay_bang", ""},
                {"quy_tac", quy_tac}};
  };
  const std::string ky = "^(signed|sign|scan|scanned|copy)$";
  EXPECT_EQ(p.goi("cum_cua_ten", Json::array({"BC_7.pdf"})),
            thanh_cong("cum", Json::array({cum("BC", "_", "giu", "BC"), cum("7", "", "giu", "^\\d+$")})));
  // A name outside the folder, a dot inside the stem, no extension at all.
  EXPECT_EQ(p.goi("cum_cua_ten", Json::array({"Báo cáo.v2-scan.docx"})),
            thanh_cong("cum", Json::array({cum("Báo cáo", ".", "giu", "(mặc định)"),
                                           cum("v2", "-", "giu", "(mặc định)"),
                                           cum("scan", "", "xoa", ky.c_str())})));
  EXPECT_EQ(p.goi("cum_cua_ten", Json::array({"HD_2024"})),
            thanh_cong("cum", Json::array({cum("HD", "_", "giu", "HD"), cum("2024", "", "giu", "^\\d+$")})));
  EXPECT_EQ(p.goi("cum_cua_ten", Json::array({"---.pdf"})), thanh_cong("cum", Json::array()));
  EXPECT_EQ(p.trang_thai(), truoc);

  Json sua = truoc["quy_tac"];
  sua[0]["hanh_dong"] = "thay";
  sua[0]["thay_bang"] = "Báo cáo";
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({sua}))["ok"], true);
  const Json tl = p.goi("cum_cua_ten", Json::array({"BC_7.pdf"}));
  EXPECT_EQ(tl["cum"][0]["hanh_dong"], "thay");
  EXPECT_EQ(tl["cum"][0]["thay_bang"], "Báo cáo");

  EXPECT_EQ(p.goi("cum_cua_ten", Json::array({7})),
            that_bai("Dữ liệu không hợp lệ: tên file phải là một chuỗi."));
  EXPECT_EQ(p.goi("cum_cua_ten"), that_bai("Dữ liệu không hợp lệ: tên file phải là một chuỗi."));
}

TEST(ApiTraCuu, DemLoaiTrongThuMucListsTheTypesOutsideTheCatalogue) {
  ThuMucTam tam;
  tam.tao_files({"scan_01.tif", "scan_02.TIF", "scan_03.tiff", "ghi.xyz", "HD_001.pdf", "README"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  EXPECT_EQ(p.goi("dem_loai_trong_thu_muc"),
            thanh_cong("loai", Json::array({{{"value", "tif"}, {"so_luong", 2}},
                                            {{"value", "tiff"}, {"so_luong", 1}},
                                            {{"value", "xyz"}, {"so_luong", 1}}})));
  EXPECT_EQ(p.trang_thai(), truoc);

  // Selecting one goes through dat_loai_file as any type does, and its files are scanned.
  const Json tl = p.goi("dat_loai_file", Json::array({"TIF"}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["loai_file"], Json::array({"pdf", "tif"}));
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array({"HD_001.pdf", "scan_01.tif", "scan_02.TIF"}));

  ASSERT_EQ(p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("khong_co"))["ok"], false);
  EXPECT_EQ(p.goi("dem_loai_trong_thu_muc"), that_bai("Thư mục không tồn tại:\n" + tam.noi("khong_co")));
}

TEST(ApiTraCuu, DemQuyTacDaSuaCountsTheEditsAFreshDerivationWouldReplace) {
  ThuMucTam tam;
  tam.tao_files(MUOI_HAI_FILE);
  PhienApi p(tam.duong_dan());
  const auto so_da_sua = [&] { return p.goi("dem_quy_tac_da_sua"); };
  const auto da_sua = [](std::size_t n) { return thanh_cong("so_quy_tac_da_sua", n); };
  const Json goc = p.trang_thai()["quy_tac"];
  EXPECT_EQ(so_da_sua(), da_sua(0));

  Json sua = goc;
  sua[0]["hanh_dong"] = "thay";
  sua[0]["thay_bang"] = "Báo cáo";
  sua[1]["ghi_chu"] = "khóa của trang";
  sua[3]["hanh_dong"] = "xoa";
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({sua}))["ok"], true);
  EXPECT_EQ(so_da_sua(), da_sua(2));
  ASSERT_EQ(p.goi("quet")["ok"], true);  // a rescan keeps the edits
  EXPECT_EQ(so_da_sua(), da_sua(2));

  ASSERT_EQ(p.goi("quet_tu_dong")["ok"], true);
  EXPECT_EQ(p.trang_thai()["quy_tac"], goc);
  EXPECT_EQ(so_da_sua(), da_sua(0));

  // Samples chosen by hand give a new derived list, the measure of later edits.
  ASSERT_EQ(p.goi("them_file_mau", Json::array({Json::array({"BC-7.pdf"})}))["ok"], true);
  EXPECT_EQ(so_da_sua(), da_sua(0));
  ASSERT_EQ(p.goi("xoa_tat_ca_file_mau")["ok"], true);
  EXPECT_EQ(so_da_sua(), da_sua(0));
}

}  // namespace
}  // namespace dalvorine::test
