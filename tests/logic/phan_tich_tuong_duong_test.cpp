// Vietnamese that looks the same is the same word: precomposed and decomposed letters, and the two tone
// placements over "oa", "oe", "uy", meet the same kinds, fingerprints, rules and counts, while every text
// stays as written.
#include <gtest/gtest.h>

#include <map>

#include "logic/phan_tich.hpp"
#include "logic/thu_muc.hpp"
#include "tests/ho_tro/tach_dau.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using test::tach_dau;

Rule quy_tac(std::string kieu, std::string gia_tri) {
  return Json{{"kieu_khop", std::move(kieu)}, {"gia_tri", std::move(gia_tri)}, {"hanh_dong", "giu"}};
}

TEST(TuongDuong, SpellingsThatLookTheSameShareOneKey) {
  struct Ca {
    std::string a, b;
    bool bang;
  };
  const std::vector<Ca> cac_ca{
      {"đơn", tach_dau("đơn"), true},
      {"Quyết định", tach_dau("Quyết định"), true},
      {"hòa", "hoà", true},  // the two placements, precomposed
      {"hòa", tach_dau("hoà"), true},
      {tach_dau("hòa"), tach_dau("hoà"), true},
      {"khỏe", "khoẻ", true},
      {"thủy", "thuỷ", true},
      {"HÒA", "HOÀ", true},
      {"Hòa Bình", "Hoà Bình", true},  // the pair ends its syllable before a space
      {"hòa2", "hoà2", true},
      {"xòe", "xoè", true},
      {"hòa", "Hòa", false},    // letter case counts
      {"hoàn", "hòan", false},  // a final consonant: one placement only, the other is a misspelling
      {"khoái", "khóai", false},
      {"quý", "qúy", false},  // "qu" + "y": the mark is on "y" in both conventions
      {"đơn", "don", false},
      {"Đơn", "đơn", false},
      {"hôa", "hoâ", false},                            // only a lone tone mark moves
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD", false},  // broken bytes are not read as U+FFFD
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.a + " / " + ca.b);
    EXPECT_EQ(khoa_tuong_duong(ca.a) == khoa_tuong_duong(ca.b), ca.bang);
  }
  // The key is precomposed with the mark on the second vowel; ASCII is its own key.
  EXPECT_EQ(khoa_tuong_duong(tach_dau("Hòa thủy")), "Hoà thuỷ");
  EXPECT_EQ(khoa_tuong_duong("HD_2024"), "HD_2024");
}

TEST(TuongDuong, KindsAndFingerprintsFollowTheKey) {
  struct Ca {
    std::string noi_dung, loai;
  };
  const std::vector<Ca> cac_ca{
      {"đơn", "DON"},  {"ĐƠN", "DON"},     {"Đơn ĐK", "DK"}, {"ĐơnĐK", "DK"},
      {"Số đk", "DK"}, {"Đơn xin", "TXT"}, {"hòa", "TXT"},
  };
  for (const auto& ca : cac_ca) {
    for (const std::string& cach_viet : {ca.noi_dung, tach_dau(ca.noi_dung)}) {
      SCOPED_TRACE(cach_viet);
      EXPECT_EQ(loai_cum(cach_viet), ca.loai);
    }
  }
  EXPECT_EQ(dau_an_cau_truc(tach_dau("Đơn_12-Hòa")), "DON_|NUM-|TXT∅");
  const auto loc = loc_file_mau_dai_dien({"Đơn_12.pdf", tach_dau("Đơn_13.pdf"), tach_dau("ĐƠN_7.pdf")});
  EXPECT_EQ(loc.dai_dien, std::vector<std::string>{"Đơn_12.pdf"});
  EXPECT_EQ(loc.bo_qua.size(), 2u);
}

TEST(TuongDuong, ExactAndPatternRulesMeetEverySpelling) {
  struct Ca {
    Rule quy_tac;
    std::string noi_dung;
    bool khop;
  };
  const std::vector<Ca> cac_ca{
      {quy_tac("chinh_xac", "Hòa"), "Hoà", true},
      {quy_tac("chinh_xac", "Hòa"), tach_dau("Hòa"), true},
      {quy_tac("chinh_xac", tach_dau("Hoà")), "Hòa", true},
      {quy_tac("chinh_xac", " Thủy "), "Thuỷ", true},
      {quy_tac("chinh_xac", "Hòa"), "hoà", false},  // exact rules keep letter case
      {quy_tac("regex", "^hòa$"), "HOÀ", true},     // subject and pattern both read by their keys
      {quy_tac("regex", "^hòa$"), tach_dau("HOÀ"), true},
      {quy_tac("regex", tach_dau("khoẻ")), "sức khỏe", true},
      {quy_tac("regex", "^đơn$"), tach_dau("ĐƠN"), true},  // the derived patterns too
      {quy_tac("regex", R"(.*(đơn\s*đk|đk|\bdk\b).*)"), tach_dau("Đơn ĐK"), true},
      {quy_tac("regex", "^hòa$"), "hoàn", false},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.quy_tac.dump() + " ~ " + ca.noi_dung);
    EXPECT_EQ(khop_quy_tac(ca.noi_dung, ca.quy_tac), ca.khop);
    const std::vector<Rule> danh_sach{ca.quy_tac};
    EXPECT_EQ(tim_quy_tac(ca.noi_dung, danh_sach) != nullptr, ca.khop);
    // A prepared list answers the same, also when it met the other spelling first.
    const BoQuyTac bo(danh_sach);
    bo.tim(tach_dau(ca.noi_dung));
    EXPECT_EQ(bo.tim(ca.noi_dung) != nullptr, ca.khop);
  }
}

