// Clusters, kinds, fingerprints and representatives: the cut that every later stage relies on.
#include <gtest/gtest.h>

#include "logic/phan_tich.hpp"

namespace dalvorine {
namespace {

// Clusters written as "text<delimiter>" joined by spaces, e.g. "HD_ 2024_ 015- signed".
std::string viet_cum(const std::vector<Cluster>& cum) {
  std::string kq;
  for (std::size_t i = 0; i < cum.size(); ++i) {
    // Every call also checks that positions run 0, 1, 2… in list order with no gap.
    EXPECT_EQ(cum[i].vi_tri, static_cast<int>(i));
    // Clusters are joined by a blank with none before the first, so an empty list gives "".
    if (i) kq += ' ';
    // The delimiter follows its own text, so the last cluster, whose delimiter is empty, shows as
    // bare text.
    kq += cum[i].noi_dung + cum[i].phan_cach_sau;
  }
  return kq;
}

// The cases show the cut: blanks inside a cluster stay ("Đơn ĐK" is one cluster), white space
// around a cluster is trimmed, leading delimiters are dropped ("_abc" gives "abc"), and a
// delimiter left at the end stays on the last cluster ("abc_"). Of a run of delimiters only the
// first is recorded, so "a._-b" gives "a. b". A stem made only of blanks or delimiters gives no
// clusters.
TEST(PhanTichCum, CutsStemsAtDelimiters) {
  struct Ca {
    std::string stem, cum;
  };
  const std::vector<Ca> cac_ca{
      {"HD_2024_015-signed", "HD_ 2024_ 015- signed"},
      {"_abc", "abc"},
      {"abc_", "abc_"},
      {"a__b", "a_ b"},
      {"a._-b", "a. b"},
      {"a _ b", "a_ b"},
      {"a_ _b", "a_ b"},
      {"a b", "a b"},
      {"Đơn ĐK.2024", "Đơn ĐK. 2024"},
      {"", ""},
      {" ", ""},
      {"._-", ""},
      {"\t x \u3000-y", "x- y"},    // any white space around a cluster goes, not only blanks
      {"\xFF_\xC3", "\xFF_ \xC3"},  // bytes that are not UTF-8 are kept as they are
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.stem);
    EXPECT_EQ(viet_cum(tach_stem(ca.stem)), ca.cum);
  }
}

// A cluster is NUM only when, after trimming, every character is a decimal digit of any script
// ("２０２４", "٣٤"), so "²" and "12a" are TXT. SIG takes whole words of a fixed set in any case, so
// "signs" and "copy2" are TXT. DK is chosen before DON, so "Đơn ĐK" is DK. DK also takes "đk"
// anywhere ("xđky"), or "dk" standing alone ("a,dk", "dk\xFF"), but not "dk" inside a word ("hdk",
// "ádk").
TEST(PhanTichCum, KindsInTheirOrder) {
  struct Ca {
    std::string noi_dung, loai;
  };
  const std::vector<Ca> cac_ca{
      {"007", "NUM"},   {"12a", "TXT"},      {"２０２４", "NUM"}, {"٣٤", "NUM"},   {"²", "TXT"},
      {" 15 ", "NUM"},  {"Scanned", "SIG"},  {"SIGN", "SIG"},     {"copy", "SIG"}, {"signs", "TXT"},
      {"copy2", "TXT"}, {"Đơn", "DON"},      {"ĐƠN", "DON"},      {"đơn", "DON"},  {"Đơn ĐK", "DK"},
      {"ĐơnĐK", "DK"},  {"Đơn  \tđk", "DK"}, {"Số đk", "DK"},     {"xđky", "DK"},  {"so dk", "DK"},
      {"DK", "DK"},     {"Dk", "DK"},        {"a,dk", "DK"},      {"hdk", "TXT"},  {"dk2", "TXT"},
      {"ádk", "TXT"},   {"dkđ", "TXT"},      {"Đơn xin", "TXT"},  {"", "TXT"},     {"\xFF\xFE", "TXT"},
      {"dk\xFF", "DK"}, {"scan\xFF", "TXT"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.noi_dung);
    EXPECT_EQ(loai_cum(ca.noi_dung), ca.loai);
  }
}

// The fingerprint gives each cluster's kind and delimiter, with "∅" for an empty delimiter, joined
// by "|". The display drops "∅" and joins with " · ". A stem without clusters gives "" for both.
TEST(PhanTichCum, FingerprintAndDisplay) {
  struct Ca {
    std::string stem, dau_an, mo_ta;
  };
  const std::vector<Ca> cac_ca{
      {"HD_2024_015-signed", "TXT_|NUM_|NUM-|SIG∅", "TXT_ · NUM_ · NUM- · SIG"},
      {"abc_", "TXT_", "TXT_"},
      {"_abc", "TXT∅", "TXT"},
      {"Đơn ĐK_12", "DK_|NUM∅", "DK_ · NUM"},
      {"", "", ""},
      {"._-", "", ""},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.stem);
    EXPECT_EQ(dau_an_cau_truc(ca.stem), ca.dau_an);
    EXPECT_EQ(mo_ta_cau_truc(ca.stem), ca.mo_ta);
  }
}

