// The folder scan: rows in listing order with previews, the sequence index and its gaps, sample and
// extension flags, and the two conflict passes (kept names, groups with collision indices).
#include <gtest/gtest.h>

#include <cstdio>

#include "logic/thu_muc.hpp"
#include "tests/ho_tro/cai_dat_quet.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;

// An exact-match rule. With "thay" and the default empty replacement, the row waits (CHỜ), as the
// cases below show.
Rule quy_tac(std::string gia_tri, std::string hanh_dong, std::string thay_bang = "") {
  return Json{{"kieu_khop", "chinh_xac"},
              {"gia_tri", std::move(gia_tri)},
              {"hanh_dong", std::move(hanh_dong)},
              {"thay_bang", std::move(thay_bang)}};
}

// Rows as compact JSON, so that absent flags and key order are checked too.
std::string json_hang(const std::vector<ResultRow>& hang) {
  return ghi_json(Json(hang));
}

using test::cai_dat_quet;

// An expected row with only the three keys every row has. A row carrying la_mau or doi_duoi would
// print them too and fail the comparison.
Json hang(std::string cu, std::string moi, std::string tt) {
  return Json{{"cu", std::move(cu)}, {"moi", std::move(moi)}, {"trang_thai", std::move(tt)}};
}

TEST(ThuMucQuet, WorkedCollisionExample) {
  test::ThuMucTam tam;
  tam.tao_files({"x1.pdf", "x2.pdf", "x3.pdf", "x4.pdf", "x5.pdf", "x6.pdf", "Y.pdf", "khac.doc"});
  const std::vector<Rule> r{quy_tac("x1", "thay", "Z"), quy_tac("x2", "thay", "Y"),
                            quy_tac("x3", "thay", "Z"), quy_tac("x4", "thay", "Z"),
                            quy_tac("x5", "thay", ""),  quy_tac("x6", "thay", "W")};
  const auto kq = quet_thu_muc(tam.duong_dan(), cai_dat_quet(r, {"pdf"}));
  // x1, x3 and x4 all become Z and share indices 0001 to 0003 in row order. x2 becomes Y, a name
  // the untouched Y.pdf keeps (BỎ QUA), so x2 collides without an index. x5's empty replacement
  // leaves it waiting, and x6's W is unique. khac.doc is not listed because only pdf is selected.
  const Json mong_doi = Json::array({
      hang("x1.pdf", "Z_0001.pdf", "TRÙNG"),
      hang("x2.pdf", "Y.pdf", "TRÙNG"),
      hang("x3.pdf", "Z_0002.pdf", "TRÙNG"),
      hang("x4.pdf", "Z_0003.pdf", "TRÙNG"),
      hang("x5.pdf", "(thiếu nội dung thay thế)", "CHỜ"),
      hang("x6.pdf", "W.pdf", "OK"),
      hang("Y.pdf", "Y.pdf", "BỎ QUA"),
  });
  EXPECT_EQ(json_hang(kq), ghi_json(mong_doi));
}

