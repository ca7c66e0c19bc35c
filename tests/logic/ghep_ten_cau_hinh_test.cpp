// The suffix configuration: loose page values become a complete record with its invariants, its JSON
// form keeps the documented key order, and the template built from it is exactly what the page shows.
#include <gtest/gtest.h>

#include "logic/ghep_ten.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;

// The default record serialises with its keys in the order ten, chu, ngay, stt, phan_cach, thu_tu.
// Only the name and fixed-text parts are on, so its template is just the stem, the separator and
// the fixed text, with no date or sequence token.
TEST(HauToCauHinh, DefaultRecordAndItsJsonForm) {
  EXPECT_EQ(ghi_json(Json(hau_to_cau_hinh_mac_dinh())),
            R"({"ten":{"bat":true},"chu":{"bat":true,"gia_tri":"QĐ_v1"},)"
            R"("ngay":{"bat":false,"dinh_dang":"yyyymmdd"},"stt":{"bat":false,"do_dai":4,"bat_dau":1},)"
            R"("phan_cach":"_","thu_tu":["ten","chu","ngay","stt"]})");
  const MauTen mau = tao_mau_tu_cau_hinh(hau_to_cau_hinh_mac_dinh());
  EXPECT_EQ(mau.mau, "{stem}_QĐ_v1");
  EXPECT_EQ(mau.stt_bat_dau, 1);
  // With no date or sequence token in the template, the display form returns the template
  // unchanged, whatever the first number and date.
  EXPECT_EQ(mo_ta_hau_to_mau(mau.mau, 1, NgayThang{2026, 3, 5}), "{stem}_QĐ_v1");
}

TEST(HauToCauHinh, NonMapInputsReadAsDefaults) {
  const Json mac_dinh = Json(hau_to_cau_hinh_mac_dinh());
  // None of these is a configuration map, not even the empty map or the array, so each must read
  // as the default record.
  for (const auto& vao :
       {Json(), Json(false), Json(0), Json(""), Json::object(), Json::array({1}), Json("x")}) {
    SCOPED_TRACE(vao.dump());
    EXPECT_EQ(Json(chuan_hoa_hau_to_cau_hinh(vao)), mac_dinh);
    // The same value as one part, or as the order, leaves that part at its defaults too.
    EXPECT_EQ(Json(chuan_hoa_hau_to_cau_hinh(Json{{"ten", vao}, {"chu", vao}, {"ngay", vao}, {"stt", vao}})),
              mac_dinh);
    // As an order, none of these names a part; the array [1] holds only a number, so the default
    // order comes back.
    EXPECT_EQ(chuan_hoa_thu_tu_hau_to(vao), (DanhSach{"ten", "chu", "ngay", "stt"}));
  }
}

TEST(HauToCauHinh, WidthAndFirstNumberAreReadLooselyAndBounded) {
  struct Ca {
    Json vao;
    int do_dai;
    std::int64_t bat_dau;
  };
  // Each case feeds one value as both width and first number. The width ends in 1 to 8, the first
  // number at 0 or more. Text is trimmed and read as a whole number: " 3 " gives 3, while "1.5"
  // and "abc" give the defaults 4 and 1. A fraction is cut (2.7 gives 2), true counts as 1, and
  // 1e300 stops at GIOI_HAN_SO_NGUYEN.
  const std::vector<Ca> cac_ca{
      {0, 1, 0},
      {-3, 1, 0},
      {9, 8, 9},
      {100, 8, 100},
      {"5", 5, 5},
      {2.7, 2, 2},
      {"abc", 4, 1},
      {Json(), 4, 1},
      {-7, 1, 0},
      {"12", 8, 12},
      {"1.5", 4, 1},
      {1000000, 8, 1000000},
      {true, 1, 1},
      {" 3 ", 3, 3},
      {Json::array(), 4, 1},
      {1e300, 8, GIOI_HAN_SO_NGUYEN},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao.dump());
    const SuffixConfig c =
        chuan_hoa_hau_to_cau_hinh(Json{{"stt", {{"do_dai", ca.vao}, {"bat_dau", ca.vao}}}});
    EXPECT_EQ(c.stt_do_dai, ca.do_dai);
    EXPECT_EQ(c.stt_bat_dau, ca.bat_dau);
  }
}

