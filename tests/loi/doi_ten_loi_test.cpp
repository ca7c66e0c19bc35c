// The rename pass of the real shell under injected faults: an entry appearing at the target, a target
// that is a folder or a dangling link, a source gone or turned into a folder, the folder deleted or
// swapped mid-pass, an errno at one row of a 10,000-file pass, and the process killed mid-pass. In each:
// nothing is lost, every ready row not renamed has its one line, nothing outside the folder changes,
// and the shell answers the next call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "tests/loi/ho_tro_loi.hpp"

namespace dalvorine::test {
namespace {

// A root with the folder "tm" (the files to rename), "khac" (another folder) and "giu" (where the
// shim puts what it takes away).
class GocThu {
 public:
  explicit GocThu(int so_file) {
    chmod(tam.duong_dan().c_str(), 0755);
    tam.tao_thu_muc("tm");
    tam.tao_thu_muc("khac");
    tam.tao_thu_muc("giu");
    tam.tao_file("khac/khac_01.pdf", "khac");
    for (int i = 1; i <= so_file; ++i) {
      char ten[64];
      std::snprintf(ten, sizeof ten, "tm/bao_cao_%05d.pdf", i);
      tam.tao_file(ten, std::string(static_cast<std::size_t>(i % 7), 'x'));
    }
  }
  std::string noi(const std::string& ten) const { return tam.noi(ten); }
  ThuMucTam tam;
};

// One shell started in the folder, one pass: the rows before, the disk around it, the answer, the
// next call's answer.
struct Luot {
  std::vector<HangSanSang> hang;
  AnhChup truoc, sau;
  Json tra_loi, tiep;
};

Luot chay_luot(const GocThu& goc, const std::map<std::string, std::string>& bien) {
  Luot l;
  PhienShell sh(goc.noi("tm"), voi_chen_loi(bien));
  l.hang = hang_san_sang(giu_moi_cum(sh));
  l.truoc = chup(goc.tam.duong_dan());
  l.tra_loi = sh.goi("doi_ten");
  l.sau = chup(goc.tam.duong_dan());
  l.tiep = sh.goi("lay_trang_thai");
  EXPECT_EQ(sh.ket_thuc(), 0);
  return l;
}

struct CaLoi {
  std::string ten;
  std::map<std::string, std::string> bien;               // besides the root-relative paths filled in below
  std::set<std::size_t> hang_loi;                        // ready rows (from 1) that must fail
  std::string trong_dong;                                // what each of their lines holds
  std::string thu_muc_sau = "tm";                        // where the renamed files are
  std::function<void(const Luot&, const GocThu&)> them;  // what else the case shows
};

TEST(DoiTenLoi, EachFaultCostsOnlyItsRowsAndLosesNothing) {
  const auto moi_cua = [](const Luot& l, std::size_t i) { return "tm/" + l.hang[i - 1].moi; };
  const std::vector<CaLoi> cac_ca{
      {"a file appears at the target before the rename",
       {{"DLV_LOI_TAO", "file"}},
       {2},
       "[Errno 17] File exists",
       "tm",
       [&](const Luot& l, const GocThu& g) {
         EXPECT_EQ(l.sau.at(moi_cua(l, 2)).kieu, "file");
         EXPECT_EQ(g.tam.doc(moi_cua(l, 2)), "ke-chen");  // the newcomer is not replaced
       }},
      {"a folder appears at the target",
       {{"DLV_LOI_TAO", "thu_muc"}},
       {2},
       "[Errno 17] File exists",
       "tm",
       [&](const Luot& l, const GocThu&) { EXPECT_EQ(l.sau.at(moi_cua(l, 2)).kieu, "thu_muc"); }},
      {"a link appears at the target",
       {{"DLV_LOI_TAO", "lien_ket"}},
       {2},
       "[Errno 17] File exists",
       "tm",
       [&](const Luot& l, const GocThu&) { EXPECT_EQ(l.sau.at(moi_cua(l, 2)).dich, "/etc/hostname"); }},
      {"a dangling link appears at the target",
       {{"DLV_LOI_TAO", "lien_ket_hong"}},
       {2},
       "[Errno 17] File exists",
       "tm",
       [&](const Luot& l, const GocThu&) { EXPECT_EQ(l.sau.at(moi_cua(l, 2)).kieu, "lien_ket"); }},
      {"the source is moved away",
       {{"DLV_LOI_NGUON", "ra_ngoai"}},
       {2},
       "[Errno 2] No such file or directory",
       "tm",
       [&](const Luot& l, const GocThu&) { EXPECT_EQ(l.sau.at("giu/" + l.hang[1].cu).kieu, "file"); }},
      // Acts on the pass's own test of the source (row 2: the target's test is call 3, the source's 4).
      {"the source is replaced by a folder",
       {{"DLV_LOI_NGUON", "thu_muc"}, {"DLV_LOI_HAM", "fstatat"}, {"DLV_LOI_LAN", "4"}},
       {2},
       "[Errno 21] Is a directory",
       "tm",
       [&](const Luot& l, const GocThu&) {
         // The folder that took the file's name is not renamed: only files are.
         EXPECT_EQ(l.sau.at("tm/" + l.hang[1].cu).kieu, "thu_muc");
         EXPECT_FALSE(l.sau.count(moi_cua(l, 2)));
       }},
      {"the folder is deleted before the third rename",
       {{"DLV_LOI_THU_MUC", "xoa"}, {"DLV_LOI_LAN", "3"}},
       {3, 4, 5, 6},
       "[Errno 2] No such file or directory",
       "giu",
       [&](const Luot& l, const GocThu&) { EXPECT_FALSE(l.sau.count("tm")); }},
      {"the folder is swapped for a link to another folder before the third rename",
       {{"DLV_LOI_THU_MUC", "doi"}, {"DLV_LOI_LAN", "3"}},
       {},
       "",
       "giu/thu_muc_cu",
       [&](const Luot& l, const GocThu&) {
         EXPECT_EQ(l.sau.at("tm").kieu, "lien_ket");
         // The renames went on in the folder the pass opened, never into the link's target.
         EXPECT_EQ(l.truoc.at("khac/khac_01.pdf"), l.sau.at("khac/khac_01.pdf"));
         EXPECT_EQ(l.sau.size() - l.truoc.size(), 1u);  // only giu/thu_muc_cu is new
       }},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    GocThu goc(6);
    auto bien = ca.bien;
    bien.emplace("DLV_LOI_HAM", "renameat2");
    bien.emplace("DLV_LOI_LAN", "2");
    bien["DLV_LOI_GIU"] = goc.noi("giu");
    bien["DLV_LOI_KHAC"] = goc.noi("khac");
    bien["DLV_LOI_DUONG_DAN"] = goc.noi("tm");
    const Luot l = chay_luot(goc, bien);
    ASSERT_EQ(l.hang.size(), 6u);
    const auto kq = kiem_tra_luot(l.hang, l.tra_loi, l.truoc, l.sau, "tm", ca.thu_muc_sau);
    for (std::size_t i = 1; i <= kq.size(); ++i) {
      EXPECT_EQ(kq[i - 1].da_doi, !ca.hang_loi.count(i)) << "row " << i;
      if (ca.hang_loi.count(i)) {
        EXPECT_NE(kq[i - 1].dong.find(ca.trong_dong), std::string::npos) << kq[i - 1].dong;
      }
    }
    kiem_tra_khong_mat(l.truoc, l.sau, "tm/");
    kiem_tra_ngoai_khong_doi(l.truoc, l.sau, {"tm", "giu"});
    kiem_tra_con_tra_loi(l.tiep);
    if (ca.them) ca.them(l, goc);
  }
}

// A target that already exists when its row comes is caught by the test before the rename.
TEST(DoiTenLoi, TargetThatIsAFolderOrADanglingLinkIsAnExistingName) {
  GocThu goc(3);
  PhienShell sh(goc.noi("tm"), voi_chen_loi({}));
  const auto hang = hang_san_sang(giu_moi_cum(sh));
  ASSERT_EQ(hang.size(), 3u);
  goc.tam.tao_thu_muc("tm/" + hang[0].moi);
  goc.tam.tao_lien_ket("khong-co", "tm/" + hang[1].moi);
  const AnhChup truoc = chup(goc.tam.duong_dan());
  const Json tl = sh.goi("doi_ten");
  const AnhChup sau = chup(goc.tam.duong_dan());
  const auto kq = kiem_tra_luot(hang, tl, truoc, sau, "tm", "tm");
  ASSERT_EQ(kq.size(), 3u);
  EXPECT_EQ(kq[0].dong, hang[0].cu + ": tên mới đã tồn tại (" + hang[0].moi + ")");
  EXPECT_EQ(kq[1].dong, hang[1].cu + ": tên mới đã tồn tại (" + hang[1].moi + ")");
  EXPECT_TRUE(kq[2].da_doi);
  EXPECT_EQ(sau.at("tm/" + hang[0].moi).kieu, "thu_muc");
  EXPECT_EQ(sau.at("tm/" + hang[1].moi).dich, "khong-co");
  kiem_tra_khong_mat(truoc, sau, "tm/");
  kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
  kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
}

// Five passes over the same 10,000 files (each rescan makes every row ready again), each with one
// errno at one row: that row alone gets a line naming the error, every other file is renamed.
TEST(DoiTenLoi, AnErrnoAtOneRowOfALargePassCostsThatRowOnly) {
  constexpr int SO_FILE = 10000;
  struct Ma {
    int so;
    std::string mo_ta;
    std::size_t hang;  // ready row (from 1) that gets it
  };
  const std::vector<Ma> cac_ma{{5, "Input/output error", 1},
                               {28, "No space left on device", 4321},
                               {18, "Invalid cross-device link", 7777},
                               {40, "Too many levels of symbolic links", 9999},
                               {36, "File name too long", 10000}};
  std::string bang;
  for (std::size_t i = 0; i < cac_ma.size(); ++i) {
    bang +=
        (i ? "," : "") + std::to_string(i * SO_FILE + cac_ma[i].hang) + ":" + std::to_string(cac_ma[i].so);
  }
  GocThu goc(SO_FILE);
  PhienShell sh(goc.noi("tm"), voi_chen_loi({{"DLV_LOI_HAM", "renameat2"}, {"DLV_LOI_BANG", bang}}));
  auto hang = hang_san_sang(giu_moi_cum(sh));
  for (const auto& ma : cac_ma) {
    SCOPED_TRACE(ma.mo_ta);
    ASSERT_EQ(hang.size(), static_cast<std::size_t>(SO_FILE));
    const AnhChup truoc = chup(goc.tam.duong_dan());
    const Json tl = sh.goi("doi_ten");
    const AnhChup sau = chup(goc.tam.duong_dan());
    const auto kq = kiem_tra_luot(hang, tl, truoc, sau, "tm", "tm");
    ASSERT_EQ(tl.at("loi").size(), 1u) << tl.at("loi").dump();
    const std::string& dong = kq[ma.hang - 1].dong;
    EXPECT_EQ(dong, hang[ma.hang - 1].cu + ": [Errno " + std::to_string(ma.so) + "] " + ma.mo_ta + ": '" +
                        goc.noi("tm/" + hang[ma.hang - 1].cu) + "' -> '" +
                        goc.noi("tm/" + hang[ma.hang - 1].moi) + "'");
    kiem_tra_khong_mat(truoc, sau, "tm/");
    kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
    hang = hang_san_sang(tl.at("data"));
  }
  kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
}

// Killed before or after its 50th rename: every file is under its old name or its new one, never both,
// never neither; exactly the renames made before the kill are done.
TEST(DoiTenLoi, KilledMidPassLeavesEveryFileUnderItsOldOrNewName) {
  for (const std::string luc : {"truoc", "sau"}) {
    SCOPED_TRACE(luc);
    GocThu goc(200);
    PhienShell sh(goc.noi("tm"),
                  voi_chen_loi({{"DLV_LOI_HAM", "renameat2"}, {"DLV_LOI_LAN", "50"}, {"DLV_LOI_GIET", luc}}));
    const auto hang = hang_san_sang(giu_moi_cum(sh));
    ASSERT_EQ(hang.size(), 200u);
    const AnhChup truoc = chup(goc.tam.duong_dan());
    EXPECT_FALSE(sh.gui("doi_ten").has_value());
    const int trang_thai = sh.ket_thuc();
    EXPECT_TRUE(WIFSIGNALED(trang_thai) && WTERMSIG(trang_thai) == SIGKILL);
    const AnhChup sau = chup(goc.tam.duong_dan());
    const auto noi = noi_o_moi(truoc, sau, "tm/");
    std::size_t da_doi = 0;
    for (const auto& h : hang) {
      const auto& o = noi.at("tm/" + h.cu);
      ASSERT_EQ(o.size(), 1u) << h.cu;
      EXPECT_TRUE(o[0] == "tm/" + h.cu || o[0] == "tm/" + h.moi) << o[0];
      da_doi += o[0] == "tm/" + h.moi;
    }
    EXPECT_EQ(da_doi, luc == "truoc" ? 49u : 50u);
    kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
  }
}

}  // namespace
}  // namespace dalvorine::test

