// Text ground rules: the white-space set, trimming, case mapping, the extension rule, loose values.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "logic/bieu_thuc.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {
namespace {

TEST(VanBan, TrimUsesTheProgramsWhiteSpaceSet) {
  struct Ca {
    std::string vao, ra;
  };
  // The set includes the ASCII separators 0x1C to 0x1F, no-break and ideographic spaces, and the
  // line and paragraph separators. Trimming strips both ends and stops at an invalid byte.
  const std::vector<Ca> cac_ca{
      {" a b ", "a b"},
      {"\t\n\v\f\ra\r", "a"},
      {"\x1C\x1D\x1E\x1F"
       "a",
       "a"},
      {"\u00A0a\u3000", "a"},        // no-break space, ideographic space
      {"\u0085a\u2028\u2029", "a"},  // next line, line and paragraph separators
      {"\u200Ba", "\u200Ba"},        // zero-width space is not white space
      {"", ""},
      {"   ", ""},
      {"\xFF a \xFE", "\xFF a \xFE"},  // invalid bytes are not white space and stay
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao);
    EXPECT_EQ(cat_khoang_trang(ca.vao), ca.ra);
  }
}

TEST(VanBan, CaseMappingIsFullUnicode) {
  EXPECT_EQ(chu_thuong("ĐƠN ĐK Báo CÁO"), "đơn đk báo cáo");
  EXPECT_EQ(chu_thuong("ABC.PDF"), "abc.pdf");
  EXPECT_EQ(chu_hoa("đơn xyz"), "ĐƠN XYZ");
  // Upper case can lengthen the text: "ß" becomes "SS".
  EXPECT_EQ(chu_hoa("straße"), "STRASSE");
}

// ICU's full lower case, the reference the quick path for Latin letters must match exactly.
std::string thuong_icu(std::string_view s) {
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  // The root locale applies no language-specific rules, such as the Turkish dotted I.
  u.toLower(icu::Locale::getRoot());
  std::string kq;
  u.toUTF8String(kq);
  return kq;
}

TEST(VanBan, LowerCaseAgreesWithIcuForEveryLetterAndInMixedTexts) {
  std::string moi_ky_tu;
  // Every code point below U+2000 except surrogates is checked alone and between other letters, so
  // lower-casing must give the same text whichever way it reaches a character.
  for (UChar32 c = 1; c < 0x2000; ++c) {
    if (U_IS_SURROGATE(c)) continue;
    moi_ky_tu.clear();
    icu::UnicodeString(c).toUTF8String(moi_ky_tu);
    ASSERT_EQ(chu_thuong(moi_ky_tu), thuong_icu(moi_ky_tu)) << "U+" << std::hex << c;
    ASSERT_EQ(chu_thuong("Ab" + moi_ky_tu + "Đ"), thuong_icu("Ab" + moi_ky_tu + "Đ"))
        << "U+" << std::hex << c;
  }
  // The mixed texts include invalid and truncated UTF-8, a combining accent, Greek sigma whose
  // lower case depends on position, titlecase digraphs and capital sharp s.
  for (const std::string vao : {"ĐƠN ĐK_12.PDF", "İSTANBUL.pdf", "ΟΔΟΣ_ΣΑ.pdf", "HỢP ĐỒNG-Số 5",
                                "A\xFF"
                                "B\xC3",
                                "Đ\xE1\xBB", "CAFE\xCC\x81", "Ǆ ǅ ǆ", "ẞ", "日本_ABC"}) {
    SCOPED_TRACE(vao);
    EXPECT_EQ(chu_thuong(vao), thuong_icu(vao));
  }
  std::string noi = "giữ ";
  // The lower case is appended and the existing prefix is left untouched.
  noi_chu_thuong(noi, "ĐƠN");
  EXPECT_EQ(noi, "giữ đơn");
}

