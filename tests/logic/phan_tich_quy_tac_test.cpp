// Rules as records: action normalisation, suggestions, priorities, and matching one cluster against
// one rule and against a list (also through the prepared BoQuyTac the folder scan uses).
#include <gtest/gtest.h>

#include "logic/phan_tich.hpp"

namespace dalvorine {
namespace {

// Only the exact texts "thay", "xoa" and "giu" survive. Padded or upper-case text, other words,
// null, numbers and arrays all become "giu".
TEST(PhanTichQuyTac, ActionsNormaliseToTheThreeKnown) {
  struct Ca {
    Json vao;
    std::string ra;
  };
  const std::vector<Ca> cac_ca{
      {"mac_dinh", "giu"},
      {"", "giu"},
      {"delete", "giu"},
      {nullptr, "giu"},
      {"thay", "thay"},
      {"xoa", "xoa"},
      {"giu", "giu"},
      {" xoa", "giu"},
      {"XOA", "giu"},
      {3, "giu"},
      {Json::array({"xoa"}), "giu"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao.dump());
    EXPECT_EQ(chuan_hoa_hanh_dong(ca.vao), ca.ra);
  }

  std::vector<Rule> ds{Json{{"x", 1}}, Json{{"hanh_dong", "bad"}, {"uu_tien", "7"}},
                       Json{{"hanh_dong", "thay"}}};
  // The list is edited in place, and the same object is returned, which the address check proves.
  const std::vector<Rule>* goc = &ds;
  EXPECT_EQ(&chuan_hoa_quy_tac(ds), goc);
  // A missing action is added after the existing keys ({"x":1} gains "hanh_dong":"giu"). A bad
  // action becomes "giu", and other keys, such as a priority written as text, are left as they
  // are.
  EXPECT_EQ(ghi_json(Json(ds)),
            R"([{"x":1,"hanh_dong":"giu"},{"hanh_dong":"giu","uu_tien":"7"},{"hanh_dong":"thay"}])");
}

// The suggestion follows the cluster kind. A number of four or more characters gets the year
// pattern and is deleted, while shorter numbers are kept. SIG, DK and DON get their patterns and
// are deleted. Any other text becomes a kept exact rule on the trimmed text. Exact rules get
// priority 10, patterns 30, and the two number patterns 40.
TEST(PhanTichQuyTac, SuggestionFollowsTheKind) {
  struct Ca {
    std::string noi_dung, kieu, gia_tri, hanh_dong;
    int uu_tien;
  };
  const std::vector<Ca> cac_ca{
      {"015", "regex", R"(^\d+$)", "giu", 40},
      {"2024", "regex", R"(^\d{4,}$)", "xoa", 40},
      {"２０２４", "regex", R"(^\d{4,}$)", "xoa", 40},  // four characters, not four bytes
      {"signed", "regex", "^(signed|sign|scan|scanned|copy)$", "xoa", 30},
      {"Đơn ĐK", "regex", R"(.*(đơn\s*đk|đk|\bdk\b).*)", "xoa", 30},
      {"Đơn", "regex", "^đơn$", "xoa", 30},
      {" Báo cáo ", "chinh_xac", "Báo cáo", "giu", 10},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.noi_dung);
    const MauKhop mau = goi_y_mau_khop(ca.noi_dung);
    EXPECT_EQ(mau.kieu_khop, ca.kieu);
    EXPECT_EQ(mau.gia_tri, ca.gia_tri);
    EXPECT_EQ(goi_y_hanh_dong(ca.noi_dung), ca.hanh_dong);
    EXPECT_EQ(uu_tien_quy_tac(mau.kieu_khop, mau.gia_tri), ca.uu_tien);
  }
  // An unknown kind is ranked like a pattern.
  EXPECT_EQ(uu_tien_quy_tac("abc", "x"), 30);
  EXPECT_EQ(uu_tien_quy_tac("regex", R"( ^\d+$)"), 30);  // only the exact text counts
}

TEST(PhanTichQuyTac, PatternPreparation) {
  // The value is trimmed, then one leading "(?i)" is removed.
  EXPECT_EQ(chuan_hoa_regex_mau(Json("  (?i)^hd$ ")), "^hd$");
  EXPECT_EQ(chuan_hoa_regex_mau(Json("(?i)(?i)x")), "(?i)x");  // once only
  // Null gives an empty pattern, and a number gives its text.
  EXPECT_EQ(chuan_hoa_regex_mau(Json(nullptr)), "");
  EXPECT_EQ(chuan_hoa_regex_mau(Json(12)), "12");
}

// Exact matching compares both sides trimmed and keeps case. A missing kind means exact, and an
// unknown kind never matches. Patterns ignore case, including Vietnamese letters. A "^" or "$"
// forces a whole-text match, so "^HD" fails on "HD2", while an unanchored pattern searches. An
// empty or absent pattern matches everything, and a pattern that fails to compile matches nothing.
// \s takes U+3000 and \d takes Arabic-Indic digits.
TEST(PhanTichQuyTac, MatchingOneRule) {
  struct Ca {
    std::string ten, noi_dung;
    Rule quy_tac;
    bool khop;
  };
  auto regex = [](std::string mau) { return Rule{{"kieu_khop", "regex"}, {"gia_tri", mau}}; };
  const std::vector<Ca> cac_ca{
      {"exact, value trimmed", " HD ", Rule{{"kieu_khop", "chinh_xac"}, {"gia_tri", "  HD "}}, true},
      {"exact is case-sensitive", "hd", Rule{{"kieu_khop", "chinh_xac"}, {"gia_tri", "HD"}}, false},
      {"no kind means exact", "HD", Rule{{"gia_tri", "HD"}}, true},
      {"unknown kind", "HD", Rule{{"kieu_khop", "abc"}, {"gia_tri", "HD"}}, false},
      {"(?i) anchored", "HD", regex("(?i)^hd$"), true},
      {"start anchor means whole text", "HD2", regex("^HD"), false},
      {"start anchor, other case", "hd", regex("^HD"), true},
      {"end anchor means whole text", "xHD", regex("HD$"), false},
      {"unanchored searches", "xhdy", regex("HD"), true},
      {"(?i) removed before the anchor test", "HD2", regex(" (?i)^HD"), false},
      {"empty pattern matches all", "anything", regex(""), true},
      {"absent pattern matches all", "x", Rule{{"kieu_khop", "regex"}}, true},
      {"bad pattern", "(", regex("("), false},
      {"\\s is our white space", "Đơn\u3000ĐK", regex(R"(^đơn\sđk$)"), true},
      {"Vietnamese case folding", "ĐƠN", regex("^đơn$"), true},
      {"\\d is any decimal digit", "٣٤", regex(R"(^\d+$)"), true},
      {"number 4+", "123", regex(R"(^\d{4,}$)"), false},
      {"not a map", "x", Json::array({"regex", ""}), false},
      {"number value read as text", "12", Rule{{"gia_tri", 12}}, true},
      {"invalid UTF-8 cluster", "\xFFHD", regex("hd"), true},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(khop_quy_tac(ca.noi_dung, ca.quy_tac), ca.khop);
  }
}

// Rules are tried in stable ascending priority. A text priority "5" reads as 5, 99.9 as 99, and a
// missing or unreadable one as 100, giving the order 3, 0, 1, 5, 2, 4. Traced: "ab" fails 3 and
// hits 0, since the earlier of two equal priorities wins. "b" falls through to the empty pattern
// 2. "z" also reaches 2 before 4.
TEST(PhanTichQuyTac, FirstMatchInStablePriorityOrder) {
  const std::vector<Rule> ds{
      {{"kieu_khop", "regex"}, {"gia_tri", "a"}, {"uu_tien", 30}},         // 0
      {{"kieu_khop", "regex"}, {"gia_tri", "ab"}, {"uu_tien", 30}},        // 1
      {{"kieu_khop", "regex"}, {"gia_tri", ""}},                           // 2: 100, catches the rest
      {{"kieu_khop", "chinh_xac"}, {"gia_tri", "abc"}, {"uu_tien", "5"}},  // 3: text priority
      {{"kieu_khop", "regex"}, {"gia_tri", "^z"}, {"uu_tien", "soon"}},    // 4: unreadable, 100
      {{"kieu_khop", "chinh_xac"}, {"gia_tri", "zz"}, {"uu_tien", 99.9}},  // 5: 99
  };
  struct Ca {
    std::string noi_dung;
    int chi_so;
  };
  const std::vector<Ca> cac_ca{{"abc", 3}, {"ab", 0}, {"b", 2}, {"zz", 5}, {"z", 2}};
  const BoQuyTac bo(ds);
  for (int lan = 0; lan < 2; ++lan) {  // the second pass is answered from memory
    for (const auto& ca : cac_ca) {
      SCOPED_TRACE(ca.noi_dung);
      // Both answers point into ds, so addresses are compared, not copies.
      EXPECT_EQ(tim_quy_tac(ca.noi_dung, ds), &ds[ca.chi_so]);
      EXPECT_EQ(bo.tim(ca.noi_dung), &ds[ca.chi_so]);
    }
  }
  // An empty list finds nothing.
  EXPECT_EQ(tim_quy_tac("x", {}), nullptr);
  EXPECT_TRUE(BoQuyTac({}).rong());
  EXPECT_FALSE(bo.rong());
}

TEST(PhanTichQuyTac, PreparedListAgreesWithSingleMatches) {
  // The same pattern under two rules is compiled once; a bad pattern and an unknown kind never answer.
  const std::vector<Rule> ds{
      {{"kieu_khop", "regex"}, {"gia_tri", "("}, {"uu_tien", 1}},
      {{"kieu_khop", "khac"}, {"gia_tri", ""}, {"uu_tien", 1}},
      {{"kieu_khop", "regex"}, {"gia_tri", R"(^\d+$)"}, {"uu_tien", 40}, {"hanh_dong", "giu"}},
      {{"kieu_khop", "regex"}, {"gia_tri", R"(^\d+$)"}, {"uu_tien", 20}, {"hanh_dong", "xoa"}},
  };
  const BoQuyTac bo(ds);
  // The priority 20 rule comes before the priority 40 rule with the same pattern.
  EXPECT_EQ(bo.tim("12"), &ds[3]);
  // The padded text matches as well.
  EXPECT_EQ(bo.tim(" 12 "), &ds[3]);
  // A bad pattern and a kind "khac" never match, though both have priority 1.
  EXPECT_EQ(bo.tim("x"), nullptr);
  EXPECT_EQ(doc_uu_tien(ds[0]), 1);
  // A rule that is not a map gets the default priority 100.
  EXPECT_EQ(doc_uu_tien(Json::array()), 100);
}

TEST(PhanTichQuyTac, SuggestedPatternsMatchAsThePatternEngineDoes) {
  // Suggested patterns are tested without the engine; each must agree with an equivalent spelling
  // that the engine runs.
  const std::vector<std::pair<std::string, std::string>> cap{
      {R"(^\d+$)", R"(^(?:\d+)$)"},
      {R"(^\d{4,}$)", R"(^(?:\d{4,})$)"},
      {"^(signed|sign|scan|scanned|copy)$", "^(?:signed|sign|scan|scanned|copy)$"},
      {R"(.*(đơn\s*đk|đk|\bdk\b).*)", R"((?:đơn\s*đk|đk|\bdk\b))"},
      {"^đơn$", "^(?:đơn)$"},
  };
  const std::vector<std::string> van_ban{
      "7",       "015",    "2024",   "２０２４", "²",           "٣٤٥٦",  "12a",           "signed",
      "SCANNED", "ſigned", "signs",  "Copy",     "dk",          "so dk", "hdk",           "dk2",
      "ádk",     "a-dk",   "Đơn ĐK", "ĐơnĐK",    "Đơn\u00A0đk", "xđky",  "ĐƠN",           "Đơn xin",
      "đơn ",    "\xFF",   "dk\xFF", "",         "DK\nx",       "ǅk",    "\u0110\u01A0N",
  };
  for (const auto& [goi_y, tuong_duong] : cap) {
    const Rule nhanh{{"kieu_khop", "regex"}, {"gia_tri", goi_y}};
    const Rule cham{{"kieu_khop", "regex"}, {"gia_tri", tuong_duong}};
    const std::vector<Rule> ds{nhanh};
    const BoQuyTac bo(ds);
    for (const std::string& s : van_ban) {
      SCOPED_TRACE(goi_y + " on " + s);
      // The engine's answer on the equivalent spelling is the expected one. Both the single-rule
      // match and the prepared list must give it on every text. The texts include other-script
      // digits, a superscript, a long s, a titlecase letter, a no-break space, a newline and
      // invalid bytes.
      const bool mong_doi = khop_quy_tac(s, cham);
      EXPECT_EQ(khop_quy_tac(s, nhanh), mong_doi);
      EXPECT_EQ(bo.tim(s) != nullptr, mong_doi);
    }
  }
}

}  // namespace
}  // namespace dalvorine