namespace dalvorine::test {
namespace {

// Where the file system lacks the no-replace rename (forced here: the first rename answers EINVAL), a
// file moves by link + unlink; a kill between the two leaves that one file under both names, the
// content never lost, and every other file under exactly one of its names.
TEST(DoiTenLoi, KilledBetweenLinkAndUnlinkLeavesOneFileUnderBothNames) {
  GocThu goc(5);
  PhienShell sh(goc.noi("tm"), voi_chen_loi({{"DLV_LOI_HAM", "renameat2,linkat"},
                                             {"DLV_LOI_BANG", "1:22"},
                                             {"DLV_LOI_LAN", "3"},
                                             {"DLV_LOI_GIET", "sau"}}));
  const auto hang = hang_san_sang(giu_moi_cum(sh));
  ASSERT_EQ(hang.size(), 5u);
  const AnhChup truoc = chup(goc.tam.duong_dan());
  EXPECT_FALSE(sh.gui("doi_ten").has_value());
  sh.ket_thuc();
  const AnhChup sau = chup(goc.tam.duong_dan());
  const auto noi = noi_o_moi(truoc, sau, "tm/");
  const std::vector<std::vector<std::string>> mong_doi{{"tm/" + hang[0].moi},
                                                       {"tm/" + hang[1].cu, "tm/" + hang[1].moi},
                                                       {"tm/" + hang[2].cu},
                                                       {"tm/" + hang[3].cu},
                                                       {"tm/" + hang[4].cu}};
  for (std::size_t i = 0; i < hang.size(); ++i) {
    auto o = noi.at("tm/" + hang[i].cu);
    std::sort(o.begin(), o.end());
    EXPECT_EQ(o, mong_doi[i]) << hang[i].cu;
  }
  kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
}

}  // namespace
}  // namespace dalvorine::test