TEST(VanBan, ExtensionRule) {
  struct Ca {
    std::string ten, stem, ext;
  };
  // The extension is the last dot and what follows it, but only with a non-empty stem before it
  // and something after it. A directory part is dropped from the stem.
  const std::vector<Ca> cac_ca{
      {"a.b.pdf", "a.b", ".pdf"}, {".pdf", ".pdf", ""},   {"a.", "a.", ""},
      {"x_1.PDF", "x_1", ".PDF"}, {"notes", "notes", ""}, {"dir/b.pdf", "b", ".pdf"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    const auto kq = tach_duoi(ca.ten);
    EXPECT_EQ(kq.stem, ca.stem);
    EXPECT_EQ(kq.ext, ca.ext);
  }
}

TEST(VanBan, LooseValues) {
  // Any non-empty string counts as true, "false" included; zero, an empty array and null do not.
  EXPECT_TRUE(gia_tri_dung(Json("false")));
  EXPECT_TRUE(gia_tri_dung(Json(2)));
  EXPECT_FALSE(gia_tri_dung(Json(0)));
  EXPECT_FALSE(gia_tri_dung(Json::array()));
  EXPECT_FALSE(gia_tri_dung(Json()));
  // Numbers are truncated toward zero and strings are trimmed. "1.5" and non-numbers give no
  // value, and a huge value is clamped to GIOI_HAN_SO_NGUYEN.
  EXPECT_EQ(doc_so_nguyen(Json(4.9)), 4);
  EXPECT_EQ(doc_so_nguyen(Json(-0.5)), 0);
  EXPECT_EQ(doc_so_nguyen(Json(" 12 ")), 12);
  EXPECT_EQ(doc_so_nguyen(Json("-7")), -7);
  EXPECT_EQ(doc_so_nguyen(Json(true)), 1);
  EXPECT_EQ(doc_so_nguyen(Json("1.5")), std::nullopt);
  EXPECT_EQ(doc_so_nguyen(Json("abc")), std::nullopt);
  EXPECT_EQ(doc_so_nguyen(Json()), std::nullopt);
  EXPECT_EQ(doc_so_nguyen(Json(1e300)), GIOI_HAN_SO_NGUYEN);
}

// The shared helpers that the template, the descriptions and the normalisers build on.
TEST(VanBan, ReplaceAllDigitsAndKeys) {
  struct Ca {
    std::string s, cu, moi, ra;
  };
  for (const Ca& ca : std::vector<Ca>{{"{stem}_{stem}", "{stem}", "…", "…_…"},
                                      {"aaa", "aa", "b", "ba"},  // left to right, no overlap
                                      {"ab", "a", "aa", "aab"},  // what was put in is not looked at
                                      {"abc", "", "x", "abc"},   // an empty pattern replaces nothing
                                      {"a\xFF"
                                       "b",
                                       "\xFF", "-", "a-b"}}) {  // bytes, not characters
    EXPECT_EQ(thay_tat_ca(ca.s, ca.cu, ca.moi), ca.ra) << ca.s << " / " << ca.cu;
  }

  const std::string chu_so = "7\u0667\u096Ax\xFF";  // ASCII 7, Arabic-Indic 7, Devanagari 4, x, a bad byte
  std::size_t i = 0;
  // Each call reads one digit of any script and moves i past its UTF-8 bytes: 1 + 2 + 3 = 6.
  EXPECT_EQ(doc_chu_so(chu_so, i), 7);
  EXPECT_EQ(doc_chu_so(chu_so, i), 7);
  EXPECT_EQ(doc_chu_so(chu_so, i), 4);
  EXPECT_EQ(i, 1u + 2u + 3u);
  EXPECT_EQ(doc_chu_so(chu_so, i), -1);
  EXPECT_EQ(i, 6u);  // left where it was
  // True only for a non-empty text made entirely of digits.
  EXPECT_TRUE(la_chu_so("\u0667\u0660"));
  EXPECT_FALSE(la_chu_so(""));

  const Json ban_ghi{{"co", 1}, {"rong", nullptr}};
  EXPECT_EQ(*tim_khoa(ban_ghi, "co"), 1);
  // A key that is present but null still gives a pointer; an absent key, or a value that is not an
  // object, gives nullptr.
  ASSERT_NE(tim_khoa(ban_ghi, "rong"), nullptr);  // present, holding null
  EXPECT_EQ(tim_khoa(ban_ghi, "khong"), nullptr);
  EXPECT_EQ(tim_khoa(Json::array({1}), "co"), nullptr);
  EXPECT_TRUE(lay_khoa(ban_ghi, "khong").is_null());
  EXPECT_TRUE(lay_khoa(Json("co"), "co").is_null());
}

TEST(VanBan, InvalidUtf8IsShownAsReplacementCharacter) {
  // Each bad byte shows as U+FFFD, both in the safe copy and in the JSON written out.
  EXPECT_FALSE(utf8_hop_le("a\xFF"));
  EXPECT_EQ(utf8_an_toan("a\xFF"
                         "b"),
            "a\uFFFDb");
  EXPECT_EQ(ghi_json(Json{{"cu", "a\xFF"}}), "{\"cu\":\"a\uFFFD\"}");
}

TEST(BieuThuc, CaseFoldingDigitsSpacesAndBoundaries) {
  struct Ca {
    std::string mau, van_ban;
    bool toan_bo, ky_vong;
  };
  // Matching folds case across Unicode. \d matches full-width digits but not superscripts, and \s
  // matches no-break and ideographic spaces but not zero-width space. \b marks word edges, \Q…\E
  // quotes literally, and the invalid "(" matches nothing.
  const std::vector<Ca> cac_ca{
      {"đơn", "ĐƠN", true, true},         {"\\d+", "２０２４", true, true},
      {"\\d+", "²", true, false},         {"đơn\\s*đk", "Đơn\u00A0ĐK", true, true},
      {"a\\sb", "a\u200Bb", true, false}, {"[\\s]", "\u3000", true, true},
      {"\\S+", "ab", true, true},         {"\\bdk\\b", "so dk", false, true},
      {"\\bdk\\b", "hdk", false, false},  {"\\Q\\s\\E", "\\s", true, true},
      {"(", "(", false, false},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.mau + " / " + ca.van_ban);
    BieuThuc bt(ca.mau);
    EXPECT_EQ(ca.toan_bo ? bt.khop_toan_bo(ca.van_ban) : bt.tim_thay(ca.van_ban), ca.ky_vong);
  }
}

TEST(BieuThuc, PathologicalPatternGivesUpInsteadOfHanging) {
  BieuThuc bt("(a+)+$");
  const std::string dai(40, 'a');
  // Nested quantifiers on 40 a's with a failing end make backtracking explode; each of the ten
  // searches must give up and report no match.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(bt.tim_thay(dai + "!"));
}

}  // namespace
}  // namespace dalvorine
