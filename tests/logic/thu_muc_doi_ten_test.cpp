// The rename pass on real folders: row-order outcomes (chains, swaps, shared names), targets that exist in
// any form, vanished files and folders, refused names, a target that appears between the test and the
// rename, and each of the no-replace strategies. Every case checks that each ready row has exactly one
// outcome and that every file is still there under exactly one name, inside the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/noi_bo.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;
using nen_tang::CachDoiTen;

// Builds one row from old name, new name and status; with no status given, the row is ready
// (TT_OK).
ResultRow hang(std::string cu, std::string moi, std::string_view tt = TT_OK) {
  return {std::move(cu), std::move(moi), std::string(tt)};
}

// Counts the rows the pass acts on: status exactly TT_OK or TT_TRUNG. The match is exact, so in
// "no ready rows" the rows spelt "ok" and "TRUNG" count as not ready, and the pass must leave them
// alone.
std::size_t so_hang_san_sang(const std::vector<ResultRow>& ds) {
  std::size_t n = 0;
  for (const auto& h : ds) n += (h.trang_thai == TT_OK || h.trang_thai == TT_TRUNG) ? 1 : 0;
  return n;
}

// Every original file (each holds its own original name) is in "trong" exactly once, the folder holds
// exactly `sau`, and nothing appeared beside it.
void kiem_tra_bao_toan(const test::ThuMucTam& tam, const DanhSach& file, const DanhSach& sau) {
  // Each file was created holding its own original name, so counting contents rather than names
  // shows any file lost or doubled by a rename. Entries that are not files, such as a folder named
  // "dich.pdf", show up in the name list but not in the count.
  const DanhSach ten = tam.ten_cac_muc("trong");
  std::map<std::string, int> noi_dung;
  for (const auto& t : ten) {
    if (tam.la_file("trong/" + t)) ++noi_dung[tam.doc("trong/" + t)];
  }
  EXPECT_EQ(ten, sau);
  std::map<std::string, int> moi_file_mot_lan;
  for (const auto& t : file) moi_file_mot_lan[t] = 1;
  EXPECT_EQ(noi_dung, moi_file_mot_lan);
  // The parent holds only "trong", so no rename escaped the folder, for instance to "../ra.pdf".
  EXPECT_EQ(tam.ten_cac_muc(), DanhSach{"trong"});
}

// A temporary folder with the sub-folder "trong" holding the given files.
std::unique_ptr<test::ThuMucTam> tao_thu_muc(const DanhSach& file) {
  auto tam = std::make_unique<test::ThuMucTam>();
  tam->tao_thu_muc("trong");
  for (const auto& t : file) tam->tao_file("trong/" + t, t);
  return tam;
}

// One scenario. chuan_bi may be null; otherwise it runs after the files exist and before the pass.
// loi lists the expected error lines in row order.
struct Ca {
  std::string ten;
  DanhSach file;
  std::function<void(const test::ThuMucTam&)> chuan_bi;
  std::vector<ResultRow> hang;
  std::int64_t thanh_cong;
  DanhSach loi;  // "{d}/" stands for the folder path and its separator, "{khong_co}" for "no such file"
  DanhSach sau;  // entries of the folder afterwards
};

// Replaces every occurrence. The next search starts after the inserted value, so a value that
// itself contains the pattern is not replaced again. Example: "{d}/a" with "{d}/" -> "/t/" gives
// "/t/a".
std::string thay_the(std::string s, const std::string& mau, const std::string& gia_tri) {
  for (auto i = s.find(mau); i != std::string::npos; i = s.find(mau, i + gia_tri.size()))
    s.replace(i, mau.size(), gia_tri);
  return s;
}

// Joining the folder with an empty name gives the folder plus its separator, which stands in for
// "{d}/". "{khong_co}" becomes the system's own text for a missing file.
std::string thay_thu_muc(const std::string& s, const std::string& thu_muc) {
  return thay_the(thay_the(s, "{d}/", test::noi_duong_dan(thu_muc, "")), "{khong_co}",
                  test::loi_he_thong(test::LOI_KHONG_CO));
}

const std::string NUL(1, '\0');

