// What each rule decides in a scan (files, examples, the rule that took the clusters of one that decides
// nothing, notes on patterns that cannot match) and the work bound on patterns: whether a pattern matches
// a text depends on the two alone, never on the other files of the folder.
#include <gtest/gtest.h>

#include "logic/bieu_thuc.hpp"
#include "logic/thu_muc.hpp"
#include "tests/ho_tro/cai_dat_quet.hpp"
#include "tests/ho_tro/thong_ke_quy_tac.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using test::ban_ghi;
using test::cai_dat_quet;

Rule chinh_xac(std::string gia_tri, std::string hanh_dong = "giu", int uu_tien = 10) {
  return Json{{"kieu_khop", "chinh_xac"},
              {"gia_tri", std::move(gia_tri)},
              {"hanh_dong", std::move(hanh_dong)},
              {"thay_bang", ""},
              {"uu_tien", uu_tien}};
}

Rule regex(std::string gia_tri, std::string hanh_dong, std::string thay_bang = "", int uu_tien = 30) {
  return Json{{"kieu_khop", "regex"},
              {"gia_tri", std::move(gia_tri)},
              {"hanh_dong", std::move(hanh_dong)},
              {"thay_bang", std::move(thay_bang)},
              {"uu_tien", uu_tien}};
}

// `so` letters `c` then `sau`, built by appending (GCC 12 mistakes `std::string(n, c) + "!"` for an
// overflow and -Werror stops the build).
std::string lap(std::size_t so, char c, std::string_view sau) {
  std::string kq(so, c);
  kq += sau;
  return kq;
}

// A name of 30 letters and "!": nested repeats try every way of cutting the letters before they fail.
std::string ba_muoi(char c) {
  return lap(30, c, "!");
}

TEST(BieuThuc, TheWorkBoundDecidesPerTextAndNeverGivesAPatternUp) {
  struct Ca {
    std::string mau, van_ban;
    bool toan_bo;
    KetQuaKhop ky_vong;
  };
  const std::vector<Ca> cac_ca{
      {R"(^(\w+\s?)+$)", "Hop dong", true, KetQuaKhop::khop},
      {R"(^(\w+\s?)+$)", ba_muoi('x'), true, KetQuaKhop::qua_gioi_han},
      {"^(a+)+$", ba_muoi('a'), true, KetQuaKhop::qua_gioi_han},
      {"^(a+)+$", "aaaa", true, KetQuaKhop::khop},
      {"^(a+)+$", "Hop dong", true, KetQuaKhop::khong_khop},
      // An ordinary search over a cluster as long as a file name may be stays well within the bound.
      {R"(.*(đơn\s*đk|đk|\bdk\b).*)", std::string(250, 'a'), false, KetQuaKhop::khong_khop},
      {"(", "(", false, KetQuaKhop::khong_khop},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.mau + " / " + ca.van_ban);
    BieuThuc bt(ca.mau);
    // Many times over on one object: hitting the bound leaves the pattern as good as new.
    for (int lan = 0; lan < 6; ++lan) EXPECT_EQ(bt.so_khop(ca.van_ban, ca.toan_bo), ca.ky_vong);
    EXPECT_EQ(BieuThuc(ca.mau).so_khop(ca.van_ban, ca.toan_bo), ca.ky_vong);
  }
}