TEST(ThuMucQuet, ConflictCases) {
  struct Ca {
    std::string ten;
    DanhSach file;
    std::vector<Rule> quy_tac;
    std::string mau;
    std::string phan_cach;
    Json ra;
  };
  const std::vector<Rule> hai_thanh_z{quy_tac("x1", "thay", "Z"), quy_tac("x2", "thay", "Z")};
  // An empty separator falls back to "_", and a longer one is cut to two characters, not bytes. A
  // group that meets a kept name takes no index. The index goes before the extension, after any
  // slashes the template wrote. A skipped row keeps its name, so c→b collides, while a waiting row
  // gives its name up, so d→a is OK. The last case shows indices written after the groups are
  // made, so x5's Z_0002 is never checked against x3's.
  const std::vector<Ca> cac_ca{
      {"separator -",
       {"x1.pdf", "x2.pdf"},
       hai_thanh_z,
       "",
       "-",
       Json::array({hang("x1.pdf", "Z-0001.pdf", "TRÙNG"), hang("x2.pdf", "Z-0002.pdf", "TRÙNG")})},
      {"empty separator gives _",
       {"x1.pdf", "x2.pdf"},
       hai_thanh_z,
       "",
       "",
       Json::array({hang("x1.pdf", "Z_0001.pdf", "TRÙNG"), hang("x2.pdf", "Z_0002.pdf", "TRÙNG")})},
      {"two-character separator, longer ones cut to two",
       {"x1.pdf", "x2.pdf"},
       hai_thanh_z,
       "",
       "·–x",
       Json::array({hang("x1.pdf", "Z·–0001.pdf", "TRÙNG"), hang("x2.pdf", "Z·–0002.pdf", "TRÙNG")})},
      {"a group meeting a kept name keeps the taken name, no index",
       {"x1.pdf", "x2.pdf", "Z.pdf"},
       hai_thanh_z,
       "",
       "_",
       Json::array({hang("x1.pdf", "Z.pdf", "TRÙNG"), hang("x2.pdf", "Z.pdf", "TRÙNG"),
                    hang("Z.pdf", "Z.pdf", "BỎ QUA")})},
      {"the index can give a row back its own name",
       {"Z_0001.pdf", "zz.pdf"},
       {quy_tac("0001", "xoa"), quy_tac("zz", "thay", "Z")},
       "",
       "_",
       Json::array({hang("Z_0001.pdf", "Z_0001.pdf", "TRÙNG"), hang("zz.pdf", "Z_0002.pdf", "TRÙNG")})},
      {"a name holding a path separator keeps it, index before the extension",
       {"a-1.pdf", "a-2.pdf"},
       {quy_tac("1", "xoa"), quy_tac("2", "xoa")},
       "{stem}_{date:dd/mm/yyyy}",
       "_",
       Json::array({hang("a-1.pdf", "a_05/03/2026_0001.pdf", "TRÙNG"),
                    hang("a-2.pdf", "a_05/03/2026_0002.pdf", "TRÙNG")})},
      {"no sequence token: equal stems collide",
       {"a-1.pdf", "a-2.pdf", "b.pdf"},
       {quy_tac("1", "xoa"), quy_tac("2", "xoa")},
       "{stem}_QĐ",
       "_",
       Json::array({hang("a-1.pdf", "a_QĐ_0001.pdf", "TRÙNG"), hang("a-2.pdf", "a_QĐ_0002.pdf", "TRÙNG"),
                    hang("b.pdf", "b_QĐ.pdf", "OK")})},
      {"a skipped row's name is kept, a waiting row's is not",
       {"a.pdf", "b.pdf", "c.pdf", "d.pdf"},
       {quy_tac("a", "thay", ""), quy_tac("b", "xoa"), quy_tac("c", "thay", "b"), quy_tac("d", "thay", "a")},
       "",
       "_",
       Json::array({hang("a.pdf", "(thiếu nội dung thay thế)", "CHỜ"),
                    hang("b.pdf", "(tên rỗng sau xử lý)", "BỎ QUA"), hang("c.pdf", "b.pdf", "TRÙNG"),
                    hang("d.pdf", "a.pdf", "OK")})},
      // The indexed names are written after the groups are made: no group changes under a rewritten name.
      {"an index equal to another row's new name is not detected, and groups stay as they were made",
       {"x1.pdf", "x2.pdf", "x3.pdf", "x4.pdf", "x5.pdf"},
       {quy_tac("x1", "thay", "Z"), quy_tac("x2", "thay", "Z_0001"), quy_tac("x3", "thay", "Z"),
        quy_tac("x4", "thay", "Z_0001"), quy_tac("x5", "thay", "Z_0002")},
       "",
       "_",
       Json::array({hang("x1.pdf", "Z_0001.pdf", "TRÙNG"), hang("x2.pdf", "Z_0001_0001.pdf", "TRÙNG"),
                    hang("x3.pdf", "Z_0002.pdf", "TRÙNG"), hang("x4.pdf", "Z_0001_0002.pdf", "TRÙNG"),
                    hang("x5.pdf", "Z_0002.pdf", "OK")})},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    test::ThuMucTam tam;
    tam.tao_files(ca.file);
    CaiDatQuet cd = cai_dat_quet(ca.quy_tac, {"pdf"});
    // The template and separator are set on top of the helper's defaults for each case.
    cd.hau_to_mau = ca.mau;
    cd.phan_cach = ca.phan_cach;
    const auto kq = quet_thu_muc(tam.duong_dan(), cd);
    EXPECT_EQ(json_hang(kq), ghi_json(ca.ra));
  }
}

