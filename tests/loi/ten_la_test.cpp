// Hostile names through the real shell: names already in the folder that are not valid UTF-8 (beside
// their U+FFFD look-alike), NFC/NFD twins, a newline, letter-case twins, names only Windows forbids, each
// renamed by its exact bytes; and new names that would leave the folder or that the system refuses ("/",
// "..", NUL, over 255 bytes), each refused with its line while nothing outside the folder changes.
#include <gtest/gtest.h>

#include "tests/loi/ho_tro_loi.hpp"

namespace dalvorine::test {
namespace {

struct GocTen {
  GocTen() {
    chmod(tam.duong_dan().c_str(), 0755);
    tam.tao_thu_muc("tm");
    tam.tao_thu_muc("tm/sub");
    tam.tao_thu_muc("khac");
    tam.tao_file("khac/bao_01.pdf", "khac");
  }
  ThuMucTam tam;
};

TEST(TenLa, NamesInTheFolderAreRenamedByTheirExactBytes) {
  const std::vector<std::string> goc_ten{
      "bao\xff_01",          // not UTF-8
      "bao\xef\xbf\xbd_01",  // U+FFFD, how the name above is shown
      "Bi\xc3\xaan_01",      // NFC
      "Bie\xcc\x82n_01",     // NFD of the same text
      "dong\nmoi_01",        // a line break inside the name
      "Hop_01",
      "hop_01",       // letter case only
      "\xc0\xaf_01",  // an overlong "/" that a careless decoder would read as a separator
      "a\\b_01",      // legal on Linux, whatever Windows makes of it
      "C:bao_01",
      "CON_01",
  };
  GocTen g;
  for (std::size_t i = 0; i < goc_ten.size(); ++i)
    g.tam.tao_file("tm/" + goc_ten[i] + ".pdf", std::to_string(i));
  PhienShell sh(g.tam.noi("tm"), voi_chen_loi({}));
  const auto hang = hang_san_sang(giu_moi_cum(sh));
  ASSERT_EQ(hang.size(), goc_ten.size());
  const AnhChup truoc = chup(g.tam.duong_dan());
  const Json tl = sh.goi("doi_ten");
  EXPECT_EQ(tl.at("thanh_cong"), static_cast<std::int64_t>(goc_ten.size()));
  EXPECT_EQ(tl.at("loi"), Json::array());
  const AnhChup sau = chup(g.tam.duong_dan());
  const auto noi = noi_o_moi(truoc, sau, "tm/");
  for (const auto& ten : goc_ten) {
    SCOPED_TRACE(ten);
    EXPECT_EQ(noi.at("tm/" + ten + ".pdf"), std::vector<std::string>{"tm/" + ten + "_QĐ_v1.pdf"});
  }
  kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
  kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
}

// Rows handed to the pass directly: each bad new name gets its line, the one good row after them is
// still renamed, and nothing appears anywhere but in the folder.
TEST(TenLa, NewNamesThatLeaveTheFolderOrThatTheSystemRefusesGetALine) {
  const std::string dai(300, 'x');
  struct Ca {
    std::string moi, dong;
  };
  const std::vector<Ca> cac_ca{
      {"../ra_ngoai.pdf", "tên mới không hợp lệ (chứa dấu phân cách thư mục)"},
      {"sub/vao_trong.pdf", "tên mới không hợp lệ (chứa dấu phân cách thư mục)"},
      {"/tmp/tuyet_doi.pdf", "tên mới không hợp lệ (chứa dấu phân cách thư mục)"},
      {std::string("a\0b.pdf", 7), "tên mới không hợp lệ (chứa ký tự NUL)"},
      {"..", "tên mới không hợp lệ (không phải tên file)"},
      {".", "tên mới không hợp lệ (không phải tên file)"},
      {"", "tên mới không hợp lệ (tên rỗng)"},
      {dai + ".pdf", "[Errno 36] File name too long"},
  };
  GocTen g;
  g.tam.tao_file("tm/a_01.pdf", "a");
  g.tam.tao_file("tm/b_01.pdf", "b");
  Json hang = Json::array();
  for (const auto& ca : cac_ca) hang.push_back({{"cu", "a_01.pdf"}, {"moi", ca.moi}, {"trang_thai", "OK"}});
  hang.push_back({{"cu", "b_01.pdf"}, {"moi", "b_hop_le.pdf"}, {"trang_thai", "TRÙNG"}});
  PhienShell sh(g.tam.noi("tm"), voi_chen_loi({}));
  const AnhChup truoc = chup(g.tam.duong_dan());
  const Json kq = sh.goi("fn:thuc_hien_doi_ten", Json::array({g.tam.noi("tm"), hang}));
  const AnhChup sau = chup(g.tam.duong_dan());
  ASSERT_TRUE(kq.is_array() && kq.size() == 2) << kq.dump();
  EXPECT_EQ(kq[0], 1);
  ASSERT_EQ(kq[1].size(), cac_ca.size());
  for (std::size_t i = 0; i < cac_ca.size(); ++i) {
    SCOPED_TRACE(cac_ca[i].moi.substr(0, 40));
    const std::string dong = kq[1][i];
    EXPECT_EQ(dong.rfind("a_01.pdf: ", 0), 0u) << dong;
    EXPECT_NE(dong.find(cac_ca[i].dong), std::string::npos) << dong;
  }
  AnhChup mong_doi = truoc;
  mong_doi["tm/b_hop_le.pdf"] = mong_doi.at("tm/b_01.pdf");
  mong_doi.erase("tm/b_01.pdf");
  EXPECT_EQ(sau, mong_doi);
}

// The same names made by the page's own rules: a replacement text that holds a separator, a NUL or too
// many bytes makes every row's new name bad, and the rename changes nothing anywhere.
TEST(TenLa, ReplacementTextsThatMakeBadNamesRenameNothing) {
  const std::vector<std::string> thay_bang{"../../ngoai", "sub/x", std::string("a\0b", 3),
                                           std::string(300, 'y')};
  for (const auto& thay : thay_bang) {
    SCOPED_TRACE(thay.substr(0, 20));
    GocTen g;
    g.tam.tao_files({"tm/bao_cao_1.pdf", "tm/bao_cao_2.pdf"});
    PhienShell sh(g.tam.noi("tm"), voi_chen_loi({}));
    const Json quy_tac = Json::array({Json::array(
        {Json{{"kieu_khop", "chinh_xac"}, {"gia_tri", "bao"}, {"hanh_dong", "thay"}, {"thay_bang", thay}}})});
    const Json cap_nhat = sh.goi("cap_nhat_quy_tac", quy_tac);
    ASSERT_EQ(cap_nhat.value("ok", false), true) << cap_nhat.dump().substr(0, 300);
    const auto hang = hang_san_sang(cap_nhat.at("data"));
    const AnhChup truoc = chup(g.tam.duong_dan());
    const Json tl = sh.goi("doi_ten");
    const AnhChup sau = chup(g.tam.duong_dan());
    ASSERT_EQ(hang.size(), 2u);
    EXPECT_EQ(tl.at("thanh_cong"), 0);
    kiem_tra_luot(hang, tl, truoc, sau, "tm", "tm");
    EXPECT_EQ(truoc, sau);
    kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
  }
}

// What only Windows forbids, changes or reserves is a plain name on Linux: "\\", a drive's colon, the
// other characters Windows refuses, a trailing dot or space and device names are all renamed here.
TEST(TenLa, NewNamesOnlyWindowsRefusesAreRenamedOnLinux) {
  const std::vector<std::string> moi{"a\\b.pdf", "C:ngoai.pdf", "a<b>?*|\"x.pdf", "b.pdf.",
                                     "c.pdf ",   "CON.pdf",     "lpt\u00b9",      "d\x01.pdf"};
  GocTen g;
  Json hang = Json::array();
  for (std::size_t i = 0; i < moi.size(); ++i) {
    const std::string cu = "f_" + std::to_string(i) + ".pdf";
    g.tam.tao_file("tm/" + cu, cu);
    hang.push_back({{"cu", cu}, {"moi", moi[i]}, {"trang_thai", "OK"}});
  }
  PhienShell sh(g.tam.noi("tm"), voi_chen_loi({}));
  const AnhChup truoc = chup(g.tam.duong_dan());
  const Json kq = sh.goi("fn:thuc_hien_doi_ten", Json::array({g.tam.noi("tm"), hang}));
  const AnhChup sau = chup(g.tam.duong_dan());
  EXPECT_EQ(kq, Json::array({moi.size(), Json::array()}));
  for (std::size_t i = 0; i < moi.size(); ++i) {
    SCOPED_TRACE(moi[i]);
    EXPECT_EQ(g.tam.doc("tm/" + moi[i]), "f_" + std::to_string(i) + ".pdf");
  }
  kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
}

}  // namespace
}  // namespace dalvorine::test
