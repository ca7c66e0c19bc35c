// Deriving rules from samples and from a folder: the exact records, their order and their examples.
#include <gtest/gtest.h>

#include "logic/phan_tich.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

const std::vector<std::string> MAU_VI_DU{"HD_2024_015-signed.pdf", "HD_2023_007-signed.pdf", "Đơn ĐK_12.pdf",
                                         "HD_2022_1.docx"};

// Each rule is a full record of kind, value, example, action, empty replacement and priority.
// Exact rules come first, then DK, SIG, and the two number patterns.
const char* const QUY_TAC_VI_DU =
    R"([{"kieu_khop":"chinh_xac","gia_tri":"HD","vi_du":"HD","hanh_dong":"giu","thay_bang":"","uu_tien":10},)"
    R"({"kieu_khop":"regex","gia_tri":".*(đơn\\s*đk|đk|\\bdk\\b).*","vi_du":"Đơn ĐK","hanh_dong":"xoa",)"
    R"("thay_bang":"","uu_tien":30},)"
    R"({"kieu_khop":"regex","gia_tri":"^(signed|sign|scan|scanned|copy)$","vi_du":"signed","hanh_dong":"xoa",)"
    R"("thay_bang":"","uu_tien":30},)"
    R"({"kieu_khop":"regex","gia_tri":"^\\d+$","vi_du":"015","hanh_dong":"giu","thay_bang":"","uu_tien":40},)"
    R"({"kieu_khop":"regex","gia_tri":"^\\d{4,}$","vi_du":"2024","hanh_dong":"xoa","thay_bang":"","uu_tien":40}])";

TEST(PhanTichTaoQuyTac, WorkedExample) {
  const KetQuaTaoQuyTac kq = tao_quy_tac_tu_file_mau(MAU_VI_DU);
  EXPECT_EQ(ghi_json(Json(kq.quy_tac)), QUY_TAC_VI_DU);
  // The first sample becomes the main sample.
  ASSERT_TRUE(kq.mau_chinh);
  EXPECT_EQ(kq.mau_chinh->ten_day_du, "HD_2024_015-signed.pdf");
  EXPECT_EQ(kq.mau_chinh->stem, "HD_2024_015-signed");
  EXPECT_EQ(kq.mau_chinh->ext, ".pdf");
  // '2024' meets the short-number rule first and stays.
  EXPECT_EQ(tim_quy_tac("2024", kq.quy_tac), &kq.quy_tac[3]);
}

// The rules as "kind value example action priority" lines, in list order.
std::vector<std::string> tom_tat(const std::vector<Rule>& ds) {
  std::vector<std::string> kq;
  // Every rule must carry these five keys, with an integer priority, or get throws.
  for (const Rule& r : ds)
    kq.push_back(r["kieu_khop"].get<std::string>() + " " + r["gia_tri"].get<std::string>() + " " +
                 r["vi_du"].get<std::string>() + " " + r["hanh_dong"].get<std::string>() + " " +
                 std::to_string(r["uu_tien"].get<int>()));
  return kq;
}

