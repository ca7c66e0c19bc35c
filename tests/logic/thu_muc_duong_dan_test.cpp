// Folder paths: trimming, NULs at the ends, home folders, absolute and canonical forms with links followed,
// the lexical fallback, and the folder test.
#include <gtest/gtest.h>
#include <pwd.h>

#include <cstdlib>
#include <filesystem>

#include "logic/thu_muc.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

namespace fs = std::filesystem;

std::string chinh_tac(const std::string& p) {
  return fs::weakly_canonical(p).string();
}

TEST(ThuMucDuongDan, NormalisesToAnAbsoluteCanonicalPath) {
  test::ThuMucTam tam;
  tam.tao_thu_muc("Tai lieu");
  tam.tao_lien_ket(tam.noi("Tai lieu"), "lien_ket");
  tam.tao_thu_muc("a/b");
  tam.tao_lien_ket(tam.noi("a/b"), "sau");
  const std::string goc = chinh_tac(tam.duong_dan());
  const std::string cwd = fs::current_path().string();
  const char* home = std::getenv("HOME");
  const passwd* root = getpwnam("root");

  struct Ca {
    std::string ten, vao, ra;
  };
  std::vector<Ca> cac_ca{
      {"blank, path, NUL, blank", " " + tam.noi("Tai lieu") + std::string(1, '\0') + " ", goc + "/Tai lieu"},
      {"NULs at both ends after trimming",
       std::string("\0\0", 2) + tam.noi("Tai lieu") + std::string(1, '\0'), goc + "/Tai lieu"},
      {"redundant separators, dot, dot-dot, trailing slash", tam.duong_dan() + "//Tai lieu/./../Tai lieu/",
       goc + "/Tai lieu"},
      {"link followed", tam.noi("lien_ket") + "/.", goc + "/Tai lieu"},
      {"missing folder stays as named", tam.noi("khong co/x/../y"), goc + "/khong co/y"},
      {"missing part undone by .., then a link", tam.noi("khong co/../lien_ket"), goc + "/Tai lieu"},
      {"missing parts undone by .., then a link and more", tam.noi("x/y/../../lien_ket/./z"),
       goc + "/Tai lieu/z"},
      {".. after a link leaves the link's target", tam.noi("sau/../x"), goc + "/a/x"},
      {"relative name against the working directory", "thu_muc_tuong_doi",
       chinh_tac(cwd + "/thu_muc_tuong_doi")},
      {"root", "/", "/"},
      {"NUL inside: lexical only", "rel//a/./b" + std::string(1, '\0') + "c/../d", "rel/a/d"},
      {"unknown user: lexical only, not made absolute", "~khong_co_nguoi_nay_dalvorine/a/../b",
       "~khong_co_nguoi_nay_dalvorine/b"},
      {"white space only", " \t\u3000 ", ""},
      {"empty", "", ""},
      {"NULs only", std::string("\0\0", 2), ""},
  };
  // Only where the home folder can be resolved at all (not so for another user's private home).
  auto them_nha = [&cac_ca](std::string ten, std::string vao, const std::string& nha) {
    std::error_code ec;
    const auto ra = fs::weakly_canonical(nha + "/x", ec);
    if (!ec) cac_ca.push_back({std::move(ten), std::move(vao), ra.string()});
  };
  if (home && *home) them_nha("tilde", "~/x", home);
  if (root) them_nha("tilde with a user", "~root/./x", root->pw_dir);
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(std::string_view(ca.vao)), ca.ra);
  }
}

TEST(ThuMucDuongDan, LooseValuesFromThePage) {
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json()), "");
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json("  ")), "");
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json("/")), "/");
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json(12)), chinh_tac(fs::current_path().string() + "/12"));
}

TEST(ThuMucDuongDan, FolderTest) {
  test::ThuMucTam tam;
  tam.tao_thu_muc("con");
  tam.tao_file("a.pdf");
  tam.tao_lien_ket(tam.noi("con"), "lien_ket_thu_muc");
  tam.tao_lien_ket(tam.noi("khong_co"), "lien_ket_hong");
  struct Ca {
    std::string vao;
    bool hop_le;
  };
  const std::vector<Ca> cac_ca{
      {tam.noi("con"), true},
      {" " + tam.noi("con") + " ", true},
      {tam.noi("lien_ket_thu_muc"), true},
      {tam.noi("a.pdf"), false},
      {tam.noi("lien_ket_hong"), false},
      {tam.noi("khong_co"), false},
      {"   ", false},
      {"", false},
      {tam.noi("con") + std::string(1, '\0') + "x", false},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao);
    EXPECT_EQ(thu_muc_hop_le(ca.vao), ca.hop_le);
  }
}

}  // namespace
}  // namespace dalvorine
