// Listing: the name order, files only (links followed), the selection, names that are not UTF-8, and a
// folder that exists but cannot be read, which must raise rather than look empty.
#include <gtest/gtest.h>

#include <set>

#include "logic/thu_muc.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;

TEST(ThuMucLietKe, ListingOrderIsLowerCasedCodePointOrder) {
  test::ThuMucTam tam;
  tam.tao_files({"B.pdf", "a.pdf", "_x.pdf", "10.pdf", "9.pdf", "Đ.pdf", "z.pdf", "É.pdf", "a.pd"});
  const DanhSach mong_doi{"10.pdf", "9.pdf", "_x.pdf", "a.pdf", "B.pdf", "z.pdf", "É.pdf", "Đ.pdf"};
  EXPECT_EQ(danh_sach_ten_file_thu_muc(tam.duong_dan(), {"pdf"}), mong_doi);

  const auto hang = liet_ke_file_thu_muc(tam.duong_dan(), {"PDF"});
  ASSERT_EQ(hang.size(), mong_doi.size());
  for (std::size_t i = 0; i < hang.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ghi_json(Json(hang[i])),
              ghi_json(Json{{"cu", mong_doi[i]}, {"moi", "—"}, {"trang_thai", "CHỜ"}}));
  }
}

TEST(ThuMucLietKe, NamesEqualOnceLowerCasedBothStay) {
  DALVORINE_CHI_POSIX("Windows names ignore letter case: AB.pdf and ab.pdf are one file");
  // A prefix comes first; names equal once lower-cased both stay.
  test::ThuMucTam tam2;
  tam2.tao_files({"ab.pdf.pdf", "AB.pdf", "ab.pdf"});
  const auto ten = danh_sach_ten_file_thu_muc(tam2.duong_dan(), {"pdf"});
  ASSERT_EQ(ten.size(), 3u);
  EXPECT_EQ(ten[2], "ab.pdf.pdf");
  EXPECT_EQ(std::set<std::string>(ten.begin(), ten.begin() + 2), (std::set<std::string>{"AB.pdf", "ab.pdf"}));
}