// The waiting b.pdf still uses number 002, so c.pdf gets 003; d.txt is not listed and takes no
// number.
TEST(ThuMucQuet, SequenceIndexCountsEveryListedFile) {
  test::ThuMucTam tam;
  tam.tao_files({"a.pdf", "b.pdf", "c.pdf", "d.txt"});
  CaiDatQuet cd = cai_dat_quet({quy_tac("b", "thay", "")}, {"pdf"});
  cd.hau_to_mau = "{stem}_{stt:3}";
  const auto kq = quet_thu_muc(tam.duong_dan(), cd);
  EXPECT_EQ(json_hang(kq), ghi_json(Json::array({hang("a.pdf", "a_001.pdf", "OK"),
                                                 hang("b.pdf", "(thiếu nội dung thay thế)", "CHỜ"),
                                                 hang("c.pdf", "c_003.pdf", "OK")})));
  cd = cai_dat_quet({}, {"pdf"});
  cd.hau_to_mau = "{stem}_{stt:2}";
  // Numbering starts at 7, so the third row gets 9, padded by {stt:2} to "09".
  cd.stt_bat_dau = 7;
  const auto tu_7 = quet_thu_muc(tam.duong_dan(), cd);
  ASSERT_EQ(tu_7.size(), 3u);
  EXPECT_EQ(tu_7[2].moi, "c_09.pdf");
}

TEST(ThuMucQuet, SampleAndExtensionFlags) {
  test::ThuMucTam tam;
  tam.tao_files({"a.pdf", "b.DOCX", "c.pdf", "d.pdf"});
  const std::vector<Rule> r{quy_tac("c", "thay", "")};
  // Sample names are compared exactly, so "B.docx" does not mark b.DOCX.
  const std::unordered_set<std::string> mau{"a.pdf", "B.docx", "d.pdf"};
  const DanhSach loai{"pdf", "docx"};
  CaiDatQuet cd = cai_dat_quet(r, loai);
  cd.file_mau_goi_y = mau;
  cd.doi_duoi = ExtensionChange{true, "docx", false};
  const auto kq = quet_thu_muc(tam.duong_dan(), cd);
  // b.DOCX becomes b.docx without the doi_duoi flag, because only its case changes. The flag also
  // marks the waiting c.pdf. Flags that are unset do not appear in the JSON at all.
  Json mong_doi =
      Json::array({hang("a.pdf", "a.docx", "OK"), hang("b.DOCX", "b.docx", "OK"),
                   hang("c.pdf", "(thiếu nội dung thay thế)", "CHỜ"), hang("d.pdf", "d.docx", "OK")});
  mong_doi[0]["la_mau"] = true;
  mong_doi[0]["doi_duoi"] = true;
  mong_doi[2]["doi_duoi"] = true;  // the flag does not depend on the status
  mong_doi[3]["la_mau"] = true;
  mong_doi[3]["doi_duoi"] = true;
  EXPECT_EQ(json_hang(kq), ghi_json(mong_doi));

  for (const auto& tat :
       {std::optional<ExtensionChange>{}, std::optional<ExtensionChange>{ExtensionChange{}}}) {
    cd = cai_dat_quet(r, loai);
    cd.doi_duoi = tat;
    for (const auto& h : quet_thu_muc(tam.duong_dan(), cd)) {
      SCOPED_TRACE(h.cu);
      EXPECT_FALSE(h.doi_duoi);
      EXPECT_FALSE(h.la_mau);
    }
  }
}

// The index is padded to four digits but never cut: the ten-thousandth is written as 10000. The
// regex ".*" sends every stem to Z.
TEST(ThuMucQuet, TheTenThousandthIndexIsWrittenInFull) {
  test::ThuMucTam tam;
  char ten[32];
  for (int i = 1; i <= 10000; ++i) {
    std::snprintf(ten, sizeof ten, "f%05d.pdf", i);
    tam.tao_file(ten);
  }
  const Rule tat_ca =
      Json{{"kieu_khop", "regex"}, {"gia_tri", ".*"}, {"hanh_dong", "thay"}, {"thay_bang", "Z"}};
  const auto kq = quet_thu_muc(tam.duong_dan(), cai_dat_quet({tat_ca}, {"pdf"}));
  ASSERT_EQ(kq.size(), 10000u);
  EXPECT_EQ(kq[0].moi, "Z_0001.pdf");
  EXPECT_EQ(kq[9998].moi, "Z_9999.pdf");
  EXPECT_EQ(kq[9999].moi, "Z_10000.pdf");
  EXPECT_EQ(kq[9999].trang_thai, "TRÙNG");
}

// Nothing is listed when no file has a selected type, when the selection is empty, or when the
// folder is missing.
TEST(ThuMucQuet, NothingToList) {
  test::ThuMucTam tam;
  tam.tao_files({"a.doc", "notes"});
  EXPECT_TRUE(quet_thu_muc(tam.duong_dan(), cai_dat_quet({}, {"pdf"})).empty());
  EXPECT_TRUE(quet_thu_muc(tam.duong_dan(), cai_dat_quet({}, {})).empty());
  EXPECT_TRUE(quet_thu_muc(tam.noi("khong_co"), cai_dat_quet({}, {"doc"})).empty());
}

}  // namespace
}  // namespace dalvorine
