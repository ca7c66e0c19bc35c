// The rename pass on real folders: row-order outcomes (chains, swaps, shared names), targets that exist in
// any form, vanished files and folders, the names each platform refuses, a change of letter case, paths
// beyond MAX_PATH, a target that appears between the test and the rename, and each of the no-replace
// strategies. Every case checks that each ready row has exactly one
// outcome and that every file is still there under exactly one name, inside the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "logic/doi_ten.hpp"
#include "logic/doi_ten/noi_bo.hpp"
#include "logic/thu_muc/cu_phap_duong_dan.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;
using nen_tang::CachDoiTen;

// The status defaults to TT_OK, so a row built without one is ready and the pass acts on it.
ResultRow hang(std::string cu, std::string moi, std::string_view tt = TT_OK) {
  return {std::move(cu), std::move(moi), std::string(tt)};
}

// Only statuses equal to TT_OK or TT_TRUNG count as ready. Other spellings such as "ok" or "TRUNG"
// in the "no ready rows" case are left out. chay_cac_ca compares this count with successes plus
// error lines.
std::size_t so_hang_san_sang(const std::vector<ResultRow>& ds) {
  std::size_t n = 0;
  for (const auto& h : ds) n += (h.trang_thai == TT_OK || h.trang_thai == TT_TRUNG) ? 1 : 0;
  return n;
}

// Every original file (each holds its own original name) is in "trong" exactly once, the folder holds
// exactly `sau`, and nothing appeared beside it.
void kiem_tra_bao_toan(const test::ThuMucTam& tam, const DanhSach& file, const DanhSach& sau) {
  // ten_cac_muc sorts bytewise, so every expected `sau` list must already be in bytewise order for
  // the comparison below.
  const DanhSach ten = tam.ten_cac_muc("trong");
  // Maps each regular file's content to how often it occurs. Every original file holds its own
  // original name, so a lost file is a missing key and a duplicated one is a count of 2.
  std::map<std::string, int> noi_dung;
  for (const auto& t : ten) {
    // la_file leaves out folders and links made by chuan_bi, so only real files are weighed
    // against the originals.
    if (tam.la_file("trong/" + t)) ++noi_dung[tam.doc("trong/" + t)];
  }
  EXPECT_EQ(ten, sau);
  std::map<std::string, int> moi_file_mot_lan;
  for (const auto& t : file) moi_file_mot_lan[t] = 1;
  EXPECT_EQ(noi_dung, moi_file_mot_lan);
  // The top folder must hold only "trong", which catches a rename that left the folder, such as
  // one to "../ra.pdf".
  EXPECT_EQ(tam.ten_cac_muc(), DanhSach{"trong"});
}

// A temporary folder with the sub-folder "trong" holding the given files.
std::unique_ptr<test::ThuMucTam> tao_thu_muc(const DanhSach& file) {
  // Returned through a pointer because ThuMucTam deletes its copy operations and so cannot be
  // moved out by value.
  auto tam = std::make_unique<test::ThuMucTam>();
  tam->tao_thu_muc("trong");
  // The content is the file's own name, which is what kiem_tra_bao_toan uses to recognise each
  // original after renaming.
  for (const auto& t : file) tam->tao_file("trong/" + t, t);
  return tam;
}

struct Ca {
  std::string ten;
  DanhSach file;
  std::function<void(const test::ThuMucTam&)> chuan_bi;
  std::vector<ResultRow> hang;
  // How many ready rows the pass must report as renamed.
  std::int64_t thanh_cong;
  DanhSach loi;  // "{d}/" stands for the folder path and its separator, "{khong_co}" for "no such file"
  DanhSach sau;  // entries of the folder afterwards
};

// Replaces every occurrence of `mau`. The next search starts after the inserted value, so a value
// that itself contains the pattern is not expanded again.
std::string thay_the(std::string s, const std::string& mau, const std::string& gia_tri) {
  for (auto i = s.find(mau); i != std::string::npos; i = s.find(mau, i + gia_tri.size()))
    s.replace(i, mau.size(), gia_tri);
  return s;
}