// The extension is cut at the last dot, so "a.b.pdf" has stem "a.b", which is then cut into "a"
// with "." and "b".
TEST(PhanTichCum, SampleAnalysisAsJson) {
  EXPECT_EQ(
      ghi_json(Json(phan_tich_file_mau("a.b.pdf"))),
      R"({"ten_day_du":"a.b.pdf","stem":"a.b","ext":".pdf","cum":[)"
      R"({"vi_tri":0,"noi_dung":"a","phan_cach_sau":"."},{"vi_tri":1,"noi_dung":"b","phan_cach_sau":""}]})");
  const SampleInfo hoa = phan_tich_file_mau("x_1.PDF");
  EXPECT_EQ(hoa.stem, "x_1");
  // The extension keeps its case.
  EXPECT_EQ(hoa.ext, ".PDF");
  // An empty optional is written as an empty object.
  EXPECT_EQ(ghi_json(Json(std::optional<SampleInfo>())), "{}");
}

// The first file of each fingerprint is kept, in input order, and every later file with that
// fingerprint is skipped. In the worked example "HD_2023_007-signed.pdf" shares
// TXT_|NUM_|NUM-|SIG∅ with the first name. "HD_2022_1.docx" ends in NUM∅ instead, so it is kept.
// "---" and "_" both have the empty fingerprint. "Bản_2" and "bản_5" are both TXT_|NUM∅, while
// "Đơn_1" and "ĐƠN_6" are both DON_|NUM∅.
TEST(PhanTichCum, OneRepresentativePerStructure) {
  struct Ca {
    std::string ten;
    std::vector<std::string> vao, dai_dien, bo_qua;
  };
  const std::vector<Ca> cac_ca{
      {"worked example",
       {"HD_2024_015-signed.pdf", "HD_2023_007-signed.pdf", "Đơn ĐK_12.pdf", "HD_2022_1.docx"},
       {"HD_2024_015-signed.pdf", "Đơn ĐK_12.pdf", "HD_2022_1.docx"},
       {"HD_2023_007-signed.pdf"}},
      {"extension plays no part", {"x_1.pdf", "y_2.docx"}, {"x_1.pdf"}, {"y_2.docx"}},
      {"same name twice", {"a.pdf", "a.pdf"}, {"a.pdf"}, {"a.pdf"}},
      {"stems without clusters share a structure",
       {"---.pdf", "_.pdf", "b.pdf"},
       {"---.pdf", "b.pdf"},
       {"_.pdf"}},
      {"words beyond ASCII keep their own kind when they come back",
       {"Đơn_1.pdf", "Bản_2.pdf", "Đơn_3.pdf", "Bản ĐK_4.pdf", "bản_5.pdf", "ĐƠN_6.pdf"},
       {"Đơn_1.pdf", "Bản_2.pdf", "Bản ĐK_4.pdf"},
       {"Đơn_3.pdf", "bản_5.pdf", "ĐƠN_6.pdf"}},
      {"empty input", {}, {}, {}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    const DaiDienVaBoQua kq = loc_file_mau_dai_dien(ca.vao);
    EXPECT_EQ(kq.dai_dien, ca.dai_dien);
    EXPECT_EQ(kq.bo_qua, ca.bo_qua);
  }
}

}  // namespace
}  // namespace dalvorine
