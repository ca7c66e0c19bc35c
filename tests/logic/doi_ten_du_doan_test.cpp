// The prediction of the rename pass against the pass itself: on folders holding every situation of the
// pass's outcome table, the prediction is made first (and changes nothing), then the real pass runs on
// the same folder, and both must agree row by row: the same rows fail, with the same lines, and the same
// count. A folder whose file system ignores letter case is played by a scripted folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "logic/doi_ten.hpp"
#include "logic/doi_ten/noi_bo.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;

ResultRow hang(std::string cu, std::string moi, std::string_view tt = TT_OK) {
  return {std::move(cu), std::move(moi), std::string(tt)};
}

struct Ca {
  std::string ten;
  DanhSach file;                                         // files made in the folder, each holding its name
  std::function<void(const test::ThuMucTam&)> chuan_bi;  // other entries
  std::vector<ResultRow> hang;
  std::int64_t se_doi;  // what both must find
  bool chi_posix = false;
};

const std::string NUL(1, '\0');

std::vector<Ca> cac_ca() {
  const std::string dai(300, 'x');
  return {
      {"chain running forward",
       {"doc_v1.pdf", "doc_v2.pdf"},
       nullptr,
       {hang("doc_v1.pdf", "doc_v2.pdf"), hang("doc_v2.pdf", "doc_v3.pdf")},
       1},
      {"chain running backward",
       {"doc_v1.pdf", "doc_v2.pdf"},
       nullptr,
       {hang("doc_v1.pdf", "doc_v0.pdf"), hang("doc_v2.pdf", "doc_v1.pdf", TT_TRUNG)},
       2},
      {"swap", {"a.pdf", "b.pdf"}, nullptr, {hang("a.pdf", "b.pdf"), hang("b.pdf", "a.pdf")}, 0},
      {"two rows share a new name",
       {"a.pdf", "b.pdf", "c.pdf"},
       nullptr,
       {hang("a.pdf", "z.pdf", TT_TRUNG), hang("b.pdf", "z.pdf", TT_TRUNG), hang("c.pdf", "a.pdf")},
       2},
      {"own name", {"Z_0001.pdf"}, nullptr, {hang("Z_0001.pdf", "Z_0001.pdf", TT_TRUNG)}, 0},
      {"an unlisted entry holds the target",
       {"HD_002-signed.pdf", "HD_002_QĐ_v1.txt"},
       nullptr,
       {hang("HD_002-signed.pdf", "HD_002_QĐ_v1.txt")},
       0},
      {"a folder at the target",
       {"a.pdf"},
       [](const test::ThuMucTam& t) { t.tao_thu_muc("trong/dich.pdf"); },
       {hang("a.pdf", "dich.pdf")},
       0},
      {"a dangling link at the target",
       {"a.pdf"},
       [](const test::ThuMucTam& t) { t.tao_lien_ket("khong_co.pdf", "trong/hong.pdf"); },
       {hang("a.pdf", "hong.pdf")},
       0,
       true},
      {"names the platform refuses",
       {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "f.pdf"},
       nullptr,
       {hang("a.pdf", "15/2024/QĐ-UBND.pdf"), hang("b.pdf", ""), hang("c.pdf", "c" + NUL + ".pdf"),
        hang("d.pdf", "d:e.pdf"), hang("e.pdf", "CON.pdf"), hang("f.pdf", "f.pdf.")},
       test::LA_WINDOWS ? 0 : 3},
      {"a name too long for the file system", {"a.pdf"}, nullptr, {hang("a.pdf", dai + ".pdf")}, 0},
      // What stands under a listed name may have changed kind since the scan: the pass renames files and
      // links (never following them) and leaves a folder where it is.
      {"a file turned folder after the scan",
       {"b.pdf"},
       [](const test::ThuMucTam& t) { t.tao_thu_muc("trong/a.pdf"); },
       {hang("a.pdf", "c.pdf"), hang("b.pdf", "d.pdf")},
       1},
      {"a folder under another spelling of the new name",
       {},
       [](const test::ThuMucTam& t) { t.tao_thu_muc("trong/A.pdf"); },
       {hang("A.pdf", "a.pdf")},
       0},
      {"a file turned link after the scan",
       {"dich.txt"},
       [](const test::ThuMucTam& t) {
         t.tao_lien_ket("dich.txt", "trong/a.pdf");
         t.tao_lien_ket("khong_co", "trong/hong.pdf");
         t.tao_thu_muc("trong/tm");
         t.tao_lien_ket("tm", "trong/tm.pdf");
       },
       {hang("a.pdf", "b.pdf"), hang("hong.pdf", "c.pdf"), hang("tm.pdf", "d.pdf")},
       3,
       true},
      {"a file turned named pipe after the scan",
       {},
       [](const test::ThuMucTam& t) { ASSERT_TRUE(test::tao_fifo(t.noi("trong/p.pdf"))); },
       {hang("p.pdf", "q.pdf")},
       1,
       true},
      // Two names of one file: the new name is held by the file itself, which is still no reason to
      // take it away from its other name.
      {"hard links of one file",
       {"a.pdf"},
       [](const test::ThuMucTam& t) {
         std::filesystem::create_hard_link(test::duong_dan_he_thong(t.noi("trong/a.pdf")),
                                           test::duong_dan_he_thong(t.noi("trong/b.pdf")));
       },
       {hang("a.pdf", "b.pdf"), hang("b.pdf", "c.pdf")},
       1,
       true},
      {"a file gone since the scan, the rows after it still tried",
       {"b.pdf"},
       nullptr,
       {hang("mat.pdf", "moi.pdf"), hang("b.pdf", "mat.pdf")},
       1},
      {"only ready rows count",
       {"a.pdf", "b.pdf"},
       nullptr,
       {hang("a.pdf", "x.pdf", TT_CHO), hang("b.pdf", "a.pdf", TT_BO_QUA), hang("b.pdf", "y.pdf", "ok")},
       0},
      {"a change of letter case only", {"x.PDF"}, nullptr, {hang("x.PDF", "x.pdf")}, 1},
      // Where case counts both are renamed; where it is ignored the second finds the first.
      {"new names differing in case only",
       {"a.pdf", "c.pdf"},
       nullptr,
       {hang("a.pdf", "B.pdf"), hang("c.pdf", "b.pdf")},
       test::LA_WINDOWS ? 1 : 2},
  };
}