// The issue's reproduction: a slow pattern must give the file the same new name in its row, in the
// previews and in the counts, whether or not the folder also holds names on which the pattern is slow.
TEST(ThongKeQuyTac, ASlowPatternGivesTheSameAnswerAloneAndInACrowdedFolder) {
  struct Ca {
    std::string mau, ten, moi;
    std::vector<std::string> cham;  // stems on which the pattern is slow, all scanned before the file
  };
  const std::vector<Ca> cac_ca{
      {R"(^(\w+\s?)+$)", "Hop dong.pdf", "DOC.pdf", {ba_muoi('a'), ba_muoi('b'), ba_muoi('c'), ba_muoi('d')}},
      {"^(a+)+$",
       lap(35, 'a', ".pdf"),
       "DOC.pdf",
       {lap(28, 'a', "!"), lap(29, 'a', "!"), ba_muoi('a'), lap(31, 'a', "!")}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.mau);
    const std::vector<Rule> r{regex(ca.mau, "thay", "DOC")};
    const TenVaDuoi tach = tach_duoi(ca.ten);
    EXPECT_EQ(xem_truoc_ten(tach.stem, tach.ext, r).ten_moi, ca.moi);
    EXPECT_EQ(xem_truoc_cum(tach.stem, r).at(0).hanh_dong, "thay");

    test::ThuMucTam mot_minh;
    mot_minh.tao_file(ca.ten);
    test::ThuMucTam dong_duc;
    dong_duc.tao_file(ca.ten);
    for (const auto& t : ca.cham) dong_duc.tao_file(t + ".pdf");

    std::vector<ThongKeQuyTac> tk_mot, tk_dong;
    const auto hang_mot = quet_thu_muc(mot_minh.duong_dan(), cai_dat_quet(r, {"pdf"}), &tk_mot);
    const auto hang_dong = quet_thu_muc(dong_duc.duong_dan(), cai_dat_quet(r, {"pdf"}), &tk_dong);
    ASSERT_EQ(hang_mot.size(), 1u);
    ASSERT_EQ(hang_dong.size(), 5u);
    EXPECT_EQ(hang_mot[0].moi, ca.moi);
    EXPECT_EQ(hang_mot[0].trang_thai, "OK");
    for (const auto& h : hang_dong) {
      SCOPED_TRACE(h.cu);
      if (h.cu == ca.ten) {
        EXPECT_EQ(h.moi, ca.moi);
        EXPECT_EQ(h.trang_thai, "OK");
      } else {
        EXPECT_EQ(h.trang_thai, "BỎ QUA");
      }
    }
    EXPECT_EQ(ghi_json(Json(tk_mot)), ghi_json(Json::array({ban_ghi(1, {tach.stem})})));
    EXPECT_EQ(ghi_json(Json(tk_dong)),
              ghi_json(Json::array({ban_ghi(1, {tach.stem},
                                            "Biểu thức chạy quá lâu với 4 cụm (như “" + ca.cham[0] +
                                                "”) — các cụm đó được coi là không khớp.")})));
  }
}

TEST(ThongKeQuyTac, CountsExamplesAndTheRuleThatTookTheClusters) {
  struct Ca {
    std::string ten;
    std::vector<std::string> file;
    std::vector<Rule> quy_tac;
    Json ra;
  };
  const std::vector<Ca> cac_ca{
      {"the issue's year rule: the number rule of equal priority stands first and takes the years",
       {"HD_2024_015.pdf", "HD_2023_7.pdf", "BC_2024.pdf"},
       {chinh_xac("HD"), regex(R"(^\d+$)", "giu", "", 40), regex(R"(^\d{4,}$)", "xoa", "", 40)},
       Json::array({ban_ghi(2, {"HD"}), ban_ghi(3, {"2024", "2023", "7"}), ban_ghi(0, {}, "", 1)})},
      {"a file counts once however many of its clusters a rule decides; three examples at most",
       {"a_b_c.pdf", "d.pdf", "e_a.pdf"},
       {regex("^[a-e]$", "giu")},
       Json::array({ban_ghi(3, {"a", "b", "c"})})},
      {"clusters after one that waits for its replacement still count",
       {"HD_2024.pdf"},
       {chinh_xac("HD", "thay"), regex(R"(^\d+$)", "xoa", "", 40)},
       Json::array({ban_ghi(1, {"HD"}), ban_ghi(1, {"2024"})})},
      {"a rule that matches no cluster names no other rule; a pattern or kind that cannot match says so",
       {"HD_1.pdf"},
       {chinh_xac("BC"), regex("(", "xoa"), Json{{"kieu_khop", "abc"}, {"gia_tri", "HD"}}},
       Json::array({ban_ghi(0, {}),
                    ban_ghi(0, {}, "Biểu thức không hợp lệ — quy tắc này không khớp cụm nào."),
                    ban_ghi(0, {}, "Kiểu khớp “abc” không được hỗ trợ — quy tắc này không khớp cụm nào.")})},
      {"of two earlier rules, the one that took more of the texts is named",
       {"a1.pdf", "b_c.pdf", "d.pdf"},
       {chinh_xac("a1", "giu", 5), regex("^[a-d]$", "giu", "", 20), regex(R"(^[a-z]\w*$)", "xoa", "", 30)},
       Json::array({ban_ghi(1, {"a1"}), ban_ghi(2, {"b", "c", "d"}), ban_ghi(0, {}, "", 1)})},
      {"no file of the types: nothing decided, the note on a bad pattern still given",
       {"x.doc"},
       {regex("[", "xoa")},
       Json::array({ban_ghi(0, {}, "Biểu thức không hợp lệ — quy tắc này không khớp cụm nào.")})},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    test::ThuMucTam tam;
    tam.tao_files(ca.file);
    std::vector<ThongKeQuyTac> tk;
    quet_thu_muc(tam.duong_dan(), cai_dat_quet(ca.quy_tac, {"pdf"}), &tk);
    EXPECT_EQ(ghi_json(Json(tk)), ghi_json(ca.ra));
  }
}