// "{d}/" becomes noi_duong_dan of the folder and an empty name, which is the folder and its
// separator. "{khong_co}" becomes the platform's formatted not-found error. For a folder /t/trong,
// "{d}/mat.pdf" gives "/t/trong/mat.pdf".
std::string thay_thu_muc(const std::string& s, const std::string& thu_muc) {
  return thay_the(thay_the(s, "{d}/", test::noi_duong_dan(thu_muc, "")), "{khong_co}",
                  test::loi_he_thong(test::LOI_KHONG_CO));
}

// A one-character string holding '\0'. Concatenating it, as in "g" + NUL + ".pdf", keeps the NUL
// inside the name, which a plain literal could not do.
const std::string NUL(1, '\0');

std::vector<Ca> cac_ca() {
  // Rows run in order against the folder as it stands. In the forward chain, doc_v2.pdf still
  // exists when row one runs, so only row two succeeds. In the backward chain, row one frees
  // doc_v1.pdf for row two. A swap fails both ways, and no temporary name is used.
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
  };
}

// A strategy of nullopt means the public thuc_hien_doi_ten. The others open the folder with a
// forced strategy and call the internal pass, so each no-replace method meets the same cases.
const std::vector<std::pair<std::string, std::optional<CachDoiTen>>> CAC_CACH{
    {"public pass", std::nullopt},
    {"hard link fallback", CachDoiTen::lien_ket_cung},
    {"test-then-rename fallback", CachDoiTen::kiem_roi_doi},
};

// Every case runs once per strategy, each time in a fresh temporary folder, so no run sees
// another's renames.
void chay_cac_ca(const std::vector<Ca>& ds) {
  for (const auto& [ten_cach, cach] : CAC_CACH) {
    for (const auto& ca : ds) {
      SCOPED_TRACE(ten_cach + ": " + ca.ten);
      const auto tam_ptr = tao_thu_muc(ca.file);
      const test::ThuMucTam& tam = *tam_ptr;
      if (ca.chuan_bi) ca.chuan_bi(tam);
      const std::string thu_muc = tam.noi("trong");

      KetQuaDoiTen kq;
      // The public pass opens the folder itself. The forced strategies open it here and hand the
      // same LoiHeThong on to the internal pass.
      if (!cach) {
        kq = thuc_hien_doi_ten(thu_muc, ca.hang);
      } else {
        nen_tang::LoiHeThong loi;
        auto mo = nen_tang::mo_thu_muc_doi_ten(thu_muc, loi, *cach);
        // ASSERT_TRUE returns from chay_cac_ca on failure, so one folder that cannot be opened
        // ends every remaining case and strategy.
        ASSERT_TRUE(mo);
        kq = doi_ten_noi_bo::doi_ten_trong_thu_muc(mo.get(), loi, thu_muc, ca.hang);
      }
      DanhSach loi_mong_doi;
      // Placeholders are filled with this run's folder path, which differs on every run.
      for (const auto& l : ca.loi) loi_mong_doi.push_back(thay_thu_muc(l, thu_muc));
      EXPECT_EQ(kq.thanh_cong, ca.thanh_cong);
      EXPECT_EQ(kq.loi, loi_mong_doi);
      // Each ready row must give exactly one outcome: a success or one error line, never both and
      // never none.
      EXPECT_EQ(static_cast<std::size_t>(kq.thanh_cong) + kq.loi.size(), so_hang_san_sang(ca.hang));

      kiem_tra_bao_toan(tam, ca.file, ca.sau);
    }
  }
}

TEST(ThuMucDoiTen, RowOrderOutcomesWithEveryNoReplaceStrategy) {
  chay_cac_ca(cac_ca());
}

// mat.pdf was never created, so its row fails with the system's not-found error and both paths.
// b.pdf is still renamed after it.
TEST(ThuMucDoiTen, AVanishedSourceIsReportedAndLaterRowsStillTried) {
  chay_cac_ca({{"vanished source",
                {"b.pdf"},
                nullptr,
                {hang("mat.pdf", "moi.pdf"), hang("b.pdf", "c.pdf")},
                1,
                {"mat.pdf: {khong_co}: '{d}/mat.pdf' -> '{d}/moi.pdf'"},
                {"c.pdf"}}});
}