TEST(HauToCauHinh, FlagsFixedTextAndDateKey) {
  struct Ca {
    std::string ten;
    Json vao;
    bool chu_bat, ngay_bat;
    std::string gia_tri, dinh_dang;
  };
  // Any non-empty text, even "false", or a non-zero number switches a part on; null, zero and
  // empty text switch it off, and an absent flag keeps the default. Fixed text is trimmed at its
  // ends but keeps an inner no-break space, a number becomes its text and null empty text, and a
  // date format that is not a known lower-case key falls back to yyyymmdd.
  const std::vector<Ca> cac_ca{
      {"text false is on",
       {{"chu", {{"bat", "false"}}}, {"ngay", {{"bat", "false"}}}},
       true,
       true,
       "QĐ_v1",
       "yyyymmdd"},
      {"null, zero, empty are off",
       {{"chu", {{"bat", nullptr}, {"gia_tri", 0}}}, {"ngay", {{"bat", ""}}}},
       false,
       false,
       "",
       "yyyymmdd"},
      {"number on, blanks trimmed",
       {{"chu", {{"bat", 2}, {"gia_tri", "  Bản\u00A0sao \t"}}},
        {"ngay", {{"bat", 1}, {"dinh_dang", "dd-mm-yy"}}}},
       true,
       true,
       "Bản\u00A0sao",
       "dd-mm-yy"},
      {"text form of a number, key case counts",
       {{"chu", {{"gia_tri", 12}}}, {"ngay", {{"dinh_dang", "YYYYMMDD"}}}},
       true,
       false,
       "12",
       "yyyymmdd"},
      {"null fixed text, unknown key",
       {{"chu", {{"gia_tri", nullptr}}}, {"ngay", {{"dinh_dang", "hh"}}}},
       true,
       false,
       "",
       "yyyymmdd"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    const SuffixConfig c = chuan_hoa_hau_to_cau_hinh(ca.vao);
    EXPECT_EQ(c.chu_bat, ca.chu_bat);
    EXPECT_EQ(c.ngay_bat, ca.ngay_bat);
    EXPECT_EQ(c.chu_gia_tri, ca.gia_tri);
    EXPECT_EQ(c.ngay_dinh_dang, ca.dinh_dang);
  }
}

TEST(HauToCauHinh, Separator) {
  struct Ca {
    Json vao;
    std::string ra;
  };
  // The separator keeps at most two characters, counted as characters, not bytes, so "đơn" gives
  // "đơ". Numbers and true are first written as JSON text, so 1.5 gives "1." and true gives "tr".
  // Null gives "_", and blanks or empty text stay as given.
  const std::vector<Ca> cac_ca{
      {Json(), "_"}, {"-", "-"},    {"", ""},   {" ", " "},  {"--", "--"},
      {"abc", "ab"}, {"đơn", "đơ"}, {12, "12"}, {1.5, "1."}, {true, "tr"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao.dump());
    EXPECT_EQ(chuan_hoa_phan_cach(ca.vao), ca.ra);
  }
  // Inside a configuration an absent separator is the default, a present null too.
  EXPECT_EQ(chuan_hoa_hau_to_cau_hinh(Json{{"phan_cach", nullptr}}).phan_cach, "_");
  EXPECT_EQ(chuan_hoa_hau_to_cau_hinh(Json{{"phan_cach", ""}}).phan_cach, "");
}

TEST(HauToCauHinh, Order) {
  struct Ca {
    Json vao;
    DanhSach ra;
  };
  // Listed known names keep their order, repeats included; unknown names, wrong case and numbers
  // are dropped. Parts left out are added, and in these cases ten lands in front and the rest
  // follow at the end in default order.
  const std::vector<Ca> cac_ca{
      {Json::array(), {"ten", "chu", "ngay", "stt"}},
      {{"stt", "chu"}, {"ten", "stt", "chu", "ngay"}},
      {{"chu", "ten"}, {"chu", "ten", "ngay", "stt"}},
      {{"chu", "chu", "x"}, {"ten", "chu", "chu", "ngay", "stt"}},
      {{"x", "TEN", 3}, {"ten", "chu", "ngay", "stt"}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao.dump());
    EXPECT_EQ(chuan_hoa_thu_tu_hau_to(ca.vao), ca.ra);
  }
}

TEST(HauToCauHinh, TemplatePieces) {
  struct Ca {
    std::string ten;
    Json vao;
    std::string mau;
    std::int64_t bat_dau;
  };
  // The first number comes back even with the sequence part off. A blank fixed text adds neither
  // piece nor separator, and with every part off the template is empty.
  const std::vector<Ca> cac_ca{
      {"every part off", {{"ten", {{"bat", false}}}, {"chu", {{"bat", false}}}}, "", 1},
      {"empty fixed text gives no piece and no separator", {{"chu", {{"gia_tri", "  "}}}}, "{stem}", 1},
      {"a part named twice appears twice", {{"thu_tu", {"chu", "ten", "chu"}}}, "QĐ_v1_{stem}_QĐ_v1", 1},
      {"first number returned with the sequence part off", {{"stt", {{"bat_dau", 7}}}}, "{stem}_QĐ_v1", 7},
      {"all on",
       {{"ngay", {{"bat", true}}}, {"stt", {{"bat", true}, {"do_dai", 3}}}, {"phan_cach", "."}},
       "{stem}.QĐ_v1.{date:yyyymmdd}.{stt:3}",
       1},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    const MauTen mau = tao_mau_tu_cau_hinh(ca.vao);
    EXPECT_EQ(mau.mau, ca.mau);
    EXPECT_EQ(mau.stt_bat_dau, ca.bat_dau);
  }
}

TEST(HauToCauHinh, RecordFilledInByHandIsNormalisedBeforeBuilding) {
  SuffixConfig c;
  c.chu_gia_tri = "  x  ";
  c.stt_bat = true;
  c.stt_do_dai = 40;
  c.stt_bat_dau = -5;
  c.phan_cach = "abc";
  c.thu_tu = {"stt"};
  // The record is normalised before building: the text is trimmed to "x", width 40 is held to 8,
  // -5 is raised to 0 and the separator is cut to "ab". The order stt gets ten before it and chu,
  // ngay after, and ngay is off.
  const MauTen mau = tao_mau_tu_cau_hinh(c);
  EXPECT_EQ(mau.mau, "{stem}ab{stt:8}abx");
  EXPECT_EQ(mau.stt_bat_dau, 0);
  // Normalising a normalised record changes nothing.
  const SuffixConfig mot_lan = chuan_hoa_hau_to_cau_hinh(Json(c));
  // Normalising an already normalised record, through a JSON round trip, must change nothing.
  EXPECT_EQ(Json(chuan_hoa_hau_to_cau_hinh(Json(mot_lan))), Json(mot_lan));
}

}  // namespace
}  // namespace dalvorine