TEST(TuongDuong, DerivationMakesOneRulePerWordAndCountsEverySpelling) {
  // Three structures, so that all three names are representatives.
  const std::vector<std::string> ten{"Hòa_01.pdf", "x_" + tach_dau("Hòa") + ".pdf", "Hoà-Thủy_2.pdf",
                                     "Thuỷ.pdf"};
  const KetQuaTaoQuyTac tao = tao_quy_tac_tu_file_mau(ten);
  std::vector<std::string> gia_tri;
  for (const Rule& r : tao.quy_tac) gia_tri.push_back(r.value("gia_tri", ""));
  // As first written; the decomposed spelling is not a longer example.
  EXPECT_EQ(gia_tri, (std::vector<std::string>{"Hòa", "Thủy", "x", R"(^\d+$)"}));
  EXPECT_EQ(tao.quy_tac[0].value("vi_du", ""), "Hòa");

  CaiDatQuet cd;
  cd.quy_tac = tao.quy_tac;
  std::vector<ThongKeQuyTac> thong_ke;
  const auto hang = quet_ten_file(ten, cd, &thong_ke);
  ASSERT_EQ(thong_ke.size(), 4u);
  EXPECT_EQ(thong_ke[0].so_file, 3);  // "Hòa" in three files, however written
  EXPECT_EQ(thong_ke[1].so_file, 2);
  // Names stay as written: the kept decomposed cluster is not rewritten.
  EXPECT_EQ(hang[1].moi, "x_" + tach_dau("Hòa") + ".pdf");
  EXPECT_EQ(hang[1].trang_thai, "BỎ QUA");
}

TEST(TuongDuong, AFolderInBothFormsHasOneStructureAndOneRulePerWord) {
  test::ThuMucTam tam;
  const std::vector<std::string> chinh{"Đơn ĐK_Hòa_12.pdf", "Biên bản-Thủy_2024.pdf", "đơn_khỏe.pdf"};
  for (const std::string& t : chinh) {
    tam.tao_file(t);
    tam.tao_file(tach_dau(t));
  }
  tam.tao_files({"Đơn ĐK_Hoà_13.pdf", "Biên bản-Thuỷ_2025.pdf", "đơn_khoẻ.pdf"});
  const KetQuaTuDong kq = tu_dong_tao_quy_tac_tu_thu_muc(tam.duong_dan(), {"pdf"});
  EXPECT_EQ(kq.tat_ca.size(), 9u);
  EXPECT_EQ(kq.dai_dien.size(), 3u);
  std::vector<std::string> khoa;
  for (const Rule& r : kq.quy_tac)
    khoa.push_back(r.value("kieu_khop", "") + "::" + khoa_tuong_duong(r.value("gia_tri", "")));
  const std::vector<std::string> mong_doi{"chinh_xac::Biên bản",
                                          "chinh_xac::Hoà",
                                          "chinh_xac::Thuỷ",
                                          "chinh_xac::khoẻ",
                                          R"(regex::.*(đơn\s*đk|đk|\bdk\b).*)",
                                          "regex::^đơn$",
                                          R"(regex::^\d+$)",
                                          R"(regex::^\d{4,}$)"};
  EXPECT_EQ(khoa, mong_doi);

  CaiDatQuet cd;
  cd.quy_tac = kq.quy_tac;
  cd.loai_file = {"pdf"};
  std::vector<ThongKeQuyTac> thong_ke;
  const auto hang = quet_thu_muc(tam.duong_dan(), cd, &thong_ke);
  std::vector<std::int64_t> so_file;
  for (const auto& t : thong_ke) so_file.push_back(t.so_file);
  EXPECT_EQ(so_file, (std::vector<std::int64_t>{3, 3, 3, 3, 3, 3, 6, 0}));
  // Every spelling of a name meets the same rules; what stays is kept as written.
  const std::map<std::string, std::string> moi_theo_khoa{
      {khoa_tuong_duong("Đơn ĐK_Hòa_12.pdf"), khoa_tuong_duong("Hòa_12.pdf")},
      {khoa_tuong_duong("Đơn ĐK_Hoà_13.pdf"), khoa_tuong_duong("Hoà_13.pdf")},
      {khoa_tuong_duong("Biên bản-Thủy_2024.pdf"), khoa_tuong_duong("Biên bản-Thủy_2024.pdf")},
      {khoa_tuong_duong("Biên bản-Thuỷ_2025.pdf"), khoa_tuong_duong("Biên bản-Thuỷ_2025.pdf")},
      {khoa_tuong_duong("đơn_khỏe.pdf"), khoa_tuong_duong("khỏe.pdf")},
  };
  ASSERT_EQ(hang.size(), 9u);
  for (const auto& h : hang) {
    SCOPED_TRACE(h.cu);
    EXPECT_EQ(khoa_tuong_duong(h.moi), moi_theo_khoa.at(khoa_tuong_duong(h.cu)));
    EXPECT_NE(h.cu.find(tach_duoi(h.moi).stem), std::string::npos);
  }
}

}  // namespace
}  // namespace dalvorine