DanhSach loi_du_doan(const DuDoanDoiTen& d) {
  DanhSach kq;
  for (const auto& h : d.se_loi) kq.push_back(h.cu + ": " + h.ly_do);
  return kq;
}

// The ready rows that fail, as the prediction names them and as the pass's lines begin.
DanhSach hang_loi_du_doan(const DuDoanDoiTen& d, const std::vector<ResultRow>& ds) {
  DanhSach kq;
  std::size_t j = 0;
  for (const auto& h : ds) {
    if (!la_hang_san_sang(h)) continue;
    if (j < d.se_loi.size() && d.se_loi[j].cu == h.cu && d.se_loi[j].moi == h.moi) kq.push_back(h.cu), ++j;
  }
  EXPECT_EQ(j, d.se_loi.size()) << "every predicted failure is a ready row, in row order";
  return kq;
}

TEST(ThuMucDuDoan, ThePredictionIsWhatThePassThenDoes) {
  for (const auto& ca : cac_ca()) {
    if (ca.chi_posix && test::LA_WINDOWS) continue;
    SCOPED_TRACE(ca.ten);
    test::ThuMucTam tam;
    tam.tao_thu_muc("trong");
    for (const auto& t : ca.file) tam.tao_file("trong/" + t, t);
    if (ca.chuan_bi) ca.chuan_bi(tam);
    const std::string thu_muc = tam.noi("trong");
    const DanhSach truoc = tam.ten_cac_muc("trong");

    const DuDoanDoiTen du_doan = du_doan_doi_ten(thu_muc, ca.hang);
    EXPECT_EQ(tam.ten_cac_muc("trong"), truoc) << "the prediction changes nothing";
    const KetQuaDoiTen kq = thuc_hien_doi_ten(thu_muc, ca.hang);

    EXPECT_EQ(du_doan.se_doi, ca.se_doi);
    EXPECT_EQ(kq.thanh_cong, ca.se_doi);
    EXPECT_EQ(loi_du_doan(du_doan), kq.loi);
    DanhSach dau_dong;
    for (const auto& l : kq.loi) dau_dong.push_back(l.substr(0, l.find(": ")));
    EXPECT_EQ(hang_loi_du_doan(du_doan, ca.hang), dau_dong);
  }
}

