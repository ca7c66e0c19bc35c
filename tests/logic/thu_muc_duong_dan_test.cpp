// Folder paths: trimming, NULs at the ends, home folders, absolute and canonical forms with links followed,
// the lexical fallback, and the folder test.
#include <gtest/gtest.h>

#include <filesystem>

#include "logic/thu_muc.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

namespace fs = std::filesystem;
using test::PHAN_CACH;

// Expected paths go through the same canonical form as the code under test, so links inside the
// temporary folder's own path resolve alike.
std::string chinh_tac(const fs::path& p) {
  return test::ten_tu_he_thong(fs::weakly_canonical(p));
}

// The parts joined with the platform's separator.
std::string noi(std::initializer_list<std::string> phan) {
  // Empty parts at the start add no leading separator: {"rel","a"} gives "rel" + separator + "a".
  std::string kq;
  for (const auto& p : phan) kq += (kq.empty() ? "" : std::string(1, PHAN_CACH)) + p;
  return kq;
}

TEST(ThuMucDuongDan, NormalisesToAnAbsoluteCanonicalPath) {
  test::ThuMucTam tam;
  tam.tao_thu_muc("Tai lieu");
  const std::string goc = chinh_tac(test::duong_dan_he_thong(tam.duong_dan()));
  const fs::path cwd = fs::current_path();

  struct Ca {
    std::string ten, vao, ra;
  };
  // A missing folder's "x/.." is undone by text alone. A NUL inside the path leaves only the
  // lexical form, still relative. Blanks, including U+3000, and NULs at the ends are trimmed, and
  // trimming to nothing gives "".
  std::vector<Ca> cac_ca{
      {"blank, path, NUL, blank", " " + tam.noi("Tai lieu") + std::string(1, '\0') + " ",
       noi({goc, "Tai lieu"})},
      {"NULs at both ends after trimming",
       std::string("\0\0", 2) + tam.noi("Tai lieu") + std::string(1, '\0'), noi({goc, "Tai lieu"})},
      {"redundant separators, dot, dot-dot, trailing slash", tam.duong_dan() + "//Tai lieu/./../Tai lieu/",
       noi({goc, "Tai lieu"})},
      {"missing folder stays as named", tam.noi("khong co/x/../y"), noi({goc, "khong co", "y"})},
      {"relative name against the working directory", "thu_muc_tuong_doi",
       chinh_tac(cwd / "thu_muc_tuong_doi")},
      {"root", test::GOC, test::GOC},
      {"NUL inside: lexical only", "rel//a/./b" + std::string(1, '\0') + "c/../d", noi({"rel", "a", "d"})},
      {"white space only", " \t\u3000 ", ""},
      {"empty", "", ""},
      {"NULs only", std::string("\0\0", 2), ""},
  };
  if (!test::LA_WINDOWS) {
    // Windows does not look another user's home up.
    cac_ca.push_back({"unknown user: lexical only, not made absolute", "~khong_co_nguoi_nay_dalvorine/a/../b",
                      "~khong_co_nguoi_nay_dalvorine/b"});
  }
  // Only where the home folder can be resolved at all (not so for another user's private home).
  auto them_nha = [&cac_ca](std::string ten, std::string vao, const std::string& nha) {
    // The error_code overload is used so an unreadable home skips the case instead of throwing.
    std::error_code ec;
    const auto ra = fs::weakly_canonical(test::duong_dan_he_thong(nha) / "x", ec);
    if (!ec) cac_ca.push_back({std::move(ten), std::move(vao), test::ten_tu_he_thong(ra)});
  };
  if (const auto nha = test::thu_muc_nha_cua_toi()) them_nha("tilde", "~/x", *nha);
  if (const auto nha = test::thu_muc_nha_cua("root")) them_nha("tilde with a user", "~root/./x", *nha);
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(std::string_view(ca.vao)), ca.ra);
  }
}

// ".." is undone by text only where the path does not exist; an existing link is followed wherever it
// stands, also after a missing part taken back by "..".
TEST(ThuMucDuongDan, FollowsLinks) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  test::ThuMucTam tam;
  tam.tao_thu_muc("Tai lieu");
  tam.tao_lien_ket(tam.noi("Tai lieu"), "lien_ket");
  tam.tao_thu_muc("a/b");
  tam.tao_lien_ket(tam.noi("a/b"), "sau");
  const std::string goc = chinh_tac(test::duong_dan_he_thong(tam.duong_dan()));
  // "sau" links to a/b, so "sau/.." is a, not the temporary root, and the last case ends at a/x.
  const std::vector<std::pair<std::string, std::string>> cac_ca{
      {tam.noi("lien_ket") + "/.", noi({goc, "Tai lieu"})},
      {tam.noi("khong co/../lien_ket"), noi({goc, "Tai lieu"})},
      {tam.noi("x/y/../../lien_ket/./z"), noi({goc, "Tai lieu", "z"})},
      {tam.noi("sau/../x"), noi({goc, "a", "x"})},
  };
  for (const auto& [vao, ra] : cac_ca) {
    SCOPED_TRACE(vao);
    EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(std::string_view(vao)), ra);
  }
}

TEST(ThuMucDuongDan, LooseValuesFromThePage) {
  // A null Json gives "", and the number 12 is taken as the relative name "12" against the working
  // folder.
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json()), "");
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json("  ")), "");
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json(test::GOC)), test::GOC);
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(Json(12)), chinh_tac(fs::current_path() / "12"));
}

TEST(ThuMucDuongDan, FolderTest) {
  test::ThuMucTam tam;
  tam.tao_thu_muc("trong");
  tam.tao_file("a.pdf");
  struct Ca {
    std::string vao;
    bool hop_le;
  };
  // Padding around an existing folder is trimmed and accepted. A file, a missing name, blanks and
  // a NUL inside are all refused.
  const std::vector<Ca> cac_ca{
      {tam.noi("trong"), true},
      {" " + tam.noi("trong") + " ", true},
      {tam.noi("a.pdf"), false},
      {tam.noi("khong_co"), false},
      {"   ", false},
      {"", false},
      {tam.noi("trong") + std::string(1, '\0') + "x", false},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao);
    EXPECT_EQ(thu_muc_hop_le(ca.vao), ca.hop_le);
  }
}

TEST(ThuMucDuongDan, FolderTestFollowsLinks) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  test::ThuMucTam tam;
  tam.tao_thu_muc("trong");
  tam.tao_lien_ket(tam.noi("trong"), "lien_ket_thu_muc");
  // A link whose target is missing is not a folder, while a link to a folder counts as one.
  tam.tao_lien_ket(tam.noi("khong_co"), "lien_ket_hong");
  EXPECT_TRUE(thu_muc_hop_le(tam.noi("lien_ket_thu_muc")));
  EXPECT_FALSE(thu_muc_hop_le(tam.noi("lien_ket_hong")));
}

}  // namespace
}  // namespace dalvorine
