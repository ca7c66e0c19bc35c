// The name options as the user sees them: each option sent through cap_nhat_tuy_chon_ten rescans, and the
// answer's rows show the joins, the part order, the numbering order and the files' own dates.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

using namespace std::chrono;

// Noon of the given civil day, so a shift of up to twelve hours either way still falls on the same
// calendar day.
sys_seconds trua(int nam, unsigned thang, unsigned ngay) {
  return sys_days{year{nam} / thang / ngay} + hours{12};
}

// Each test starts with five files, each with its own modified date, a rule that deletes "QĐ", and
// a template with letters off and two-digit numbering.
class TuyChonTenHang : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dates are chosen so that date order differs both from name order and from the order of
    // the numbers in the names.
    const std::vector<std::pair<std::string, sys_seconds>> file{{"105-QĐ-UBND.pdf", trua(2025, 2, 1)},
                                                                {"CV-103.pdf", trua(2024, 7, 9)},
                                                                {"CV-11.pdf", trua(2024, 1, 2)},
                                                                {"CV-2.pdf", trua(2026, 1, 20)},
                                                                {"QD_123_2024_UBND.pdf", trua(2023, 12, 31)}};
    for (const auto& [ten, luc] : file) {
      tam.tao_file(ten);
      // The date is set only after the file exists.
      tam.dat_ngay_sua(ten, luc);
    }
    p = std::make_unique<PhienApi>(tam.duong_dan());
    const Json quy_tac = Json::array({{{"kieu_khop", "chinh_xac"}, {"gia_tri", "QĐ"}, {"hanh_dong", "xoa"}}});
    const Json mau = {{"chu", {{"bat", false}}}, {"stt", {{"bat", true}, {"do_dai", 2}}}};
    // A failure here stops the test before any case runs.
    ASSERT_TRUE(p->goi("cap_nhat_quy_tac", Json::array({quy_tac, mau, nullptr})).at("ok").get<bool>());
  }

  // Sends the options, expects success and returns the rows of the rescan carried in "data".
  std::vector<std::string> sau_khi_dat(const Json& tuy_chon) {
    const Json tl = p->goi("cap_nhat_tuy_chon_ten", Json::array({tuy_chon}));
    EXPECT_TRUE(tl.at("ok").get<bool>());
    return cac_dong(tl.at("data"));
  }

  ThuMucTam tam;
  std::unique_ptr<PhienApi> p;
};

TEST_F(TuyChonTenHang, EachOptionShowsInTheRows) {
  struct Ca {
    const char* ten;
    Json tuy_chon;
    std::vector<std::string> dong;
  };
  // Defaults: rows are numbered in name order, so "CV-103" comes before "CV-2", and deleting "QĐ"
  // joins its neighbours, turning "105-QĐ-UBND" into "105UBND". In the second case the delimiter
  // stays ("105-UBND") and the numbers in the names order the rows (2, 11, 103). The layout fits
  // only QD_123_2024_UBND: its parts QD, 123, 2024, UBND taken in order 2,0,1,3 give
  // 2024-QD-123-UBND. The third case follows the dates, from 2023-12-31 up to 2026-01-20.
  const std::vector<Ca> cac_ca{
      {"defaults",
       Json::object(),
       {"105-QĐ-UBND.pdf -> 105UBND_01.pdf [OK]", "CV-103.pdf -> CV-103_02.pdf [OK]",
        "CV-11.pdf -> CV-11_03.pdf [OK]", "CV-2.pdf -> CV-2_04.pdf [OK]",
        "QD_123_2024_UBND.pdf -> QD_123_2024_UBND_05.pdf [OK]"}},
      {"delimiter kept, natural numbering, one structure reordered",
       Json::parse(R"({"noi_khi_xoa":"giu_phan_cach","thu_tu_danh_so":"so_trong_ten",
         "bo_cuc":[{"dau_an":"TXT_|NUM_|NUM_|TXT∅","thu_tu":[2,0,1,3],"phan_cach":"-"}]})"),
       {"105-QĐ-UBND.pdf -> 105-UBND_01.pdf [OK]", "CV-2.pdf -> CV-2_02.pdf [OK]",
        "CV-11.pdf -> CV-11_03.pdf [OK]", "CV-103.pdf -> CV-103_04.pdf [OK]",
        "QD_123_2024_UBND.pdf -> 2024-QD-123-UBND_05.pdf [OK]"}},
      {"oldest first",
       Json::parse(R"({"thu_tu_danh_so":"ngay_sua"})"),
       {"QD_123_2024_UBND.pdf -> QD_123_2024_UBND_01.pdf [OK]", "CV-11.pdf -> CV-11_02.pdf [OK]",
        "CV-103.pdf -> CV-103_03.pdf [OK]", "105-QĐ-UBND.pdf -> 105UBND_04.pdf [OK]",
        "CV-2.pdf -> CV-2_05.pdf [OK]"}},
  };
  for (const auto& c : cac_ca) {
    SCOPED_TRACE(c.ten);
    EXPECT_EQ(sau_khi_dat(c.tuy_chon), c.dong);
  }
}