namespace dalvorine::test {
namespace {

// Where the no-replace rename is missing (forced: the first rename answers EINVAL), a file moves by link +
// unlink. When the old name cannot be removed, the new one is taken away again and the row fails; when
// even that fails, the file is left under both names, and its line says so.
TEST(DoiTenLoi, AnOldNameThatCannotBeRemovedAfterTheLinkIsUndoneOrReported) {
  struct Ca {
    std::string ten;
    std::string bang;  // counted calls: 1 renameat2, 2 linkat, 3 unlinkat of the old name, 4 of the new
    bool hai_ten;
  };
  for (const Ca& ca : {Ca{"the new name is taken away again", "1:22,3:13", false},
                       Ca{"the new name cannot be taken away either", "1:22,3:13,4:1", true}}) {
    SCOPED_TRACE(ca.ten);
    GocThu goc(3);
    const Luot l = chay_luot(goc, {{"DLV_LOI_HAM", "renameat2,linkat,unlinkat"}, {"DLV_LOI_BANG", ca.bang}});
    ASSERT_EQ(l.hang.size(), 3u);
    const auto kq = kiem_tra_luot(l.hang, l.tra_loi, l.truoc, l.sau, "tm", "tm");
    EXPECT_FALSE(kq[0].da_doi);
    EXPECT_TRUE(kq[1].da_doi);
    EXPECT_TRUE(kq[2].da_doi);
    const HangSanSang& h = l.hang[0];
    const std::string cu = goc.noi("tm/" + h.cu), moi = goc.noi("tm/" + h.moi);
    std::string dong = h.cu + ": [Errno 13] Permission denied: '" + cu + "' -> '" + moi + "'";
    if (ca.hai_ten) {
      dong += " — file hiện mang cả hai tên, " + h.cu + " và " + h.moi +
              ", vì không xóa được tên mới: [Errno 1] Operation not permitted: '" + moi + "'";
    }
    EXPECT_EQ(kq[0].dong, dong);
    auto o = noi_o_moi(l.truoc, l.sau, "tm/").at("tm/" + h.cu);
    std::vector<std::string> mong_doi{"tm/" + h.cu};
    if (ca.hai_ten) mong_doi.push_back("tm/" + h.moi);
    std::sort(o.begin(), o.end());
    std::sort(mong_doi.begin(), mong_doi.end());
    EXPECT_EQ(o, mong_doi);
    kiem_tra_khong_mat(l.truoc, l.sau, "tm/");
    kiem_tra_ngoai_khong_doi(l.truoc, l.sau, {"tm"});
    kiem_tra_con_tra_loi(l.tiep);
  }
}

}  // namespace
}  // namespace dalvorine::test