TEST(ThuMucDuDoan, AFolderThatCannotBeOpenedFailsEveryReadyRowAsThePassDoes) {
  test::ThuMucTam tam;
  const std::string thu_muc = tam.noi("da_xoa");
  const std::vector<ResultRow> ds{hang("a.pdf", "b.pdf"), hang("c.pdf", "d.pdf", TT_CHO),
                                  hang("e.pdf", "x/f.pdf", TT_TRUNG)};
  const DuDoanDoiTen du_doan = du_doan_doi_ten(thu_muc, ds);
  EXPECT_EQ(du_doan.se_doi, 0);
  EXPECT_EQ(loi_du_doan(du_doan), thuc_hien_doi_ten(thu_muc, ds).loi);
  EXPECT_EQ(du_doan.se_loi.size(), 2u);
}

// A folder whose file system ignores letter case: every spelling of a name finds its entry.
class ThuMucBoQuaHoa final : public nen_tang::ThuMucDoiTen {
 public:
  explicit ThuMucBoQuaHoa(DanhSach muc) : muc_(std::move(muc)) {}
  bool liet_ke(nen_tang::LoiHeThong&,
               const std::function<void(const nen_tang::MucThuMuc&)>& moi_muc) override {
    for (const auto& m : muc_) moi_muc({m, false, std::nullopt});
    return true;
  }
  nen_tang::CoMuc co_muc(const std::string&, nen_tang::LoiHeThong&) override {
    return nen_tang::CoMuc::khong;
  }
  bool doi_ten(const std::string&, const std::string&, nen_tang::LoiHeThong&) override { return false; }
  bool la_chinh_no(const std::string& cu, const std::string& moi) override {
    hoi.push_back(cu + " " + moi);
    return true;
  }
  nen_tang::KetQuaDoiChinhNo doi_ten_chinh_no(const std::string&, const std::string&,
                                              nen_tang::LoiHeThong&) override {
    return nen_tang::KetQuaDoiChinhNo::loi;
  }
  DanhSach hoi;

 private:
  DanhSach muc_;
};

TEST(ThuMucDuDoan, WhereCaseIsIgnoredNamesAreComparedWithoutIt) {
  ThuMucBoQuaHoa mo({"123.pdf", "Đơn_A.PDF", "b.pdf", "Ảnh.pdf"});
  const auto d = doi_ten_noi_bo::du_doan_trong_thu_muc(
      &mo, {}, "/tm",
      {hang("Đơn_A.PDF", "đơn_a.pdf"), hang("123.pdf", "B.PDF"), hang("Ảnh.pdf", "ảnh.pdf"),
       hang("b.pdf", "c.pdf"), hang("đơn_a.pdf", "ĐƠN_A.pdf")});
  // The first entry with an ASCII letter is looked up with its case turned over, once.
  EXPECT_EQ(mo.hoi, DanhSach{"123.pdf 123.PDF"});
  EXPECT_EQ(d.se_doi, 4);
  EXPECT_EQ(loi_du_doan(d), DanhSach{"123.pdf: tên mới đã tồn tại (B.PDF)"});
}

TEST(ThuMucDuDoan, TwoEntriesDifferingInCaseOnlyShowThatCaseCounts) {
  ThuMucBoQuaHoa mo({"a.pdf", "A.PDF"});
  const auto d =
      doi_ten_noi_bo::du_doan_trong_thu_muc(&mo, {}, "/tm", {hang("a.pdf", "b.pdf"), hang("A.PDF", "B.PDF")});
  EXPECT_EQ(mo.hoi, DanhSach{});
  EXPECT_EQ(d.se_doi, 2);
  EXPECT_EQ(loi_du_doan(d), DanhSach{});
}

}  // namespace
}  // namespace dalvorine
