// The resource look-ups: the icon is chosen .ico first, then .png, and only regular files count; the
// resource directory is the test executable's own folder, not the working folder it runs from, or the
// installed layout's folder beside it (<prefix>/bin with <prefix>/share/dalvorine).
#include "doi_ten_file/cua_so/tai_nguyen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/ho_tro/thu_muc_tam.hpp"

namespace fs = std::filesystem;

namespace dalvorine {
namespace {

TEST(TaiNguyen, IconChoice) {
  struct Ca {
    std::string ten;
    std::vector<std::string> files;
    std::vector<std::string> thu_muc;
    std::optional<std::string> mong_doi;
  };
  const std::vector<Ca> cac_ca = {
      {"both: the .ico", {"icon/icon.ico", "icon/icon.png"}, {}, "icon/icon.ico"},
      {"png alone", {"icon/icon.png"}, {}, "icon/icon.png"},
      {"ico alone", {"icon/icon.ico"}, {}, "icon/icon.ico"},
      {"neither", {"icon/icon.svg"}, {}, std::nullopt},
      {"no icon folder", {}, {}, std::nullopt},
      {"a folder named icon.ico is skipped", {"icon/icon.png"}, {"icon/icon.ico"}, "icon/icon.png"},
  };
  // Each case gets its own temporary root.
  for (const Ca& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    test::ThuMucTam goc;
    // The icon folder is made in every case, so the case with no files sees an empty icon folder.
    goc.tao_thu_muc("icon");
    for (const auto& ten : ca.thu_muc) goc.tao_thu_muc(ten);
    // Folders are made before files, so a folder can take a name the lookup would otherwise
    // choose.
    for (const auto& ten : ca.files) goc.tao_file(ten, "x");
    const std::optional<fs::path> icon = duong_dan_icon(goc.duong_dan());
    if (ca.mong_doi) {
      ASSERT_TRUE(icon.has_value());
      EXPECT_EQ(*icon, fs::path(goc.noi(*ca.mong_doi)));
    } else {
      // gtest evaluates the message only when the expectation fails, that is only when icon holds
      // a path, so *icon is read only then.
      EXPECT_FALSE(icon.has_value()) << *icon;
    }
  }
}

TEST(TaiNguyen, PageFileMustBeARegularFile) {
  test::ThuMucTam goc;
  // duong_dan_web only composes the path; the file does not exist yet.
  const fs::path trang = duong_dan_web(goc.duong_dan());
  EXPECT_EQ(trang, fs::path(goc.duong_dan()) / "web" / "index.html");
  EXPECT_FALSE(la_file_thuong(trang));
  goc.tao_thu_muc("web/index.html");
  // A folder at the page's path does not count as the page.
  EXPECT_FALSE(la_file_thuong(trang));
  // Removes that empty folder so a file can take its place.
  fs::remove(trang);
  goc.tao_file("web/index.html", "<!doctype html>");
  EXPECT_TRUE(la_file_thuong(trang));
}

TEST(TaiNguyen, ResourceDirectoryBesideTheProgramOrInstalled) {
  // Whatever the macro spells, followed from bin it must land on share/dalvorine.
  const fs::path cai_dat = fs::path("bin") / DALVORINE_TAI_NGUYEN_CAI_DAT;
  ASSERT_EQ(cai_dat.lexically_normal(), fs::path("share/dalvorine"));
  struct Ca {
    std::string ten;
    std::vector<std::string> files;
    std::vector<std::string> thu_muc;
    std::string mong_doi;  // relative to the temporary root
  };
  // The program's folder is root/bin; a folder counts as the resource directory only when its
  // web/index.html is a regular file, and when neither folder qualifies the answer is still bin.
  const std::vector<Ca> cac_ca = {
      {"beside the program", {"bin/web/index.html"}, {}, "bin"},
      {"installed layout", {"share/dalvorine/web/index.html"}, {}, "share/dalvorine"},
      {"beside wins over installed", {"bin/web/index.html", "share/dalvorine/web/index.html"}, {}, "bin"},
      {"neither: beside, where the missing page is reported", {"share/dalvorine/icon/icon.png"}, {}, "bin"},
      {"an installed index.html that is a folder", {}, {"share/dalvorine/web/index.html"}, "bin"},
  };
  for (const Ca& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    test::ThuMucTam goc;
    goc.tao_thu_muc("bin");
    for (const auto& ten : ca.thu_muc) goc.tao_thu_muc(ten);
    for (const auto& ten : ca.files) {
      // The parent folders are made first so that the file can be written.
      goc.tao_thu_muc(fs::path(ten).parent_path().string());
      goc.tao_file(ten, "<!doctype html>");
    }
    // thu_muc_goc is given the program's folder, not the root.
    EXPECT_EQ(thu_muc_goc(fs::path(goc.noi("bin"))), fs::path(goc.noi(ca.mong_doi)));
  }
}

TEST(TaiNguyen, ResourceDirectoryIsTheExecutablesFolder) {
  // Makes sure the working directory differs, so the check below can tell the executable's folder
  // from it.
  ASSERT_NE(fs::current_path(), fs::path(DALVORINE_THU_MUC_TEST));
  EXPECT_EQ(thu_muc_goc(), fs::path(DALVORINE_THU_MUC_TEST));
  EXPECT_EQ(duong_dan_web(), fs::path(DALVORINE_THU_MUC_TEST) / "web" / "index.html");
}

}  // namespace
}  // namespace dalvorine