// Rows run in list order, and an existing target is never replaced. Chain forward: v1->v2 fails
// because v2 is still there, then v2->v3 succeeds, giving 1. Chain backward: v1->v0 frees v1, so
// v2->v1 succeeds, giving 2. Swap: both fail. Shared name: the first row takes z.pdf and the
// second finds it taken. Own name: the file itself counts as an existing target.
std::vector<Ca> cac_ca() {
  // In the refusal case all nine rows are rejected by name alone, and every file stays put.
  // "C:ra.pdf" is refused on both platforms, and "../trong/h.pdf" is refused as a current name.
  return {
      {"no ready rows",
       {"a.pdf", "b.pdf"},
       nullptr,
       {hang("a.pdf", "z.pdf", TT_CHO), hang("b.pdf", "y.pdf", TT_BO_QUA), hang("a.pdf", "w.pdf", "ok"),
        hang("b.pdf", "v.pdf", "TRUNG")},
       0,
       {},
       {"a.pdf", "b.pdf"}},
      {"chain running forward",
       {"doc_v1.pdf", "doc_v2.pdf"},
       nullptr,
       {hang("doc_v1.pdf", "doc_v2.pdf"), hang("doc_v2.pdf", "doc_v3.pdf")},
       1,
       {"doc_v1.pdf: tên mới đã tồn tại (doc_v2.pdf)"},
       {"doc_v1.pdf", "doc_v3.pdf"}},
      {"chain running backward",
       {"doc_v1.pdf", "doc_v2.pdf"},
       nullptr,
       {hang("doc_v1.pdf", "doc_v0.pdf"), hang("doc_v2.pdf", "doc_v1.pdf", TT_TRUNG)},
       2,
       {},
       {"doc_v0.pdf", "doc_v1.pdf"}},
      {"swap",
       {"a.pdf", "b.pdf"},
       nullptr,
       {hang("a.pdf", "b.pdf"), hang("b.pdf", "a.pdf")},
       0,
       {"a.pdf: tên mới đã tồn tại (b.pdf)", "b.pdf: tên mới đã tồn tại (a.pdf)"},
       {"a.pdf", "b.pdf"}},
      {"two rows share a new name",
       {"a.pdf", "b.pdf"},
       nullptr,
       {hang("a.pdf", "z.pdf", TT_TRUNG), hang("b.pdf", "z.pdf", TT_TRUNG)},
       1,
       {"b.pdf: tên mới đã tồn tại (z.pdf)"},
       {"b.pdf", "z.pdf"}},
      {"own name",
       {"Z_0001.pdf"},
       nullptr,
       {hang("Z_0001.pdf", "Z_0001.pdf", TT_TRUNG)},
       0,
       {"Z_0001.pdf: tên mới đã tồn tại (Z_0001.pdf)"},
       {"Z_0001.pdf"}},
      {"target is a folder",
       {"a.pdf"},
       [](const test::ThuMucTam& t) { t.tao_thu_muc("trong/dich.pdf"); },
       {hang("a.pdf", "dich.pdf")},
       0,
       {"a.pdf: tên mới đã tồn tại (dich.pdf)"},
       {"a.pdf", "dich.pdf"}},
      {"names that would leave the folder are refused",
       {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "f.pdf", "g.pdf", "h.pdf"},
       nullptr,
       {hang("a.pdf", "../ra.pdf"), hang("b.pdf", "x/y.pdf"), hang("c.pdf", "x\\y.pdf"), hang("d.pdf", ""),
        hang("e.pdf", ".."), hang("f.pdf", "C:ra.pdf"), hang("g.pdf", "g" + NUL + ".pdf"),
        hang("../trong/h.pdf", "h2.pdf"), hang("h.pdf", ".")},
       0,
       {"a.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm) (../ra.pdf)",
        "b.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm) (x/y.pdf)",
        "c.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm) (x\\y.pdf)",
        "d.pdf: tên mới không hợp lệ (tên rỗng) ()", "e.pdf: tên mới không hợp lệ (không phải tên file) (..)",
        "f.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm) (C:ra.pdf)",
        "g.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm) (g" + NUL + ".pdf)",
        "../trong/h.pdf: tên hiện tại không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm)",
        "h.pdf: tên mới không hợp lệ (không phải tên file) (.)"},
       {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "f.pdf", "g.pdf", "h.pdf"}},
  };
}

// With nullopt, the public pass picks its own strategy. With a value, the folder is opened with
// that strategy forced and the internal pass is called. Either way, each case runs once per entry.
const std::vector<std::pair<std::string, std::optional<CachDoiTen>>> CAC_CACH{
    {"public pass", std::nullopt},
    {"hard link fallback", CachDoiTen::lien_ket_cung},
    {"test-then-rename fallback", CachDoiTen::kiem_roi_doi},
};