// On a file system that ignores case, the new name finds the file itself. The row must still count
// as a success under every strategy.
TEST(ThuMucDoiTen, ALetterCaseChangeRenames) {
  chay_cac_ca({{"letter case only", {"x.PDF"}, nullptr, {hang("x.PDF", "x.pdf")}, 1, {}, {"x.pdf"}}});
}

// Names the system allows that are not valid Unicode: bytes that are not UTF-8 on POSIX, lone surrogates
// on Windows.
TEST(ThuMucDoiTen, NamesThatAreNotValidUnicodeAreRenamedByWhatWasRead) {
  // Skips where the system cannot store such a name (Wine) and fails on any other system that
  // refuses it.
  DALVORINE_CAN_TEN_LA();
  // Only `moi` may remain afterwards, so the exact bytes of `cu` and `moi` must reach the system
  // unchanged.
  const std::string cu = "b" + test::KY_TU_LA + ".pdf", moi = "c" + test::KY_TU_LA + test::KY_TU_LA + ".pdf";
  chay_cac_ca({{"not valid Unicode", {cu}, nullptr, {hang(cu, moi)}, 1, {}, {moi}}});
}

TEST(ThuMucDoiTen, ADanglingLinkIsAnExistingTarget) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  // A link whose target does not exist still occupies its name. The row fails as an existing
  // target, and the link stays in place.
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
  // Wraps a real folder from mo_thu_muc_doi_ten, and every call except doi_ten is passed straight
  // through.
  KeChenDich(std::unique_ptr<nen_tang::ThuMucDoiTen> that, const test::ThuMucTam& tam)
      : that_(std::move(that)), tam_(tam) {}
  nen_tang::CoMuc co_muc(const std::string& ten, nen_tang::LoiHeThong& loi) override {
    return that_->co_muc(ten, loi);
  }
  // Creates the target with content "ke chen" just before the real rename. The name is free when
  // the pass tests for it and taken when it renames.
  bool doi_ten(const std::string& cu, const std::string& moi, nen_tang::LoiHeThong& loi) override {
    tam_.tao_file("trong/" + moi, "ke chen");
    return that_->doi_ten(cu, moi, loi);
  }
  bool la_chinh_no(const std::string& cu, const std::string& moi) override {
    return that_->la_chinh_no(cu, moi);
  }
  nen_tang::KetQuaDoiChinhNo doi_ten_chinh_no(const std::string& cu, const std::string& moi,
                                              nen_tang::LoiHeThong& loi) override {
    return that_->doi_ten_chinh_no(cu, moi, loi);
  }

 private:
  std::unique_ptr<nen_tang::ThuMucDoiTen> that_;
  // Held by reference, so the ThuMucTam must outlive this object.
  const test::ThuMucTam& tam_;
};

// tu_dong is included here, unlike CAC_CACH, so that the automatic choice is also held to never
// replacing.
TEST(ThuMucDoiTen, ATargetCreatedAfterTheTestIsNeverReplaced) {
  for (const auto cach : {CachDoiTen::tu_dong, CachDoiTen::lien_ket_cung, CachDoiTen::kiem_roi_doi}) {
    SCOPED_TRACE(static_cast<int>(cach));
    const auto tam = tao_thu_muc({"a.pdf"});
    const std::string thu_muc = tam->noi("trong");
    nen_tang::LoiHeThong loi;
    KeChenDich mo(nen_tang::mo_thu_muc_doi_ten(thu_muc, loi, cach), *tam);
    const auto kq = doi_ten_noi_bo::doi_ten_trong_thu_muc(&mo, loi, thu_muc, {hang("a.pdf", "b.pdf")});
    EXPECT_EQ(kq.thanh_cong, 0);
    // The failure is the system's already-exists error with both full paths, not a "tên mới đã tồn
    // tại" line. The target only appeared after the test.
    EXPECT_EQ(kq.loi, DanhSach{"a.pdf: " + test::loi_he_thong(test::LOI_DA_CO) + ": '" +
                               test::noi_duong_dan(thu_muc, "a.pdf") + "' -> '" +
                               test::noi_duong_dan(thu_muc, "b.pdf") + "'"});
    // The intruder's file is not replaced, and a.pdf keeps both its name and its content.
    EXPECT_EQ(tam->doc("trong/a.pdf"), "a.pdf");
    EXPECT_EQ(tam->doc("trong/b.pdf"), "ke chen");
  }
}