TEST(ThuMucLietKe, KeepsFilesOfTheSelectionOnly) {
  test::ThuMucTam tam;
  tam.tao_files({"x.PDF", "y.pdf", ".pdf", "report.", "notes", "c.docx", "d.xyz"});
  tam.tao_thu_muc("data.pdf");
  struct Ca {
    std::string ten;
    DanhSach loai;
    DanhSach ra;
  };
  const std::vector<Ca> cac_ca{
      {"pdf", {"pdf"}, {"x.PDF", "y.pdf"}},
      {"two types, listing order", {"docx", " .Pdf"}, {"c.docx", "x.PDF", "y.pdf"}},
      {"no selection", {}, {}},
      {"type nobody has", {"*.pdf"}, {}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(danh_sach_ten_file_thu_muc(tam.duong_dan(), ca.loai), ca.ra);
  }
  EXPECT_TRUE(liet_ke_file_thu_muc(tam.noi("khong_co"), {"pdf"}).empty());
  EXPECT_TRUE(liet_ke_file_thu_muc(tam.noi("y.pdf"), {"pdf"}).empty());
}

// Word and Excel leave an owner file ("~$…") beside a document they have open: not a document, and
// renaming it breaks the program holding it. It is neither listed nor counted; a name that only starts
// with "~" is an ordinary file.
TEST(ThuMucLietKe, OfficeOwnerFilesAreLeftOut) {
  test::ThuMucTam tam;
  tam.tao_files({"~$n xin nghi phep.docx", "Don xin nghi phep.docx", "~bao_cao.docx", "~$BC.xlsx"});
  EXPECT_EQ(danh_sach_ten_file_thu_muc(tam.duong_dan(), {"docx", "xlsx"}),
            (DanhSach{"Don xin nghi phep.docx", "~bao_cao.docx"}));
  const auto dem = dem_file_theo_loai(tam.duong_dan());
  EXPECT_EQ(dem, (std::vector<std::pair<std::string, std::int64_t>>{{"docx", 2}}));
}

// Windows marks its own files (desktop.ini, Thumbs.db) hidden and system: not documents. A file that is
// only hidden, or only system, is the user's and is listed.
TEST(ThuMucLietKe, WindowsOwnFilesAreLeftOut) {
#ifndef _WIN32
  GTEST_SKIP() << "hidden and system marks are Windows' own";
#else
  test::ThuMucTam tam;
  tam.tao_files({"Thumbs.pdf", "an.pdf", "he_thong.pdf", "thuong.pdf"});
  const auto danh_dau = [&](const char* ten, DWORD thuoc_tinh) {
    ASSERT_TRUE(SetFileAttributesW(test::duong_dan_he_thong(tam.noi(ten)).c_str(), thuoc_tinh)) << ten;
  };
  danh_dau("Thumbs.pdf", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  danh_dau("an.pdf", FILE_ATTRIBUTE_HIDDEN);
  danh_dau("he_thong.pdf", FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(danh_sach_ten_file_thu_muc(tam.duong_dan(), {"pdf"}),
            (DanhSach{"an.pdf", "he_thong.pdf", "thuong.pdf"}));
  EXPECT_EQ(dem_file_theo_loai(tam.duong_dan()),
            (std::vector<std::pair<std::string, std::int64_t>>{{"pdf", 3}}));
#endif
}

TEST(ThuMucLietKe, LinksAreFollowed) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  test::ThuMucTam tam;
  tam.tao_files({"y.pdf"});
  tam.tao_thu_muc("data.pdf");
  tam.tao_lien_ket(tam.noi("y.pdf"), "lien_ket.pdf");
  tam.tao_lien_ket(tam.noi("khong_co.pdf"), "hong.pdf");
  tam.tao_lien_ket(tam.noi("data.pdf"), "thu_muc.pdf");
  EXPECT_EQ(danh_sach_ten_file_thu_muc(tam.duong_dan(), {"pdf"}), (DanhSach{"lien_ket.pdf", "y.pdf"}));
}

// Names the system allows that are not valid Unicode: bytes that are not UTF-8 on POSIX, lone surrogates
// on Windows. The listing keeps them as read; the page sees U+FFFD for each invalid byte.
TEST(ThuMucLietKe, NamesThatAreNotValidUnicodeAreKeptAsRead) {
  DALVORINE_CAN_TEN_LA();
  test::ThuMucTam tam;
  const std::string ten_sai = "b" + test::KY_TU_LA + test::KY_TU_LA + ".pdf";
  const std::string hien = test::KY_TU_LA_HIEN + test::KY_TU_LA_HIEN;
  tam.tao_files({ten_sai, "a.pdf", "c.pdf"});
  EXPECT_EQ(danh_sach_ten_file_thu_muc(tam.duong_dan(), {"pdf"}), (DanhSach{"a.pdf", ten_sai, "c.pdf"}));
  EXPECT_EQ(ghi_json(Json(liet_ke_file_thu_muc(tam.duong_dan(), {"pdf"})[1])),
            R"({"cu":"b)" + hien + R"(.pdf","moi":"—","trang_thai":"CHỜ"})");
}

TEST(ThuMucLietKe, AnEntryThatCannotBeTestedRaises) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  // A link whose target has a component longer than any file system allows: not absent, not a file,
  // an error the caller must see. This works even as root, where permissions block nothing.
  test::ThuMucTam tam;
  tam.tao_file("a.pdf");
  std::string dich(300, 'x');
  dich += "/y.pdf";
  tam.tao_lien_ket(dich, "dai.pdf");
  try {
    dem_file_theo_loai(tam.duong_dan());
    FAIL() << "no error";
  } catch (const LoiDocThuMuc& e) {
    EXPECT_EQ(e.ma_loi(), ENAMETOOLONG);
    EXPECT_EQ(e.thu_muc(), chuan_hoa_duong_dan_thu_muc(std::string_view(tam.duong_dan())));
    EXPECT_EQ(std::string(e.what()), "Không đọc được thư mục \"" + e.thu_muc() + "\": [Errno " +
                                         std::to_string(ENAMETOOLONG) + "] File name too long");
  }
  EXPECT_THROW(danh_sach_ten_file_thu_muc(tam.duong_dan(), {"pdf"}), LoiDocThuMuc);
  CaiDatQuet chi_pdf;
  chi_pdf.loai_file = {"pdf"};
  EXPECT_THROW(quet_thu_muc(tam.duong_dan(), chi_pdf), LoiDocThuMuc);
}

TEST(ThuMucLietKe, AFolderThatCannotBeReadRaises) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_QUYEN_POSIX);
  if (test::la_root()) GTEST_SKIP() << "root reads any folder";
  test::ThuMucTam tam;
  tam.tao_thu_muc("khoa");
  tam.tao_file("khoa/a.pdf");
  ASSERT_TRUE(test::dat_che_do(tam.noi("khoa"), 0));
  EXPECT_THROW(danh_sach_ten_file_thu_muc(tam.noi("khoa"), {"pdf"}), LoiDocThuMuc);
  EXPECT_THROW(dem_file_theo_loai(tam.noi("khoa")), LoiDocThuMuc);
  test::dat_che_do(tam.noi("khoa"), 0700);
}

}  // namespace
}  // namespace dalvorine
