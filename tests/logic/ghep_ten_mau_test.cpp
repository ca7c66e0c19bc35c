// The name template at work: from a configuration to the new stem on a fixed date, token expansion
// (dates, padded and bounded sequence numbers), the shielded stem and the separator clean-up.
#include <gtest/gtest.h>

#include "logic/ghep_ten.hpp"

namespace dalvorine {
namespace {

const NgayThang NGAY_CO_DINH{2026, 3, 5};

TEST(MauTen, FromConfigurationToNewStem) {
  struct Ca {
    std::string cau_hinh;  // JSON, as the page sends it
    std::string mau;
    std::int64_t bat_dau;
    std::string stem;
    std::vector<std::int64_t> chi_so;  // several where any index gives the same stem
    std::string ra;
  };
  const std::string bon_phan =
      R"({"ngay":{"bat":true,"dinh_dang":"dd-mm-yyyy"},"stt":{"bat":true,"do_dai":3,"bat_dau":5},"phan_cach":"-"})";
  const std::vector<Ca> cac_ca{
      {"{}", "{stem}_QĐ_v1", 1, "BaoCao", {0, 7}, "BaoCao_QĐ_v1"},
      {"{}", "{stem}_QĐ_v1", 1, "", {0, 7}, "QĐ_v1"},
      {"{}", "{stem}_QĐ_v1", 1, "Bao__Cao_", {0, 7}, "Bao_Cao_QĐ_v1"},
      {bon_phan, "{stem}-QĐ_v1-{date:dd-mm-yyyy}-{stt:3}", 5, "HopDong", {2}, "HopDong-QĐ_v1-05-03-2026-007"},
      {bon_phan, "{stem}-QĐ_v1-{date:dd-mm-yyyy}-{stt:3}", 5, "", {0}, "QĐ_v1-05-03-2026-005"},
      {R"({"chu":{"bat":false},"stt":{"bat":true,"do_dai":2},"thu_tu":["stt","ten"],"phan_cach":""})",
       "{stt:2}{stem}",
       1,
       "A",
       {0},
       "01A"},
      {R"({"ten":{"bat":false}})", "QĐ_v1", 1, "BaoCao", {0, 7}, "QĐ_v1"},
      {R"({"chu":{"bat":false}})", "{stem}", 1, "_Nhap_", {0, 7}, "Nhap"},
      {R"({"chu":{"bat":false}})", "{stem}", 1, "-Nhap-", {0, 7}, "-Nhap-"},
      {R"({"chu":{"gia_tri":"-x"},"thu_tu":["chu","ten"]})", "-x_{stem}", 1, "A", {0, 7}, "x_A"},
      {R"({"phan_cach":"--"})", "{stem}--QĐ_v1", 1, "-A-", {0, 7}, "A---QĐ_v1"},
      {R"({"chu":{"bat":false},"stt":{"bat":true,"do_dai":2,"bat_dau":98}})",
       "{stem}_{stt:2}",
       98,
       "A",
       {3},
       "A_101"},
      // The stem is never expanded, and its blanks are collapsed like any doubled separator.
      {"{}", "{stem}_QĐ_v1", 1, "a{stt:3}{date:yyyy}", {0}, "a{stt:3}{date:yyyy}_QĐ_v1"},
      {R"({"phan_cach":" ","chu":{"bat":false}})", "{stem}", 1, "Bao  Cao", {0}, "Bao Cao"},
      {"{}", "{stem}_QĐ_v1", 1, "BaoCao_", {0}, "BaoCao_QĐ_v1"},
      // A token typed into the fixed text is expanded even with the sequence part off.
      {R"({"chu":{"gia_tri":"v{stt:3}"}})", "{stem}_v{stt:3}", 1, "A", {4}, "A_v005"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.cau_hinh + " / " + ca.stem);
    const Json cau_hinh = Json::parse(ca.cau_hinh);
    const MauTen mau = tao_mau_tu_cau_hinh(cau_hinh);
    EXPECT_EQ(mau.mau, ca.mau);
    EXPECT_EQ(mau.stt_bat_dau, ca.bat_dau);
    const std::string phan_cach = chuan_hoa_hau_to_cau_hinh(cau_hinh).phan_cach;
    for (const auto chi_so : ca.chi_so) {
      EXPECT_EQ(ghep_ten_theo_mau(ca.stem, mau.mau, chi_so, mau.stt_bat_dau, phan_cach, NGAY_CO_DINH), ca.ra);
    }
  }
}

TEST(MauTen, BlankTemplateLeavesStemUntouched) {
  for (const std::string mau : {"", "  \t", "\u3000"}) {
    SCOPED_TRACE(mau);
    EXPECT_EQ(ghep_ten_theo_mau("__a__b--", mau, 0, 1, "_", NGAY_CO_DINH), "__a__b--");
    EXPECT_EQ(xu_ly_mau_hau_to(mau, 0, 1, NGAY_CO_DINH), "");
    EXPECT_EQ(mo_ta_hau_to_mau(mau, 1, NGAY_CO_DINH), "");
  }
}

TEST(MauTen, DateTokens) {
  struct Ca {
    std::string mau, ra;
  };
  const std::vector<Ca> cac_ca{
      {"{date:dd-mm-yyyy}|{date:dd/mm/yyyy}|{date:ddmmyyyy}|{date:yyyymmdd}",
       "05-03-2026|05/03/2026|05032026|20260305"},
      {"{date:yyyy-mm-dd}|{date:dd-mm-yy}|{date:yyyy}|{date:mmyyyy}", "2026-03-05|05-03-26|2026|032026"},
      {"{date:YYYY}{date:hh}{date: yyyy}{date:yyyy", "{date:YYYY}{date:hh}{date: yyyy}{date:yyyy"},
      {"{date:yyyy}{date:yyyy}", "20262026"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.mau);
    EXPECT_EQ(xu_ly_mau_hau_to(ca.mau, 0, 1, NGAY_CO_DINH), ca.ra);
  }
}

TEST(MauTen, SequenceTokens) {
  struct Ca {
    std::string mau;
    std::int64_t chi_so, bat_dau;
    std::string ra;
  };
  const std::vector<Ca> cac_ca{
      {"{stt:4}", 1, 9999, "10000"},  // grows past its width, never cut
      {"{stt:3}", 0, 0, "000"},
      {"{stt:3}", 1, 0, "001"},
      {"{stt:3}", 2, 0, "002"},
      {"{stt:02}", 0, 7, "07"},
      {"{stt:0}{stt:1}", 0, 7, "77"},
      {"{stt:}{stt:x}{ stt:2}{STT:2}{stt:2 }", 0, 7, "{stt:}{stt:x}{ stt:2}{STT:2}{stt:2 }"},
      {"{stt:{stt:2}}", 0, 7, "{stt:07}"},
      {"{stt:\uFF12}", 0, 7, "07"},  // a full-width digit is a decimal digit too
      {"x{stt:3}", -5, 0, "x-005"},  // a negative number keeps its sign in front of the zeros
      {"{stt:2}", 1, GIOI_HAN_SO_NGUYEN, "1000000000000000000"},  // saturates instead of overflowing
      {"  --{stt:2}-x  ", 0, 1, "01-x"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.mau);
    EXPECT_EQ(xu_ly_mau_hau_to(ca.mau, ca.chi_so, ca.bat_dau, NGAY_CO_DINH), ca.ra);
  }
}

TEST(MauTen, HandWrittenWidthIsBounded) {
  const std::string tran = xu_ly_mau_hau_to("{stt:99999999999999999999999}", 0, 1, NGAY_CO_DINH);
  EXPECT_EQ(tran, std::string(DO_DAI_STT_TOI_DA - 1, '0') + "1");
  EXPECT_EQ(xu_ly_mau_hau_to("{stt:300}", 0, 1, NGAY_CO_DINH).size(), std::size_t(DO_DAI_STT_TOI_DA));
  EXPECT_EQ(xu_ly_mau_hau_to("{stt:255}", 0, 1, NGAY_CO_DINH).size(), std::size_t(DO_DAI_STT_TOI_DA));
  EXPECT_EQ(xu_ly_mau_hau_to("{stt:254}", 0, 1, NGAY_CO_DINH).size(), std::size_t(254));
}

TEST(MauTen, SequenceTokenTest) {
  struct Ca {
    std::string mau;
    bool co;
  };
  const std::vector<Ca> cac_ca{
      {"{stem}_{stt:4}", true}, {"x{stt:0}", true},       {"{stt:}", false}, {"{stt:4 }", false},
      {"{STT:4}", false},       {"{stt:a}{stt:2}", true}, {"", false},       {"{stt:\u0663}", true},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.mau);
    EXPECT_EQ(co_stt_trong_mau(ca.mau), ca.co);
  }
}

TEST(MauTen, DisplayFormKeepsStemAndSkipsCleanUp) {
  EXPECT_EQ(mo_ta_hau_to_mau("{stem}_QĐ_v1_{date:yyyymmdd}_{stt:4}", 1, NGAY_CO_DINH),
            "{stem}_QĐ_v1_20260305_0001");
  EXPECT_EQ(mo_ta_hau_to_mau("…__{stt:2}__", 41, NGAY_CO_DINH), "…__41__");
}

TEST(MauTen, CleanUp) {
  struct Ca {
    std::string text, phan_cach, ra;
  };
  const std::vector<Ca> cac_ca{
      {"A____B", "_", "A_B"},
      {"__A_B__", "_", "A_B"},
      {"ba-x-ab", "ab", "-x-"},
      {"abababXab", "ab", "X"},
      {"--A----B--", "--", "A--B"},
      {"A---B", "--", "A---B"},  // three dashes are no doubled two-dash separator
      {"-_A_-", "-_", "A"},
      {"  A__B  ", "", "A__B"},  // no separator: only the blanks go
      {"\u00A0A B\u3000", " ", "\u00A0A B\u3000"},
      {"đđAđ", "đ", "A"},
      {"____", "_", ""},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.text + " / " + ca.phan_cach);
    EXPECT_EQ(lam_sach_mau_ghep(ca.text, ca.phan_cach), ca.ra);
  }
}

TEST(MauTen, StemBytesSurviveUntouched) {
  // File names are raw bytes; the stem must come out with the same bytes, and a separator given with
  // more than two characters is cut to two first.
  const std::string stem =
      "a\xFF"
      "b";
  EXPECT_EQ(ghep_ten_theo_mau(stem, "{stem}_x", 0, 1, "_", NGAY_CO_DINH), stem + "_x");
  EXPECT_EQ(ghep_ten_theo_mau("A", "{stem}abc{stt:1}", 0, 1, "abc", NGAY_CO_DINH), "Aabc1");
  EXPECT_EQ(ghep_ten_theo_mau("A", "{stem}_{stem}", 0, 1, "_", NGAY_CO_DINH), "A_A");
}

}  // namespace
}  // namespace dalvorine