// "da_xoa" is never created, so opening the folder fails before any rename.
TEST(ThuMucDoiTen, AFolderGoneBeforeThePassGivesOneLinePerReadyRow) {
  const auto tam = tao_thu_muc({});
  const std::string thu_muc = tam->noi("da_xoa");
  const std::vector<ResultRow> ds{hang("a.pdf", "b.pdf"), hang("c.pdf", "d.pdf", TT_CHO),
                                  hang("e.pdf", "f.pdf", TT_TRUNG), hang("g.pdf", "../g.pdf")};
  const auto kq = thuc_hien_doi_ten(thu_muc, ds);
  EXPECT_EQ(kq.thanh_cong, 0);
  // The folder error line names only the folder. The TT_CHO row c.pdf gets no line, since it is
  // not ready.
  const std::string loi = ": " + test::loi_he_thong(test::LOI_KHONG_CO) + ": '" + thu_muc + "'";
  EXPECT_EQ(kq.loi, (DanhSach{"a.pdf" + loi, "e.pdf" + loi,
                              "g.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục) (../g.pdf)"}));
}

// The TT_BO_QUA row is not ready, so the total is 3 and progress is reported once per ready row.
// b.pdf -> a.pdf succeeds because row one has already moved a.pdf to x.pdf.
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

// A folder and a name joined as the platform's messages show them.
std::string hien_thi(std::string thu_muc, const std::string& ten) {
  if (test::LA_WINDOWS) std::replace(thu_muc.begin(), thu_muc.end(), '/', '\\');
  return thu_muc + test::PHAN_CACH + ten;
}