void chay_cac_ca(const std::vector<Ca>& ds) {
  for (const auto& [ten_cach, cach] : CAC_CACH) {
    for (const auto& ca : ds) {
      SCOPED_TRACE(ten_cach + ": " + ca.ten);
      // A fresh folder for every strategy and case, so no rename carries over into the next run.
      const auto tam_ptr = tao_thu_muc(ca.file);
      const test::ThuMucTam& tam = *tam_ptr;
      if (ca.chuan_bi) ca.chuan_bi(tam);
      const std::string thu_muc = tam.noi("trong");

      KetQuaDoiTen kq;
      if (!cach) {
        kq = thuc_hien_doi_ten(thu_muc, ca.hang);
      } else {
        nen_tang::LoiHeThong loi;
        // The same loi object is handed to the internal pass along with the handle.
        auto mo = nen_tang::mo_thu_muc_doi_ten(thu_muc, loi, *cach);
        ASSERT_TRUE(mo);
        kq = thu_muc_noi_bo::doi_ten_trong_thu_muc(mo.get(), loi, thu_muc, ca.hang);
      }
      DanhSach loi_mong_doi;
      // Placeholders are expanded against this run's folder, since the error lines carry full
      // paths.
      for (const auto& l : ca.loi) loi_mong_doi.push_back(thay_thu_muc(l, thu_muc));
      EXPECT_EQ(kq.thanh_cong, ca.thanh_cong);
      EXPECT_EQ(kq.loi, loi_mong_doi);
      // Each ready row ends in exactly one outcome: it either succeeds or gives one error line.
      EXPECT_EQ(static_cast<std::size_t>(kq.thanh_cong) + kq.loi.size(), so_hang_san_sang(ca.hang));

      kiem_tra_bao_toan(tam, ca.file, ca.sau);
    }
  }
}

TEST(ThuMucDoiTen, RowOrderOutcomesWithEveryNoReplaceStrategy) {
  chay_cac_ca(cac_ca());
}

// The missing source yields one line with the system message and both full paths. The next row is
// still tried and succeeds, so the count is 1 and the folder ends with only c.pdf.
TEST(ThuMucDoiTen, AVanishedSourceIsReportedAndLaterRowsStillTried) {
  chay_cac_ca({{"vanished source",
                {"b.pdf"},
                nullptr,
                {hang("mat.pdf", "moi.pdf"), hang("b.pdf", "c.pdf")},
                1,
                {"mat.pdf: {khong_co}: '{d}/mat.pdf' -> '{d}/moi.pdf'"},
                {"c.pdf"}}});
}

// Where letter case is ignored, "x.pdf" finds the file itself. The case still expects a rename,
// not an "already exists" error.
TEST(ThuMucDoiTen, ALetterCaseChangeRenames) {
  chay_cac_ca({{"letter case only", {"x.PDF"}, nullptr, {hang("x.PDF", "x.pdf")}, 1, {}, {"x.pdf"}}});
}

// Names the system allows that are not valid Unicode: bytes that are not UTF-8 on POSIX, lone surrogates
// on Windows.
TEST(ThuMucDoiTen, NamesThatAreNotValidUnicodeAreRenamedByWhatWasRead) {
  DALVORINE_CAN_TEN_LA();
  const std::string cu = "b" + test::KY_TU_LA + ".pdf", moi = "c" + test::KY_TU_LA + test::KY_TU_LA + ".pdf";
  chay_cac_ca({{"not valid Unicode", {cu}, nullptr, {hang(cu, moi)}, 1, {}, {moi}}});
}

// A link pointing nowhere counts as an existing target: the pass reports it, and the link is left
// in place.
TEST(ThuMucDoiTen, ADanglingLinkIsAnExistingTarget) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  chay_cac_ca({{"target is a dangling link",
                {"a.pdf"},
                [](const test::ThuMucTam& t) { t.tao_lien_ket("khong_co.pdf", "trong/hong.pdf"); },
                {hang("a.pdf", "hong.pdf")},
                0,
                {"a.pdf: tên mới đã tồn tại (hong.pdf)"},
                {"a.pdf", "hong.pdf"}}});
}

// Another program creates the target right after the pass tested for it.
class KeChenDich final : public nen_tang::ThuMucDoiTen {
 public:
  // Wraps a real handle. co_muc passes straight through, so the existence test sees no target.
  // doi_ten writes "ke chen" under the new name just before forwarding, so the rename itself meets
  // an existing file.
  KeChenDich(std::unique_ptr<nen_tang::ThuMucDoiTen> that, const test::ThuMucTam& tam)
      : that_(std::move(that)), tam_(tam) {}
  nen_tang::CoMuc co_muc(const std::string& ten, nen_tang::LoiHeThong& loi) override {
    return that_->co_muc(ten, loi);
  }
  bool doi_ten(const std::string& cu, const std::string& moi, nen_tang::LoiHeThong& loi) override {
    tam_.tao_file("trong/" + moi, "ke chen");
    return that_->doi_ten(cu, moi, loi);
  }