TEST(PhanTichTaoQuyTac, OrderAndExamples) {
  struct Ca {
    std::string ten;
    std::vector<std::string> vao, quy_tac;
  };
  // Exact rules are one per distinct value, in code-point order, so upper case comes before lower
  // ("HD" < "Z" < "hd") and "Bao" comes before "Báo cáo". The example is the longest matching
  // cluster counted in characters, and the earlier one wins a tie. "٣" is two bytes but one
  // character, so "22" wins. "b_2.pdf" shares a fingerprint with "a_1.pdf" and is skipped, so "b"
  // gives no rule.
  const std::vector<Ca> cac_ca{
      {"exact rules in code-point order",
       {"hd.pdf", "HD_x.pdf", "Báo cáo-Bao-Z.pdf"},
       {"chinh_xac Bao Bao giu 10", "chinh_xac Báo cáo Báo cáo giu 10", "chinh_xac HD HD giu 10",
        "chinh_xac Z Z giu 10", "chinh_xac hd hd giu 10", "chinh_xac x x giu 10"}},
      {"pattern rules DK, SIG, DON, then the numbers",
       {"đơn_scan_Số đk_2024_7.pdf"},
       {R"(regex .*(đơn\s*đk|đk|\bdk\b).* Số đk xoa 30)",
        "regex ^(signed|sign|scan|scanned|copy)$ scan xoa 30", "regex ^đơn$ đơn xoa 30",
        R"(regex ^\d+$ 7 giu 40)", R"(regex ^\d{4,}$ 2024 xoa 40)"}},
      {"longest example wins",
       {"7.pdf", "x_15.pdf", "x_y_100.pdf"},
       {R"(chinh_xac x x giu 10)", "chinh_xac y y giu 10", R"(regex ^\d+$ 100 giu 40)"}},
      {"earlier example stays at equal length",
       {"15.pdf", "x_7.pdf", "x_y_16.pdf"},
       {"chinh_xac x x giu 10", "chinh_xac y y giu 10", R"(regex ^\d+$ 15 giu 40)"}},
      {"example length counts characters",
       {"٣.pdf", "x_22.pdf"},
       {"chinh_xac x x giu 10", R"(regex ^\d+$ 22 giu 40)"}},
      {"only skipped samples add nothing",
       {"a_1.pdf", "b_2.pdf"},
       {"chinh_xac a a giu 10", R"(regex ^\d+$ 1 giu 40)"}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(tom_tat(tao_quy_tac_tu_file_mau(ca.vao).quy_tac), ca.quy_tac);
  }
}

TEST(PhanTichTaoQuyTac, EmptyResults) {
  // No samples give no rules and no main sample.
  const KetQuaTaoQuyTac rong = tao_quy_tac_tu_file_mau({});
  EXPECT_TRUE(rong.quy_tac.empty());
  EXPECT_FALSE(rong.mau_chinh);

  // A sample without clusters gives no rules, but it is still the main sample, with an empty
  // cluster list.
  const KetQuaTaoQuyTac khong_cum = tao_quy_tac_tu_file_mau({"---.pdf"});
  EXPECT_TRUE(khong_cum.quy_tac.empty());
  ASSERT_TRUE(khong_cum.mau_chinh);
  EXPECT_EQ(ghi_json(Json(khong_cum.mau_chinh)),
            R"({"ten_day_du":"---.pdf","stem":"---","ext":".pdf","cum":[]})");
}

// Only files whose extension is in the list count, in any case (".PDF"). A directory named
// "thu_muc.pdf" and "notes.txt" are left out. Names come sorted, so "HD_2022" is listed first and
// "Đơn" last. Representatives are picked from that order, so the 2023 name is kept and the 2024
// name is skipped. Here the main sample is the first listed name.
TEST(PhanTichTaoQuyTac, FromAFolder) {
  test::ThuMucTam tam;
  tam.tao_files(
      {"HD_2023_007-signed.pdf", "HD_2024_015-signed.pdf", "Đơn ĐK_12.PDF", "HD_2022_1.docx", "notes.txt"});
  tam.tao_thu_muc("thu_muc.pdf");
  const KetQuaTuDong kq = tu_dong_tao_quy_tac_tu_thu_muc(tam.duong_dan(), {"pdf", "docx"});
  EXPECT_EQ(kq.tat_ca, (std::vector<std::string>{"HD_2022_1.docx", "HD_2023_007-signed.pdf",
                                                 "HD_2024_015-signed.pdf", "Đơn ĐK_12.PDF"}));
  EXPECT_EQ(kq.dai_dien,
            (std::vector<std::string>{"HD_2022_1.docx", "HD_2023_007-signed.pdf", "Đơn ĐK_12.PDF"}));
  EXPECT_EQ(kq.bo_qua, (std::vector<std::string>{"HD_2024_015-signed.pdf"}));
  ASSERT_TRUE(kq.mau_chinh);
  EXPECT_EQ(kq.mau_chinh->ten_day_du, "HD_2022_1.docx");
  // The rules equal those made from the representatives alone.
  EXPECT_EQ(ghi_json(Json(kq.quy_tac)), ghi_json(Json(tao_quy_tac_tu_file_mau(kq.dai_dien).quy_tac)));
  EXPECT_EQ(kq.quy_tac.size(), 5u);
}

TEST(PhanTichTaoQuyTac, FolderWithNothingToListGivesFiveEmptyResults) {
  test::ThuMucTam tam;
  tam.tao_file("a.txt");
  // A folder without a listed type, a missing path and an empty path all give empty results.
  for (const std::string& thu_muc : {tam.duong_dan(), tam.noi("khong_co"), std::string()}) {
    SCOPED_TRACE(thu_muc);
    const KetQuaTuDong kq = tu_dong_tao_quy_tac_tu_thu_muc(thu_muc, {"pdf"});
    EXPECT_TRUE(kq.quy_tac.empty());
    EXPECT_FALSE(kq.mau_chinh);
    EXPECT_TRUE(kq.dai_dien.empty());
    EXPECT_TRUE(kq.bo_qua.empty());
    EXPECT_TRUE(kq.tat_ca.empty());
  }
}

}  // namespace
}  // namespace dalvorine
