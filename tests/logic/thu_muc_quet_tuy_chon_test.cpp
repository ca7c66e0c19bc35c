// The scan under the name options: the numbering order (listing, natural, last-modified) deciding the
// rows, the sequence numbers and the collision indices, and each file's own date in the template. Dates
// come from set modification times and a fixed scan date, never from the clock.
#include <gtest/gtest.h>

#include <chrono>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/noi_bo.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using namespace std::chrono;

constexpr NgayThang NGAY_QUET{2026, 12, 16};

// Noon UTC: the same calendar date in every time zone the tests run in.
sys_seconds trua(int nam, unsigned thang, unsigned ngay, int giay = 0) {
  return sys_days{year{nam} / thang / ngay} + hours{12} + seconds{giay};
}

Rule quy_tac(std::string kieu, std::string gia_tri, std::string hanh_dong, std::string thay_bang = "") {
  return Json{{"kieu_khop", std::move(kieu)},
              {"gia_tri", std::move(gia_tri)},
              {"hanh_dong", std::move(hanh_dong)},
              {"thay_bang", std::move(thay_bang)}};
}

CaiDatQuet cai_dat(std::vector<Rule> r, std::string mau, std::string thu_tu, std::string nguon = "hom_nay") {
  CaiDatQuet cd;
  cd.quy_tac = std::move(r);
  cd.hau_to_mau = std::move(mau);
  cd.loai_file = {"pdf"};
  cd.ngay = NGAY_QUET;
  cd.tuy_chon.thu_tu_danh_so = std::move(thu_tu);
  cd.tuy_chon.nguon_ngay = std::move(nguon);
  return cd;
}

// "cu -> moi status" per row, in the order of the rows.
std::vector<std::string> tom_tat(const std::vector<ResultRow>& hang) {
  std::vector<std::string> kq;
  for (const auto& h : hang) kq.push_back(h.cu + " -> " + h.moi + " " + h.trang_thai);
  return kq;
}

TEST(ThuMucQuetTuyChon, NaturalComparison) {
  struct Ca {
    std::string a, b;
    int dau;
  };
  const std::vector<Ca> cac_ca{
      {"cv-11", "cv-103", -1},
      {"cv-2", "cv-11", -1},
      {"cv-011", "cv-11", 0},
      {"cv-0", "cv-00", 0},
      {"a9b", "a10a", -1},
      {"a10", "a10b", -1},
      {"b", "a100", 1},
      {"x_2_10", "x_2_9", 1},
      // Runs longer than any machine number still compare by value.
      {"n99999999999999999999999", "n100000000000000000000000", -1},
      {"é1", "e2", 1},  // letters by code point
  };
  for (const auto& c : cac_ca) {
    SCOPED_TRACE(c.a + " vs " + c.b);
    EXPECT_EQ(thu_muc_noi_bo::so_sanh_tu_nhien(c.a, c.b), c.dau);
    EXPECT_EQ(thu_muc_noi_bo::so_sanh_tu_nhien(c.b, c.a), -c.dau);
  }
}

// The rows, their sequence numbers and the collision indices follow the chosen order; equal numbers keep
// the listing order.
TEST(ThuMucQuetTuyChon, NumberingOrder) {
  test::ThuMucTam tam;
  tam.tao_files({"CV-103.pdf", "CV-11.pdf", "CV-2.pdf", "CV-011.pdf", "ghi chu.txt"});
  tam.dat_ngay_sua("CV-103.pdf", trua(2024, 1, 1));
  tam.dat_ngay_sua("CV-11.pdf", trua(2025, 6, 1));
  tam.dat_ngay_sua("CV-2.pdf", trua(2023, 5, 1));
  tam.dat_ngay_sua("CV-011.pdf", trua(2024, 1, 1));  // the same instant as CV-103: listing order
  struct Ca {
    std::string ten;
    std::vector<Rule> quy_tac;
    std::string mau, thu_tu;
    std::vector<std::string> hang;
  };
  // Every name becomes Z: the collision indices show the order.
  const std::vector<Rule> thanh_z{quy_tac("chinh_xac", "CV", "thay", "Z"),
                                  quy_tac("regex", R"(^\d+$)", "xoa")};
  const std::vector<Ca> cac_ca{
      {"listing order",
       {},
       "{stt:2}",
       "ten",
       {"CV-011.pdf -> 01.pdf OK", "CV-103.pdf -> 02.pdf OK", "CV-11.pdf -> 03.pdf OK",
        "CV-2.pdf -> 04.pdf OK"}},
      {"natural order",
       {},
       "{stt:2}",
       "so_trong_ten",
       {"CV-2.pdf -> 01.pdf OK", "CV-011.pdf -> 02.pdf OK", "CV-11.pdf -> 03.pdf OK",
        "CV-103.pdf -> 04.pdf OK"}},
      {"oldest first",
       {},
       "{stem}_{stt:2}",
       "ngay_sua",
       {"CV-2.pdf -> CV-2_01.pdf OK", "CV-011.pdf -> CV-011_02.pdf OK", "CV-103.pdf -> CV-103_03.pdf OK",
        "CV-11.pdf -> CV-11_04.pdf OK"}},
      {"collisions in natural order",
       thanh_z,
       "",
       "so_trong_ten",
       {"CV-2.pdf -> Z_0001.pdf TRÙNG", "CV-011.pdf -> Z_0002.pdf TRÙNG", "CV-11.pdf -> Z_0003.pdf TRÙNG",
        "CV-103.pdf -> Z_0004.pdf TRÙNG"}},
      {"collisions oldest first",
       thanh_z,
       "",
       "ngay_sua",
       {"CV-2.pdf -> Z_0001.pdf TRÙNG", "CV-011.pdf -> Z_0002.pdf TRÙNG", "CV-103.pdf -> Z_0003.pdf TRÙNG",
        "CV-11.pdf -> Z_0004.pdf TRÙNG"}},
  };
  for (const auto& c : cac_ca) {
    SCOPED_TRACE(c.ten);
    const CaiDatQuet cd = cai_dat(c.quy_tac, c.mau, c.thu_tu);
    EXPECT_EQ(tom_tat(quet_thu_muc(tam.duong_dan(), cd)), c.hang);
    // Names listed beforehand are scanned alike, the folder read only for the times.
    const auto ten = danh_sach_ten_file_thu_muc(tam.duong_dan(), {"pdf"});
    EXPECT_EQ(tom_tat(quet_ten_file(ten, cd, nullptr, tam.duong_dan())), c.hang);
  }
}