TEST_F(TuyChonTenHang, FileDatesInTheTemplate) {
  // Template with the date only, no numbering.
  const Json mau = {{"chu", {{"bat", false}}}, {"ngay", {{"bat", true}, {"dinh_dang", "dd-mm-yyyy"}}}};
  // Sends back the rules read from the state, so only the template changes.
  const Json quy_tac = p->trang_thai().at("quy_tac");
  ASSERT_TRUE(p->goi("cap_nhat_quy_tac", Json::array({quy_tac, mau, nullptr})).at("ok").get<bool>());
  // Under the default date source the date is not the file's own: the first row shows 05-03-2026,
  // though its file is dated 1 February 2025.
  EXPECT_EQ(cac_dong(p->trang_thai()).front(), "105-QĐ-UBND.pdf -> 105UBND_05-03-2026.pdf [OK]");
  EXPECT_EQ(p->trang_thai().at("xem_truoc_mau"), "105UBND_05-03-2026.pdf");
  // With the modified date as the source, each row shows its own file's date, e.g. CV-103, set to
  // 2024-07-09, gets 09-07-2024; rows stay in name order.
  EXPECT_EQ(sau_khi_dat({{"nguon_ngay", "ngay_sua"}}),
            (std::vector<std::string>{
                "105-QĐ-UBND.pdf -> 105UBND_01-02-2025.pdf [OK]", "CV-103.pdf -> CV-103_09-07-2024.pdf [OK]",
                "CV-11.pdf -> CV-11_02-01-2024.pdf [OK]", "CV-2.pdf -> CV-2_20-01-2026.pdf [OK]",
                "QD_123_2024_UBND.pdf -> QD_123_2024_UBND_31-12-2023.pdf [OK]"}));
  // The sample's new name shows its own date too.
  EXPECT_EQ(p->trang_thai().at("xem_truoc_mau"), "105UBND_01-02-2025.pdf");
  // The options stay for the next scan.
  EXPECT_EQ(cac_dong(p->goi("quet").at("data")).back(),
            "QD_123_2024_UBND.pdf -> QD_123_2024_UBND_31-12-2023.pdf [OK]");
}

// The editors' what-if look-ups: the sample under options being arranged, and the files a rule would
// change; neither keeps anything.
TEST_F(TuyChonTenHang, WhatIfLookUpsKeepNothing) {
  // A snapshot taken before the look-ups, compared at the end.
  const Json truoc = p->trang_thai();
  // Keeping the delimiter turns the sample into 105-UBND_01.pdf; with no layout entries there are
  // no notes.
  EXPECT_EQ(p->goi("xem_thu_tuy_chon_ten", Json::array({{{"noi_khi_xoa", "giu_phan_cach"}}})),
            (Json{{"ok", true}, {"xem_truoc_mau", "105-UBND_01.pdf"}, {"ghi_chu", Json::array()}}));
  // Position 7 does not exist in a three-part structure, so it is dropped with a note; positions 2
  // and 0 remain, joined by a space, giving "UBND 105".
  EXPECT_EQ(
      p->goi("xem_thu_tuy_chon_ten", Json::array({{{"bo_cuc", Json::array({{{"dau_an", "NUM-|TXT-|TXT∅"},
                                                                            {"thu_tu", {2, 0, 7}},
                                                                            {"phan_cach", " "}}})}}})),
      (Json{{"ok", true},
            {"xem_truoc_mau", "UBND 105_01.pdf"},
            {"ghi_chu", {"Bố cục thứ 1: bỏ qua vị trí 7 (cấu trúc có 3 cụm, mỗi vị trí một lần)."}}}));

  // The existing "QĐ" deletion goes into every tried list, so only the added rule makes a
  // difference.
  const Json qd = {{"kieu_khop", "chinh_xac"}, {"gia_tri", "QĐ"}, {"hanh_dong", "xoa"}};
  // thu_quy_tac takes a whole rule list and answers how many files it would change.
  const auto thu = [&](Json quy_tac) { return p->goi("thu_quy_tac", Json::array({quy_tac})); };
  // Replacing "CV" touches the three CV files.
  EXPECT_EQ(
      thu({{{"kieu_khop", "chinh_xac"}, {"gia_tri", "CV"}, {"hanh_dong", "thay"}, {"thay_bang", "Công văn"}},
           qd}),
      (Json{{"ok", true}, {"so_file_doi", 3}}));
  // A replacement still missing makes the files wait: a change too.
  EXPECT_EQ(thu({{{"kieu_khop", "chinh_xac"}, {"gia_tri", "UBND"}, {"hanh_dong", "thay"}}, qd}),
            (Json{{"ok", true}, {"so_file_doi", 2}}));
  // A value that matches no name changes no file.
  EXPECT_EQ(thu({{{"kieu_khop", "chinh_xac"}, {"gia_tri", "khong co"}, {"hanh_dong", "xoa"}}, qd}),
            (Json{{"ok", true}, {"so_file_doi", 0}}));
  // After all the look-ups the state is exactly the snapshot.
  EXPECT_EQ(p->trang_thai(), truoc);
}

}  // namespace
}  // namespace dalvorine::test
