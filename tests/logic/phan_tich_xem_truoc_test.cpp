// Applying rules to a stem and previewing the new name: delimiters around deleted clusters, the
// waiting and empty outcomes, the template and the extension change, and the fate of every cluster.
#include <gtest/gtest.h>

#include "logic/phan_tich.hpp"

namespace dalvorine {
namespace {

// A fixed date, so that {date:yyyymmdd} renders as 20260305 whenever the test runs.
constexpr NgayThang NGAY_CO_DINH{2026, 3, 5};

// Priority 10 and an example equal to the value. The replacement is a Json so that a case can pass
// a number and check that it is read as text.
Rule chinh_xac(std::string gia_tri, std::string hanh_dong, Json thay_bang = "") {
  return Rule{{"kieu_khop", "chinh_xac"}, {"gia_tri", gia_tri},     {"vi_du", gia_tri},
              {"hanh_dong", hanh_dong},   {"thay_bang", thay_bang}, {"uu_tien", 10}};
}

// The five rules derived from the fixed sample set (HD, DK, SIG, short numbers, long numbers).
std::vector<Rule> quy_tac_vi_du() {
  return tao_quy_tac_tu_file_mau(
             {"HD_2024_015-signed.pdf", "HD_2023_007-signed.pdf", "Đơn ĐK_12.pdf", "HD_2022_1.docx"})
      .quy_tac;
}

TEST(PhanTichXemTruoc, StemStep) {
  struct Ca {
    std::string ten, stem;
    std::vector<Rule> quy_tac;
    std::string mau;
    std::optional<std::string> stem_moi;
    std::string ma;
  };
  const std::vector<Rule> vi_du = quy_tac_vi_du();
  // thay_hd makes the first derived rule, the one that matches "HD", replace instead of keep.
  // thay_rong does the same but gives no text, so any stem holding "HD" must wait.
  std::vector<Rule> thay_hd = vi_du;
  thay_hd[0]["hanh_dong"] = "thay";
  thay_hd[0]["thay_bang"] = "Hợp đồng";
  std::vector<Rule> thay_rong = vi_du;
  thay_rong[0]["hanh_dong"] = "thay";

  // Each case gives the stem, rules and template with the expected stem and code. The codes seen
  // are OK, CHO_THAY when replacement text is missing, and RONG when nothing is left with no
  // template to fill.
  const std::vector<Ca> cac_ca{
      {"worked example", "HD_2024_015-signed", vi_du, "", "HD_2024_015", "OK"},
      {"deleted in the middle joins directly", "HD_signed_2024", vi_du, "", "HD2024", "OK"},
      {"first cluster deleted", "Đơn ĐK_12", vi_du, "", "12", "OK"},
      {"replacement", "HD_2024_015-signed", thay_hd, "", "Hợp đồng_2024_015", "OK"},
      {"replacement missing", "HD_2024", thay_rong, "", std::nullopt, "CHO_THAY"},
      {"A_B_C without B", "A_B_C", {chinh_xac("B", "xoa")}, "", "AC", "OK"},
      {"A_B_C without A", "A_B_C", {chinh_xac("A", "xoa")}, "", "B_C", "OK"},
      {"A_B_C without C", "A_B_C", {chinh_xac("C", "xoa")}, "", "A_B", "OK"},
      {"A.B-C_D without B and C", "A.B-C_D", {chinh_xac("B", "xoa"), chinh_xac("C", "xoa")}, "", "AD", "OK"},
      {"deleted then kept twice", "A_B-C.D", {chinh_xac("A", "xoa")}, "", "B-C.D", "OK"},
      {"trailing delimiter dropped", "A_B_", {}, "", "A_B", "OK"},
      {"runs and spaces tidied", "A__B_", {}, "", "A_B", "OK"},
      {"spaced delimiter", "A _ B", {}, "", "A_B", "OK"},
      {"replacement trimmed, not cut again", "A_B", {chinh_xac("A", "thay", "  X-Y  ")}, "", "X-Y_B", "OK"},
      {"replacement of spaces is missing",
       "A_B",
       {chinh_xac("B", "thay", " \t")},
       "",
       std::nullopt,
       "CHO_THAY"},
      {"replacement absent is missing",
       "A",
       {Rule{{"gia_tri", "A"}, {"hanh_dong", "thay"}}},
       "",
       std::nullopt,
       "CHO_THAY"},
      {"number replacement read as text", "A", {chinh_xac("A", "thay", 7)}, "", "7", "OK"},
      {"missing replacement stops even after a delete",
       "A_B",
       {chinh_xac("A", "xoa"), chinh_xac("B", "thay")},
       "QĐ",
       std::nullopt,
       "CHO_THAY"},
      {"unknown action keeps", "A_B", {chinh_xac("A", "delete")}, "", "A_B", "OK"},
      {"every cluster deleted",
       "A_B",
       {chinh_xac("A", "xoa"), chinh_xac("B", "xoa")},
       "",
       std::nullopt,
       "RONG"},
      {"no clusters", "---", {}, "", std::nullopt, "RONG"},
      {"every cluster deleted, template", "A", {chinh_xac("A", "xoa")}, "{stem}_QĐ_v1", "QĐ_v1", "OK"},
      {"template with date and number", "HD_2024_015-signed", vi_du, "{stem}_{date:yyyymmdd}_{stt:3}",
       "HD_2024_015_20260305_007", "OK"},
      {"not UTF-8", "\xFF_\xC3-x", {chinh_xac("x", "xoa")}, "", "\xFF_\xC3", "OK"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    // Index 2 and start 5, so {stt:3} gives 5 + 2 = 7, written "007". With a template, a stem
    // emptied by deletes is not RONG: "{stem}_QĐ_v1" becomes "QĐ_v1", and the delimiter beside the
    // empty stem goes too.
    const KetQuaStem kq = ap_dung_quy_tac_len_stem(ca.stem, ca.quy_tac, ca.mau, 2, 5, "_", NGAY_CO_DINH);
    EXPECT_EQ(kq.stem_moi, ca.stem_moi);
    EXPECT_EQ(kq.ma, ca.ma);
  }
}

TEST(PhanTichXemTruoc, NamePreview) {
  struct Ca {
    std::string ten, stem, ext;
    std::vector<Rule> quy_tac;
    std::optional<ExtensionChange> doi_duoi;
    std::string ten_moi, trang_thai;
  };
  const std::vector<Rule> vi_du = quy_tac_vi_du();
  std::vector<Rule> thay_rong = vi_du;
  thay_rong[0]["hanh_dong"] = "thay";
  // Extension changes that are switched on, with the last flag off; the cases show that the target
  // is compared case-sensitively, since ".PDF" to "pdf" counts as a change.
  const ExtensionChange sang_pdf{true, "pdf", false};
  const ExtensionChange sang_docx{true, "docx", false};

  const std::vector<Ca> cac_ca{
      {"renamed", "HD_2024_015-signed", ".pdf", vi_du, std::nullopt, "HD_2024_015.pdf", "OK"},
      {"unchanged keeps its name", "HD_2024_015", ".pdf", vi_du, std::nullopt, "HD_2024_015.pdf", "BỎ QUA"},
      {"no rules, tidy name", "A_B", ".pdf", {}, std::nullopt, "A_B.pdf", "BỎ QUA"},
      {"no rules, untidy name", "A__B_", "", {}, std::nullopt, "A_B", "OK"},
      {"waiting", "HD_1", ".pdf", thay_rong, std::nullopt, "(thiếu nội dung thay thế)", "CHỜ"},
      {"empty", "signed", ".pdf", vi_du, std::nullopt, "(tên rỗng sau xử lý)", "BỎ QUA"},
      {"only the extension changes", "A", ".docx", {}, sang_pdf, "A.pdf", "OK"},
      {"only the extension case changes", "A", ".PDF", {}, sang_pdf, "A.pdf", "OK"},
      {"change on, same extension", "A", ".pdf", {}, sang_pdf, "A.pdf", "BỎ QUA"},
      {"change off", "A", ".PDF", {}, ExtensionChange{false, "pdf", false}, "A.PDF", "BỎ QUA"},
      {"file without extension gains one", "A", "", {}, sang_docx, "A.docx", "OK"},
      {"letter case of the stem is a change",
       "hd",
       ".pdf",
       {chinh_xac("hd", "thay", "HD")},
       std::nullopt,
       "HD.pdf",
       "OK"},
  };
  // Empty template, index 0, start 1. Status is BỎ QUA when the whole new name equals the old one
  // byte for byte, extension and letter case included; any difference gives OK.
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    const NamePreview p =
        xem_truoc_ten(ca.stem, ca.ext, ca.quy_tac, "", 0, 1, ca.doi_duoi, "_", NGAY_CO_DINH);
    EXPECT_EQ(p.ten_moi, ca.ten_moi);
    EXPECT_EQ(p.trang_thai, ca.trang_thai);
  }
  // The short overload gives the same as an explicit call with no template. The preview serialises
  // to ten_moi then trang_thai and nothing else.
  EXPECT_EQ(ghi_json(Json(xem_truoc_ten("HD_2024_015-signed", ".pdf", vi_du))),
            R"({"ten_moi":"HD_2024_015.pdf","trang_thai":"OK"})");
}

// Rules prepared once as a BoQuyTac must give the same previews as the plain list. The first stem
// is repeated last, so a second lookup through the same prepared set is checked too.
TEST(PhanTichXemTruoc, PreparedRulesGiveTheSameAnswers) {
  const std::vector<Rule> vi_du = quy_tac_vi_du();
  const BoQuyTac bo(vi_du);
  for (const std::string stem :
       {"HD_2024_015-signed", "Đơn ĐK_12", "HD_1", "x", "2024", "HD_2024_015-signed"}) {
    SCOPED_TRACE(stem);
    const NamePreview a =
        xem_truoc_ten(stem, ".pdf", bo, "{stem}_{stt:2}", 3, 1, std::nullopt, "_", NGAY_CO_DINH);
    const NamePreview b =
        xem_truoc_ten(stem, ".pdf", vi_du, "{stem}_{stt:2}", 3, 1, std::nullopt, "_", NGAY_CO_DINH);
    EXPECT_EQ(a.ten_moi, b.ten_moi);
    EXPECT_EQ(a.trang_thai, b.trang_thai);
  }
}

TEST(PhanTichXemTruoc, ClusterPreviewListsEveryCluster) {
  std::vector<Rule> quy_tac = quy_tac_vi_du();
  // One entry per cluster: its text, the delimiter after it ("" for the last), the action, the
  // replacement, and the value of the rule that matched.
  EXPECT_EQ(ghi_json(Json(xem_truoc_cum("HD_2024_015-signed", quy_tac))),
            R"([{"noi_dung":"HD","phan_cach_sau":"_","hanh_dong":"giu","thay_bang":"","quy_tac":"HD"},)"
            R"({"noi_dung":"2024","phan_cach_sau":"_","hanh_dong":"giu","thay_bang":"","quy_tac":"^\\d+$"},)"
            R"({"noi_dung":"015","phan_cach_sau":"-","hanh_dong":"giu","thay_bang":"","quy_tac":"^\\d+$"},)"
            R"({"noi_dung":"signed","phan_cach_sau":"","hanh_dong":"xoa","thay_bang":"",)"
            R"("quy_tac":"^(signed|sign|scan|scanned|copy)$"}])");
  // A lone space does not split clusters, so "Báo cáo" is one cluster. With no rule matching, it
  // is kept and "(mặc định)" stands for the rule.
  EXPECT_EQ(
      ghi_json(Json(xem_truoc_cum("Báo cáo", quy_tac))),
      R"x([{"noi_dung":"Báo cáo","phan_cach_sau":"","hanh_dong":"giu","thay_bang":"","quy_tac":"(mặc định)"}])x");

  // A replace rule without text does not stop the listing; the stored text is shown untrimmed.
  quy_tac[0]["hanh_dong"] = "thay";
  // Rule 2 is the one matching "signed", as cum[3] shows; "mac_dinh" is listed as keep.
  quy_tac[2]["hanh_dong"] = "mac_dinh";
  // Rule 3 is the one matching "2024", as cum[1] shows.
  quy_tac[3]["hanh_dong"] = "thay";
  quy_tac[3]["thay_bang"] = " N ";
  const std::vector<ClusterPreview> cum = xem_truoc_cum("HD_2024_015-signed", quy_tac);
  ASSERT_EQ(cum.size(), 4u);
  EXPECT_EQ(cum[0].hanh_dong, "thay");
  EXPECT_EQ(cum[0].thay_bang, "");
  EXPECT_EQ(cum[1].thay_bang, " N ");
  EXPECT_EQ(cum[3].hanh_dong, "giu");
  // A stem made only of delimiters has no clusters.
  EXPECT_TRUE(xem_truoc_cum("._-", quy_tac).empty());
}

}  // namespace
}  // namespace dalvorine
