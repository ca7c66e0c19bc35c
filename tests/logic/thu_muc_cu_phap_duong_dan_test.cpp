// Path syntax as text on both platforms: the lexical normal forms, the roots of Windows paths (drive,
// network share, long-path prefix) and the long form the Win32 calls take. Where the platform can be asked,
// network and long paths also go through the folder path normalisation itself.
#include <gtest/gtest.h>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/cu_phap_duong_dan.hpp"

namespace dalvorine {
namespace {

using namespace nen_tang;

TEST(ThuMucCuPhapDuongDan, PosixLexicalForm) {
  const std::vector<std::pair<std::string, std::string>> cac_ca{
      {"/", "/"},
      {"//a//b/", "/a/b"},
      {"/a/./b/../c", "/a/c"},
      {"/..", "/"},
      {"/a/../../b", "/b"},
      {"a/..", "."},
      {"../a/../../b", "../../b"},
      {"rel//a/./b" + std::string(1, '\0') + "c/../d", "rel/a/d"},
      {"~ai_do/a/../b", "~ai_do/b"},
      {"a\\..\\b", "a\\..\\b"},  // "\" is a letter of a name here
  };
  for (const auto& [vao, ra] : cac_ca) {
    SCOPED_TRACE(vao);
    EXPECT_EQ(tu_vung_posix(vao), ra);
  }
}

TEST(ThuMucCuPhapDuongDan, WindowsRootsAndLexicalForm) {
  struct Ca {
    std::string vao;
    std::size_t goc;  // of the path with "\" only, before the lexical form
    std::string tu_vung;
  };
  const std::vector<Ca> cac_ca{
      {"C:\\Tai lieu\\.\\x\\..\\y\\", 3, "C:\\Tai lieu\\y"},
      {"C:/Tai lieu//y", 3, "C:\\Tai lieu\\y"},
      {"C:\\", 3, "C:\\"},
      {"C:\\..\\..", 3, "C:\\"},
      {"C:a\\..\\..\\b", 2, "C:..\\b"},
      {"\\Tai lieu\\..", 1, "\\"},
      {"a\\..\\..\\b", 0, "..\\b"},
      {"\\\\may\\chia_se\\x\\..\\..\\y", 14, "\\\\may\\chia_se\\y"},
      {"//may/chia_se/x", 14, "\\\\may\\chia_se\\x"},
      {"\\\\may\\chia_se", 13, "\\\\may\\chia_se\\"},
      {"\\\\?\\C:\\a\\..\\b", 0, "C:\\b"},
      {"\\\\?\\UNC\\may\\chia_se\\x", 0, "\\\\may\\chia_se\\x"},
      {"\\\\?\\unc\\may\\chia_se\\..", 0, "\\\\may\\chia_se\\"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.vao);
    std::string gach_nguoc = ca.vao;
    for (char& c : gach_nguoc)
      if (c == '/') c = '\\';
    if (gach_nguoc.rfind("\\\\?\\", 0) != 0) {
      EXPECT_EQ(do_dai_goc_windows(gach_nguoc), ca.goc);
    }
    EXPECT_EQ(tu_vung_windows(ca.vao), ca.tu_vung);
  }
}

TEST(ThuMucCuPhapDuongDan, WindowsLongFormBothWays) {
  const std::string dai = "C:\\" + std::string(300, 'x') + "\\a.pdf";
  struct Ca {
    std::string thuong, dai;
  };
  const std::vector<Ca> cac_ca{
      {"C:\\Tai lieu\\a.pdf", "\\\\?\\C:\\Tai lieu\\a.pdf"},
      {"C:\\", "\\\\?\\C:\\"},
      {"\\\\may\\chia_se\\Đơn ĐK_12.pdf", "\\\\?\\UNC\\may\\chia_se\\Đơn ĐK_12.pdf"},
      {dai, "\\\\?\\" + dai},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.thuong.substr(0, 40));
    EXPECT_EQ(dang_dai_windows(ca.thuong), ca.dai);
    EXPECT_EQ(dang_thuong_windows(ca.dai), ca.thuong);
  }
  // Paths that are not absolute, or already in a device form, stay as they are.
  for (const std::string p : {"a\\b", "\\a", "C:a", "\\\\.\\COM1", "\\\\?\\Volume{1}\\x"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(dang_dai_windows(p), p);
    EXPECT_EQ(dang_thuong_windows(p), p);
  }
}

// Network folders through the folder path normalisation. A share that does not answer keeps its name as
// written (as text: no test machine serves one); on POSIX such a text is a relative name.
TEST(ThuMucCuPhapDuongDan, NetworkPathsKeepTheirForm) {
#ifdef _WIN32
  const std::vector<std::pair<std::string, std::string>> cac_ca{
      {"\\\\may-khong-co\\chia_se\\Tai lieu", "\\\\may-khong-co\\chia_se\\Tai lieu"},
      {"//may-khong-co/chia_se/a/../Tai lieu/", "\\\\may-khong-co\\chia_se\\Tai lieu"},
      {"\\\\?\\UNC\\may-khong-co\\chia_se\\x", "\\\\may-khong-co\\chia_se\\x"},
  };
  for (const auto& [vao, ra] : cac_ca) {
    SCOPED_TRACE(vao);
    EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(std::string_view(vao)), ra);
    EXPECT_FALSE(thu_muc_hop_le(vao));
  }
#else
  const std::string cwd = lay_thu_muc_lam_viec();
  ASSERT_FALSE(cwd.empty());
  const std::string ten = "\\\\may\\chia_se\\x";
  EXPECT_EQ(chuan_hoa_duong_dan_thu_muc(std::string_view(ten)), (cwd == "/" ? "" : cwd) + "/" + ten);
#endif
}

}  // namespace
}  // namespace dalvorine