TEST(ThuMucDoiTen, NamesThePlatformForbidsChangesOrReservesAreRefusedBeforeTheRename) {
  const std::string phan_cach = "tên mới không hợp lệ (chứa dấu phân cách thư mục)";
  const std::string cam = "tên mới không hợp lệ (chứa ký tự Windows không cho phép: < > : \" | ? *)";
  const std::string dieu_khien = "tên mới không hợp lệ (chứa ký tự điều khiển)";
  const std::string cuoi = "tên mới không hợp lệ (kết thúc bằng dấu chấm hoặc dấu cách)";
  const std::string thiet_bi = "tên mới không hợp lệ (trùng tên thiết bị dành riêng của Windows)";
  struct Ca {
    std::string cu, moi;
    std::optional<std::string> posix, windows;  // the line after "{cu}: ", or none for a rename
    bool chi_posix = false;                     // a current name only POSIX systems can hold
  };
  const std::vector<Ca> cac_ca{
      {"a.pdf", "../ra.pdf", phan_cach, phan_cach},
      {"b.pdf", "x/y.pdf", phan_cach, phan_cach},
      {"c.pdf", "x\\y.pdf", std::nullopt, phan_cach},
      {"d.pdf", "", "tên mới không hợp lệ (tên rỗng)", "tên mới không hợp lệ (tên rỗng)"},
      {"e.pdf", "..", "tên mới không hợp lệ (không phải tên file)",
       "tên mới không hợp lệ (không phải tên file)"},
      {"f.pdf", "C:ra.pdf", std::nullopt, cam},
      {"g.pdf", "g" + NUL + ".pdf", "tên mới không hợp lệ (chứa ký tự NUL)", dieu_khien},
      {"h.pdf", "h\x1f.pdf", std::nullopt, dieu_khien},
      {"i.pdf", "i?.pdf", std::nullopt, cam},
      {"j.pdf", "b.pdf.", std::nullopt, cuoi},
      {"k.pdf", "k.pdf ", std::nullopt, cuoi},
      {"l.pdf", "CON.pdf", std::nullopt, thiet_bi},
      {"m.pdf", "lpt\u00b9", std::nullopt, thiet_bi},
      {"n.pdf", "NUL_1.pdf", std::nullopt, std::nullopt},
      {"../trong/o.pdf", "o2.pdf", "tên hiện tại không hợp lệ (chứa dấu phân cách thư mục)",
       "tên hiện tại không hợp lệ (chứa dấu phân cách thư mục)"},
      {"p\\q.pdf", "pq.pdf", std::nullopt, std::nullopt, true},
      {"C:r.pdf", "r.pdf", std::nullopt, std::nullopt, true},
  };
  // o.pdf is created so the row "../trong/o.pdf" has a real file it could reach. It must still be
  // there, unrenamed, afterwards.
  DanhSach file{"o.pdf"}, sau{"o.pdf"}, loi;
  std::vector<ResultRow> ds;
  for (const auto& ca : cac_ca) {
    if (ca.chi_posix && test::LA_WINDOWS) continue;
    // A current name with '/' is not made as a file. It only points at o.pdf through the parent
    // folder.
    const bool la_cu_that = ca.cu.find('/') == std::string::npos;
    if (la_cu_that) file.push_back(ca.cu);
    ds.push_back(hang(ca.cu, ca.moi));
    const auto& dong = test::LA_WINDOWS ? ca.windows : ca.posix;
    if (dong) {
      // Only new-name refusals end with the new name in parentheses, e.g. "a.pdf: tên mới không
      // hợp lệ (chứa dấu phân cách thư mục) (../ra.pdf)". Current-name refusals have no such
      // suffix.
      loi.push_back(ca.cu + ": " + *dong + (dong->rfind("tên mới", 0) == 0 ? " (" + ca.moi + ")" : ""));
      // A refused file stays under its current name. The "../trong/o.pdf" row adds nothing, since
      // o.pdf is already expected.
      if (la_cu_that) sau.push_back(ca.cu);
    } else {
      sau.push_back(ca.moi);
    }
  }
  // Sorted to match ten_cac_muc's bytewise order.
  std::sort(sau.begin(), sau.end());
  const auto tam = tao_thu_muc(file);
  const auto kq = thuc_hien_doi_ten(tam->noi("trong"), ds);
  EXPECT_EQ(kq.loi, loi);
  // Every row here has TT_OK, so every row must give exactly one outcome.
  EXPECT_EQ(static_cast<std::size_t>(kq.thanh_cong) + kq.loi.size(), ds.size());
  kiem_tra_bao_toan(*tam, file, sau);
}

// A folder where every name is found, as a file system that ignores letter case finds x.PDF under x.pdf,
// with scripted answers to the identity question and to the rename between spellings.
class ThuMucKhongPhanBietHoa final : public nen_tang::ThuMucDoiTen {
 public:
  // `chinh_no` scripts la_chinh_no's answer and `ket_qua` scripts doi_ten_chinh_no's answer. The
  // `goi` list records the order in which the pass asks.
  ThuMucKhongPhanBietHoa(bool chinh_no, nen_tang::KetQuaDoiChinhNo ket_qua)
      : chinh_no_(chinh_no), ket_qua_(ket_qua) {}
  // Every name is reported as present, as a case-ignoring file system finds x.PDF when asked for
  // x.pdf.
  nen_tang::CoMuc co_muc(const std::string&, nen_tang::LoiHeThong&) override { return nen_tang::CoMuc::co; }
  bool doi_ten(const std::string& cu, const std::string& moi, nen_tang::LoiHeThong&) override {
    goi.push_back("doi_ten " + cu + " " + moi);
    return true;
  }
  bool la_chinh_no(const std::string& cu, const std::string& moi) override {
    goi.push_back("la_chinh_no " + cu + " " + moi);
    return chinh_no_;
  }
  nen_tang::KetQuaDoiChinhNo doi_ten_chinh_no(const std::string& cu, const std::string& moi,
                                              nen_tang::LoiHeThong& loi) override {
    goi.push_back("doi_ten_chinh_no " + cu + " " + moi);
    // The third field is the temporary name, which the expected line then shows after "file đang
    // mang tên tạm".
    if (ket_qua_ == nen_tang::KetQuaDoiChinhNo::loi) loi = {5, "Input/output error", ".dalvorine-7-0"};
    return ket_qua_;
  }
  DanhSach goi;

