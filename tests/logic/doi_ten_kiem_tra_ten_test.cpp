// The name checks of both platforms as data, tested on any platform: which check a name fails first, which
// of them also refuse a current name, and that the rename pass asks the list of the platform it runs on.
#include <gtest/gtest.h>

#include "logic/doi_ten.hpp"
#include "logic/thu_muc.hpp"
#include "logic/thu_muc/kiem_tra_ten.hpp"

namespace dalvorine {
namespace {

using nen_tang::KIEM_TRA_TEN_POSIX;
using nen_tang::KIEM_TRA_TEN_WINDOWS;

const std::string RONG = "tên rỗng";
const std::string CHAM = "không phải tên file";
const std::string PHAN_CACH = "chứa dấu phân cách thư mục";
const std::string NUL = "chứa ký tự NUL";
const std::string DIEU_KHIEN = "chứa ký tự điều khiển";
const std::string CAM = "chứa ký tự Windows không cho phép: < > : \" | ? *";
const std::string CUOI = "kết thúc bằng dấu chấm hoặc dấu cách";
const std::string THIET_BI = "trùng tên thiết bị dành riêng của Windows";

std::optional<std::string> ly_do(std::span<const nen_tang::KiemTraTen> ds, std::string_view ten,
                                 bool hien_tai = false) {
  const auto kq = nen_tang::ly_do_theo_danh_sach(ds, ten, hien_tai);
  return kq ? std::optional<std::string>(*kq) : std::nullopt;
}

TEST(ThuMucKiemTraTen, EachPlatformRefusesWhatItForbidsAndNothingElse) {
  const std::nullopt_t _ = std::nullopt;
  struct Ca {
    std::string ten;
    std::optional<std::string> posix, windows;
  };
  const std::vector<Ca> cac_ca{
      {"", RONG, RONG},
      {".", CHAM, CHAM},
      {"..", CHAM, CHAM},
      {"a/b.pdf", PHAN_CACH, PHAN_CACH},
      {"/", PHAN_CACH, PHAN_CACH},
      {"a\\b.pdf", _, PHAN_CACH},
      {std::string("a\0b.pdf", 7), NUL, DIEU_KHIEN},
      {"a\tb.pdf", _, DIEU_KHIEN},
      {"a\x1f.pdf", _, DIEU_KHIEN},
      {"a\x7f.pdf", _, _},  // DEL is allowed
      {"C:ra.pdf", _, CAM},
      {"a.pdf:luong", _, CAM},
      {"<a>.pdf", _, CAM},
      {"\"a\".pdf", _, CAM},
      {"a|b.pdf", _, CAM},
      {"a?.pdf", _, CAM},
      {"a*.pdf", _, CAM},
      {"b.pdf.", _, CUOI},
      {"c.pdf...", _, CUOI},
      {"b.pdf ", _, CUOI},
      {"CON", _, THIET_BI},
      {"con.pdf", _, THIET_BI},
      {"Prn.tar.gz", _, THIET_BI},
      {"aux", _, THIET_BI},
      {"nUl.txt", _, THIET_BI},
      {"CON .pdf", _, THIET_BI},
      {"COM1.pdf", _, THIET_BI},
      {"com9", _, THIET_BI},
      {"LPT5.docx", _, THIET_BI},
      {"COM\u00b9.pdf", _, THIET_BI},
      {"lpt\u00b2", _, THIET_BI},
      {"LPT\u00b3.pdf", _, THIET_BI},
      {"COM0.pdf", _, THIET_BI},
      {"lpt0", _, THIET_BI},
      {"CONIN$", _, THIET_BI},
      {"conout$.txt", _, THIET_BI},
      {"CONIN.pdf", _, _},
      {"COM10.pdf", _, _},
      {"LPT\u2074.pdf", _, _},  // superscript four is no device
      {"CONSOLE.pdf", _, _},
      {"xCON.pdf", _, _},
      {"NUL_1.pdf", _, _},
      {"Đơn ĐK_12.pdf", _, _},
      {".pdf", _, _},
      {" a.pdf", _, _},
      {"...a", _, _},
      // The first check that fails gives the reason.
      {"a/b:c.", PHAN_CACH, PHAN_CACH},
      {"con?.", _, CAM},
      {"con.", _, CUOI},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(ly_do(KIEM_TRA_TEN_POSIX, ca.ten), ca.posix);
    EXPECT_EQ(ly_do(KIEM_TRA_TEN_WINDOWS, ca.ten), ca.windows);
  }
}

TEST(ThuMucKiemTraTen, ACurrentNameIsRefusedOnlyWhereItWouldNotNameAnEntryOfTheFolder) {
  // A file Windows would not let one create (made on a share, or through the long-path form) can still
  // be renamed to a good name; a name that reaches elsewhere never.
  struct Ca {
    std::string ten;
    std::optional<std::string> windows;
  };
  const std::vector<Ca> cac_ca{
      {"", RONG},
      {"..", CHAM},
      {"..\\x.pdf", PHAN_CACH},
      {"a\x01.pdf", DIEU_KHIEN},
      {"a:b", CAM},
      {"b.pdf.", std::nullopt},
      {"b.pdf ", std::nullopt},
      {"CON.pdf", std::nullopt},
      {"COM\u00b9", std::nullopt},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(ly_do(KIEM_TRA_TEN_WINDOWS, ca.ten, true), ca.windows);
  }
  // On POSIX every check is about the folder itself.
  for (const auto& k : KIEM_TRA_TEN_POSIX) EXPECT_TRUE(k.ca_ten_hien_tai) << k.ly_do;
}

TEST(ThuMucKiemTraTen, TheRenamePassAsksThePlatformsList) {
#ifdef _WIN32
  const auto cua_nen_tang = KIEM_TRA_TEN_WINDOWS;
#else
  const auto cua_nen_tang = KIEM_TRA_TEN_POSIX;
#endif
  EXPECT_EQ(nen_tang::kiem_tra_ten().data(), cua_nen_tang.data());
  for (const std::string ten : {"", "a/b", "a\\b", "CON.pdf", "b.pdf.", "ok.pdf"}) {
    SCOPED_TRACE(ten);
    EXPECT_EQ(ly_do_ten_khong_hop_le(ten), ly_do(cua_nen_tang, ten));
  }
}

}  // namespace
}  // namespace dalvorine