// A row keeps its collision with a kept name whatever the order, and a gap left by a waiting file moves
// with the order.
TEST(ThuMucQuetTuyChon, KeptNamesAndGapsAfterReordering) {
  test::ThuMucTam tam;
  tam.tao_files({"b10.pdf", "b9.pdf", "Y.pdf"});
  const std::vector<Rule> r{quy_tac("chinh_xac", "b10", "thay", "Y"), quy_tac("chinh_xac", "b9", "thay")};
  EXPECT_EQ(tom_tat(quet_thu_muc(tam.duong_dan(), cai_dat(r, "{stem}_{stt:1}", "so_trong_ten"))),
            (std::vector<std::string>{"b9.pdf -> (thiếu nội dung thay thế) CHỜ", "b10.pdf -> Y_2.pdf OK",
                                      "Y.pdf -> Y_3.pdf OK"}));
  EXPECT_EQ(tom_tat(quet_thu_muc(tam.duong_dan(), cai_dat(r, "", "so_trong_ten"))),
            (std::vector<std::string>{"b9.pdf -> (thiếu nội dung thay thế) CHỜ", "b10.pdf -> Y.pdf TRÙNG",
                                      "Y.pdf -> Y.pdf BỎ QUA"}));
}

// The template's date is each file's own last-modified date with "ngay_sua", the scan's date otherwise.
TEST(ThuMucQuetTuyChon, FileDates) {
  test::ThuMucTam tam;
  tam.tao_files({"a.pdf", "b.pdf"});
  tam.dat_ngay_sua("a.pdf", trua(2024, 3, 5));
  tam.dat_ngay_sua("b.pdf", trua(2025, 11, 30, 59));
  EXPECT_EQ(
      tom_tat(quet_thu_muc(tam.duong_dan(), cai_dat({}, "{stem}_{date:dd-mm-yyyy}", "ten", "ngay_sua"))),
      (std::vector<std::string>{"a.pdf -> a_05-03-2024.pdf OK", "b.pdf -> b_30-11-2025.pdf OK"}));
  EXPECT_EQ(tom_tat(quet_thu_muc(tam.duong_dan(), cai_dat({}, "{date:yyyymmdd}", "ngay_sua", "ngay_sua"))),
            (std::vector<std::string>{"a.pdf -> 20240305.pdf OK", "b.pdf -> 20251130.pdf OK"}));
  EXPECT_EQ(tom_tat(quet_thu_muc(tam.duong_dan(), cai_dat({}, "{stem}_{date:yyyymmdd}", "ten"))),
            (std::vector<std::string>{"a.pdf -> a_20261216.pdf OK", "b.pdf -> b_20261216.pdf OK"}));
  // A file whose time cannot be read (gone since the listing) takes the scan's date and comes last.
  const std::vector<std::string> ten{"a.pdf", "mat.pdf", "b.pdf"};
  EXPECT_EQ(tom_tat(quet_ten_file(ten, cai_dat({}, "{stem}_{date:yyyy}", "ngay_sua", "ngay_sua"), nullptr,
                                  tam.duong_dan())),
            (std::vector<std::string>{"a.pdf -> a_2024.pdf OK", "b.pdf -> b_2025.pdf OK",
                                      "mat.pdf -> mat_2026.pdf OK"}));
}

TEST(ThuMucQuetTuyChon, SeamReadsModificationTime) {
  test::ThuMucTam tam;
  tam.tao_file("a.pdf", "nội dung");
  tam.dat_ngay_sua("a.pdf", trua(2024, 3, 5, 7));
  const auto t = nen_tang::thoi_diem_sua(tam.duong_dan(), "a.pdf");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->nano_giay, duration_cast<nanoseconds>(trua(2024, 3, 5, 7).time_since_epoch()).count());
  EXPECT_EQ((std::vector<int>{t->nam, t->thang, t->ngay}), (std::vector<int>{2024, 3, 5}));
  EXPECT_FALSE(nen_tang::thoi_diem_sua(tam.duong_dan(), "khong_co.pdf"));
  tam.tao_thu_muc("thu_muc");
  EXPECT_TRUE(nen_tang::thoi_diem_sua(tam.duong_dan(), "thu_muc"));  // any entry has a time
}

}  // namespace
}  // namespace dalvorine