 private:
  bool chinh_no_;
  nen_tang::KetQuaDoiChinhNo ket_qua_;
};

TEST(ThuMucDoiTen, ALetterCaseChangeRenamesTheFileThatTheNewNameFinds) {
  using nen_tang::KetQuaDoiChinhNo;
  const std::string thu_muc = "/thu/muc";
  // The prefix of the scripted error: code 5 under the platform's error label.
  const std::string ma = "[" + std::string(nen_tang::TEN_MA_LOI) + " 5] Input/output error: '";
  struct Ca {
    std::string ten;
    std::string cu, moi;
    bool chinh_no;
    KetQuaDoiChinhNo ket_qua;
    DanhSach loi, goi;
  };
  // With identical names, the pass asks nothing and fails at once. When la_chinh_no says another
  // entry holds the name, it fails without renaming. da_ton_tai is also reported as an existing
  // name. The loi result gives a system error line that names the temporary name.
  const std::vector<Ca> cac_ca{
      {"the file itself under another spelling",
       "x.PDF",
       "x.pdf",
       true,
       KetQuaDoiChinhNo::xong,
       {},
       {"la_chinh_no x.PDF x.pdf", "doi_ten_chinh_no x.PDF x.pdf"}},
      {"another entry holds the name",
       "x.PDF",
       "x.pdf",
       false,
       KetQuaDoiChinhNo::xong,
       {"x.PDF: tên mới đã tồn tại (x.pdf)"},
       {"la_chinh_no x.PDF x.pdf"}},
      {"the new name is the old one",
       "x.pdf",
       "x.pdf",
       true,
       KetQuaDoiChinhNo::xong,
       {"x.pdf: tên mới đã tồn tại (x.pdf)"},
       {}},
      {"an entry took the name meanwhile",
       "x.PDF",
       "x.pdf",
       true,
       KetQuaDoiChinhNo::da_ton_tai,
       {"x.PDF: tên mới đã tồn tại (x.pdf)"},
       {"la_chinh_no x.PDF x.pdf", "doi_ten_chinh_no x.PDF x.pdf"}},
      {"the file is left under its temporary name",
       "x.PDF",
       "x.pdf",
       true,
       KetQuaDoiChinhNo::loi,
       {"x.PDF: " + ma + hien_thi(thu_muc, "x.PDF") + "' -> '" + hien_thi(thu_muc, "x.pdf") +
        "' — file đang mang tên tạm .dalvorine-7-0"},
       {"la_chinh_no x.PDF x.pdf", "doi_ten_chinh_no x.PDF x.pdf"}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    ThuMucKhongPhanBietHoa mo(ca.chinh_no, ca.ket_qua);
    // "/thu/muc" is never touched, because every file system call goes to the scripted folder. It
    // only appears in messages.
    const auto kq = doi_ten_noi_bo::doi_ten_trong_thu_muc(&mo, {}, thu_muc, {hang(ca.cu, ca.moi)});
    EXPECT_EQ(kq.thanh_cong, ca.loi.empty() ? 1 : 0);
    EXPECT_EQ(kq.loi, ca.loi);
    EXPECT_EQ(mo.goi, ca.goi);
  }
}

// doi_ten_chinh_no is called directly on a real folder. Where case counts, this is a plain rename
// between two spellings, yet it must still report xong.
TEST(ThuMucDoiTen, ARenameBetweenSpellingsNeverReplacesAndLeavesNoTemporaryName) {
  for (const auto& [ten_cach, cach] : CAC_CACH) {
    SCOPED_TRACE(ten_cach);
    const auto tam = tao_thu_muc({"a.PDF"});
    nen_tang::LoiHeThong loi;
    const auto mo = nen_tang::mo_thu_muc_doi_ten(tam->noi("trong"), loi, cach.value_or(CachDoiTen::tu_dong));
    ASSERT_TRUE(mo);
    EXPECT_EQ(mo->doi_ten_chinh_no("a.PDF", "a.pdf", loi), nen_tang::KetQuaDoiChinhNo::xong) << loi.mo_ta;
    // Only a.pdf may remain, so neither the old spelling nor a temporary name is left behind.
    kiem_tra_bao_toan(*tam, {"a.PDF"}, {"a.pdf"});
  }
}

// Two hard links whose names differ in case only, on a file system that compares case: one file, yet the
// new name is another entry. The file goes to its temporary name and back, and the row says so.
TEST(ThuMucDoiTen, HardLinksWhoseNamesDifferInCaseStayTwoNames) {
#ifdef _WIN32
  GTEST_SKIP() << "two entries whose names differ in letter case only cannot be made where case is ignored";
#else
  for (const auto& [ten_cach, cach] : CAC_CACH) {
    SCOPED_TRACE(ten_cach);
    test::ThuMucTam tam;
    tam.tao_file("b.PDF", "b");
    // POSIX link() makes b.pdf a second name of the same file, which is only possible where case
    // is compared.
    ASSERT_EQ(link(tam.noi("b.PDF").c_str(), tam.noi("b.pdf").c_str()), 0);
    nen_tang::LoiHeThong loi;
    const auto mo = nen_tang::mo_thu_muc_doi_ten(tam.duong_dan(), loi, cach.value_or(CachDoiTen::tu_dong));
    ASSERT_TRUE(mo);
    // The identity question says yes, since both names are one file.
    EXPECT_TRUE(mo->la_chinh_no("b.PDF", "b.pdf"));
    const auto kq =
        doi_ten_noi_bo::doi_ten_trong_thu_muc(mo.get(), loi, tam.duong_dan(), {hang("b.PDF", "b.pdf")});
    // The pass still refuses, because b.pdf is a separate entry. Renaming onto it would drop one
    // of the two names.
    EXPECT_EQ(kq.loi, DanhSach{"b.PDF: tên mới đã tồn tại (b.pdf)"});
    // Both names survive. The file went to its temporary name and came back.
    EXPECT_EQ(tam.ten_cac_muc(), (DanhSach{"b.PDF", "b.pdf"}));
  }
  // Two distinct files are never taken for one.
  const auto tam = tao_thu_muc({"c.PDF", "c.pdf"});
  nen_tang::LoiHeThong loi;
  const auto mo = nen_tang::mo_thu_muc_doi_ten(tam->noi("trong"), loi);
  ASSERT_TRUE(mo);
  // The two files hold different contents, their own names, and are distinct files, so the answer
  // must be no.
  EXPECT_FALSE(mo->la_chinh_no("c.PDF", "c.pdf"));
#endif
}

// Windows' MAX_PATH is 260 characters; deeper folders are reached through the long-path form.
TEST(ThuMucDoiTen, AFolderPathLongerThan260CharactersIsListedAndRenamed) {
  test::ThuMucTam tam;
  std::vector<std::string> cac_tang;  // each folder of the deep path, from the top
  // Five levels of 60 letters each, 'a' to 'e', give 5 * 60 + 4 separators = 304 characters below
  // the temporary root.
  for (int i = 0; i < 5; ++i)
    cac_tang.push_back((i ? cac_tang.back() + "/" : "") + std::string(60, static_cast<char>('a' + i)));
  const std::string& sau = cac_tang.back();
  tam.tao_thu_muc(sau);
  tam.tao_file(sau + "/HD_001.pdf", "1");
  tam.tao_file(sau + "/HD_002.pdf", "2");
  // mingw's std::filesystem can neither list nor remove a folder beyond MAX_PATH, so the test takes its
  // entries away one by one, in the long form, deepest first.
  struct DonDep {
    const test::ThuMucTam& tam;
    const std::vector<std::string>& cac_tang;
    // DonDep is declared after `tam`, so it is destroyed first and empties the tree before
    // ThuMucTam's own removal runs.
    ~DonDep() {
      std::error_code ec;
      const auto xoa = [&](const std::string& ten) {
        std::filesystem::remove(test::duong_dan_he_thong(nen_tang::dang_dai_windows(tam.noi(ten))), ec);
      };
      // Removes the files under every name they may hold, whether the renames ran or not. Removing
      // a missing name only sets `ec`.
      for (const char* ten : {"/HD_001.pdf", "/HD_002.pdf", "/Đơn ĐK_12.pdf"}) xoa(cac_tang.back() + ten);
      // Deepest first, because a folder can only be removed once it is empty.
      for (auto it = cac_tang.rbegin(); it != cac_tang.rend(); ++it) xoa(*it);
    }
  } don_dep{tam, cac_tang};

  const std::string thu_muc = chuan_hoa_duong_dan_thu_muc(std::string_view(tam.noi(sau)));
  // Confirms the path really exceeds 260 characters, so the long-path form is needed.
  ASSERT_GT(thu_muc.size(), 300u);
  EXPECT_TRUE(thu_muc_hop_le(thu_muc));
  EXPECT_EQ(danh_sach_ten_file_thu_muc(thu_muc, {"pdf"}), (DanhSach{"HD_001.pdf", "HD_002.pdf"}));
  // Row one frees HD_001.pdf, which row two then takes. Both succeed only because rows run in
  // order.
  const auto kq =
      thuc_hien_doi_ten(thu_muc, {hang("HD_001.pdf", "Đơn ĐK_12.pdf"), hang("HD_002.pdf", "HD_001.pdf")});
  EXPECT_EQ(kq.thanh_cong, 2);
  EXPECT_EQ(kq.loi, DanhSach{});
  EXPECT_EQ(tam.doc(sau + "/Đơn ĐK_12.pdf"), "1");
  EXPECT_EQ(tam.doc(sau + "/HD_001.pdf"), "2");
  EXPECT_FALSE(tam.co(sau + "/HD_002.pdf"));
}

TEST(ThuMucDoiTen, SystemErrorLinesAreOneSentenceWithThePlatformsSeparators) {
  const auto tam = tao_thu_muc({});
  // As a caller may hand the folder over: the platform's separator and "/" mixed on Windows.
  const std::string thu_muc = tam->duong_dan() + "/trong";
  const auto kq = thuc_hien_doi_ten(thu_muc, {hang("mat.pdf", "moi.pdf")});
  ASSERT_EQ(kq.loi.size(), 1u);
  const std::string& dong = kq.loi[0];
  // Code 2 is the not-found code on both platforms: ERROR_FILE_NOT_FOUND on Windows and ENOENT on
  // POSIX.
  const std::string dau = "mat.pdf: [" + std::string(nen_tang::TEN_MA_LOI) + " 2] ";
  const std::string duoi =
      ": '" + hien_thi(thu_muc, "mat.pdf") + "' -> '" + hien_thi(thu_muc, "moi.pdf") + "'";
  ASSERT_EQ(dong.rfind(dau, 0), 0u) << dong;
  // Demands a non-empty description between the prefix and the quoted paths.
  ASSERT_GT(dong.size(), dau.size() + duoi.size()) << dong;
  ASSERT_EQ(dong.substr(dong.size() - duoi.size()), duoi) << dong;
  const std::string mo_ta = dong.substr(dau.size(), dong.size() - dau.size() - duoi.size());
  // The description must be one sentence: no line breaks and no final period, as loi_he_thong
  // strips them.
  EXPECT_EQ(mo_ta.find_first_of("\r\n"), std::string::npos) << mo_ta;
  EXPECT_NE(mo_ta.back(), '.') << mo_ta;
  EXPECT_EQ(dau + mo_ta, "mat.pdf: " + test::loi_he_thong(test::LOI_KHONG_CO));
}

}  // namespace
}  // namespace dalvorine