 private:
  std::unique_ptr<nen_tang::ThuMucDoiTen> that_;
  const test::ThuMucTam& tam_;
};

TEST(ThuMucDoiTen, ATargetCreatedAfterTheTestIsNeverReplaced) {
  // tu_dong, the automatic choice, is covered here along with both forced strategies.
  for (const auto cach : {CachDoiTen::tu_dong, CachDoiTen::lien_ket_cung, CachDoiTen::kiem_roi_doi}) {
    SCOPED_TRACE(static_cast<int>(cach));
    const auto tam = tao_thu_muc({"a.pdf"});
    const std::string thu_muc = tam->noi("trong");
    nen_tang::LoiHeThong loi;
    KeChenDich mo(nen_tang::mo_thu_muc_doi_ten(thu_muc, loi, cach), *tam);
    const auto kq = thu_muc_noi_bo::doi_ten_trong_thu_muc(&mo, loi, thu_muc, {hang("a.pdf", "b.pdf")});
    EXPECT_EQ(kq.thanh_cong, 0);
    // The refusal comes from the rename call itself: the system's "already exists" message with
    // both paths, not the pass's own "tên mới đã tồn tại" line.
    EXPECT_EQ(kq.loi, DanhSach{"a.pdf: " + test::loi_he_thong(test::LOI_DA_CO) + ": '" +
                               test::noi_duong_dan(thu_muc, "a.pdf") + "' -> '" +
                               test::noi_duong_dan(thu_muc, "b.pdf") + "'"});
    // Neither file is touched: a.pdf keeps its content, and the other program's b.pdf is not
    // overwritten.
    EXPECT_EQ(tam->doc("trong/a.pdf"), "a.pdf");
    EXPECT_EQ(tam->doc("trong/b.pdf"), "ke chen");
  }
}

// "da_xoa" is never created. The two ready rows (a and e) each get the folder's "no such file"
// line, and the waiting row c gets nothing. g's bad new name is refused on its own grounds, so
// name checks do not depend on the folder.
TEST(ThuMucDoiTen, AFolderGoneBeforeThePassGivesOneLinePerReadyRow) {
  const auto tam = tao_thu_muc({});
  const std::string thu_muc = tam->noi("da_xoa");
  const std::vector<ResultRow> ds{hang("a.pdf", "b.pdf"), hang("c.pdf", "d.pdf", TT_CHO),
                                  hang("e.pdf", "f.pdf", TT_TRUNG), hang("g.pdf", "../g.pdf")};
  const auto kq = thuc_hien_doi_ten(thu_muc, ds);
  EXPECT_EQ(kq.thanh_cong, 0);
  const std::string loi = ": " + test::loi_he_thong(test::LOI_KHONG_CO) + ": '" + thu_muc + "'";
  EXPECT_EQ(kq.loi,
            (DanhSach{"a.pdf" + loi, "e.pdf" + loi,
                      "g.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục hoặc ký tự cấm) (../g.pdf)"}));
}

// b->y is skipped, so the total is 3 and the callback fires after each ready row: (1,3), (2,3),
// (3,3). a->x frees "a.pdf" for b->a, which leaves a (holding b's content), x and z.
TEST(ThuMucDoiTen, ReportsProgressAfterEachReadyRow) {
  const auto tam = tao_thu_muc({"a.pdf", "b.pdf", "c.pdf"});
  std::vector<std::pair<std::size_t, std::size_t>> tien_do;
  const auto kq =
      thuc_hien_doi_ten(tam->noi("trong"),
                        {hang("a.pdf", "x.pdf"), hang("b.pdf", "y.pdf", TT_BO_QUA), hang("b.pdf", "a.pdf"),
                         hang("c.pdf", "z.pdf")},
                        [&](std::size_t xong, std::size_t tong) { tien_do.emplace_back(xong, tong); });
  EXPECT_EQ(kq.thanh_cong, 3);
  EXPECT_EQ(tien_do, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
  kiem_tra_bao_toan(*tam, {"a.pdf", "b.pdf", "c.pdf"}, {"a.pdf", "x.pdf", "z.pdf"});
}

}  // namespace
}  // namespace dalvorine