TEST(ThongKeQuyTac, EditedRulesAreCountedByWhatTheUserSets) {
  const std::vector<Rule> goc{chinh_xac("HD"), regex(R"(^\d+$)", "giu", "", 40)};
  auto sua = [&](auto&& thay_doi) {
    std::vector<Rule> kq = goc;
    thay_doi(kq);
    return kq;
  };
  struct Ca {
    std::string ten;
    std::vector<Rule> quy_tac;
    std::size_t ra;
  };
  const std::vector<Ca> cac_ca{
      {"unchanged", goc, 0},
      {"an action", sua([](auto& q) { q[0]["hanh_dong"] = "xoa"; }), 1},
      {"an action written as the normaliser reads it", sua([](auto& q) { q[0]["hanh_dong"] = "mac_dinh"; }),
       0},
      {"a replacement text and a value", sua([](auto& q) {
         q[0]["thay_bang"] = "Hợp đồng";
         q[1]["gia_tri"] = R"(^\d{2}$)";
       }),
       2},
      {"a priority sent as text", sua([](auto& q) { q[1]["uu_tien"] = "40"; }), 0},
      {"a priority", sua([](auto& q) { q[1]["uu_tien"] = 5; }), 1},
      {"the example and keys of the page do not count", sua([](auto& q) {
         q[0]["vi_du"] = "khác";
         q[0]["ghi_chu"] = "x";
       }),
       0},
      {"a rule more", sua([](auto& q) { q.push_back(chinh_xac("BC")); }), 1},
      {"no rules left", {}, 2},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(dem_quy_tac_khac(ca.quy_tac, goc), ca.ra);
  }
}

TEST(ThuMucLoaiFile, TypesOutsideTheCatalogueMostFrequentFirst) {
  test::ThuMucTam tam;
  tam.tao_files({"a.tif", "b.TIF", "c.tif", "d.TIFF", "e.tiff", "f.xyz", "g.xyz", "h.abc", "i.abc", "j.pdf",
                 "k.pdf", "l.pdf", "m.pdf", "khong_duoi", ".an"});
  tam.tao_thu_muc("thu_muc.zzz");
  const std::vector<std::pair<std::string, std::int64_t>> mong_doi{
      {"tif", 3}, {"abc", 2}, {"tiff", 2}, {"xyz", 2}};
  EXPECT_EQ(dem_loai_ngoai_danh_muc(tam.duong_dan()), mong_doi);
  EXPECT_TRUE(dem_loai_ngoai_danh_muc(tam.noi("khong_co")).empty());
}

}  // namespace
}  // namespace dalvorine
