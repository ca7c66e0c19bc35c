// The undo of the real shell under injected faults: an entry appearing at an old name in the instant
// before the file goes back, a failing rename, a file moved away meanwhile, and the process killed
// mid-undo. In each: nothing lost, nothing replaced, every file under exactly one name, one outcome per
// file (restored, or one line).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/loi/ho_tro_loi.hpp"

namespace dalvorine::test {
namespace {

// A root with the folder "tm" holding `so_file` files and "giu" where the shim puts what it takes away.
void tao_goc(const ThuMucTam& tam, int so_file) {
  chmod(tam.duong_dan().c_str(), 0755);
  tam.tao_thu_muc("tm");
  tam.tao_thu_muc("giu");
  for (int i = 1; i <= so_file; ++i) {
    char ten[64];
    std::snprintf(ten, sizeof ten, "tm/bao_cao_%05d.pdf", i);
    tam.tao_file(ten, std::string(static_cast<std::size_t>(i % 7 + 1), 'x'));
  }
}

// Where each file of the folder is after the undo: the row index it belongs to, and whether it is under
// its old name (true) or its new one (false). Fails the test when a file is lost or under two names.
std::vector<bool> duoi_ten_cu(const std::vector<HangSanSang>& hang, const AnhChup& truoc,
                              const AnhChup& sau) {
  const auto noi = noi_o_moi(truoc, sau, "tm/");
  std::vector<bool> kq;
  for (const auto& h : hang) {
    const auto& o = noi.at("tm/" + h.cu);
    EXPECT_EQ(o.size(), 1u) << h.cu;
    if (o.size() != 1) {
      kq.push_back(false);
      continue;
    }
    EXPECT_TRUE(o[0] == "tm/" + h.cu || o[0] == "tm/" + h.moi) << o[0];
    kq.push_back(o[0] == "tm/" + h.cu);
  }
  return kq;
}

struct CaLoi {
  std::string ten;
  std::map<std::string, std::string> bien;  // the k of DLV_LOI_LAN counts the pass's 6 renames too
  std::size_t hang_loi;                     // the one row (from 1) whose file stays under its new name
  std::string trong_dong;
};

TEST(HoanTacLoi, EachFaultCostsOnlyItsFileAndLosesNothing) {
  const std::vector<CaLoi> cac_ca{
      {"an entry appears at the old name just before the rename back",
       {{"DLV_LOI_HAM", "renameat2"}, {"DLV_LOI_LAN", "8"}, {"DLV_LOI_TAO", "file"}},
       5,
       "[Errno 17] File exists"},
      {"the rename back fails",
       {{"DLV_LOI_HAM", "renameat2"}, {"DLV_LOI_LAN", "9"}, {"DLV_LOI_ERRNO", "5"}},
       4,
       "[Errno 5] Input/output error"},
      {"the file is moved away just before the rename back",
       {{"DLV_LOI_HAM", "renameat2"}, {"DLV_LOI_LAN", "10"}, {"DLV_LOI_NGUON", "ra_ngoai"}},
       3,
       "[Errno 2] No such file or directory"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    ThuMucTam tam;
    tao_goc(tam, 6);
    auto bien = ca.bien;
    bien["DLV_LOI_GIU"] = tam.noi("giu");
    PhienShell sh(tam.noi("tm"), voi_chen_loi(bien));
    const auto hang = hang_san_sang(giu_moi_cum(sh));
    ASSERT_EQ(hang.size(), 6u);
    const AnhChup truoc = chup(tam.duong_dan());
    ASSERT_EQ(sh.goi("doi_ten")["thanh_cong"], 6);
    const Json tl = sh.goi("hoan_tac");
    const AnhChup sau = chup(tam.duong_dan());

    EXPECT_EQ(tl["thanh_cong"], 5);
    EXPECT_EQ(tl["tong"], 6);
    ASSERT_EQ(tl["loi"].size(), 1u);
    const std::string dong = tl["loi"][0];
    const auto& h = hang[ca.hang_loi - 1];
    EXPECT_EQ(dong.rfind(h.moi + " → " + h.cu + ": ", 0), 0u) << dong;
    EXPECT_NE(dong.find(ca.trong_dong), std::string::npos) << dong;
    kiem_tra_khong_mat(truoc, sau, "tm/");
    if (ca.bien.count("DLV_LOI_NGUON")) continue;  // that file now lies in "giu", where the shim put it
    const auto o_ten_cu = duoi_ten_cu(hang, truoc, sau);
    for (std::size_t i = 0; i < hang.size(); ++i) EXPECT_EQ(o_ten_cu[i], i + 1 != ca.hang_loi) << hang[i].cu;
    if (ca.bien.count("DLV_LOI_TAO")) {
      EXPECT_EQ(tam.doc("tm/" + h.cu), "ke-chen");  // never replaced
    }
    kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
  }
}

// Killed before or after the 50th rename back (the newest renames go back first): every file is under
// its old name or its new one, never both, never neither; exactly the renames back made before the kill
// are done, and they are those of the last rows.
TEST(HoanTacLoi, KilledMidUndoLeavesEveryFileUnderItsOldOrNewName) {
  for (const std::string luc : {"truoc", "sau"}) {
    SCOPED_TRACE(luc);
    ThuMucTam tam;
    tao_goc(tam, 200);
    PhienShell sh(
        tam.noi("tm"),
        voi_chen_loi({{"DLV_LOI_HAM", "renameat2"}, {"DLV_LOI_LAN", "250"}, {"DLV_LOI_GIET", luc}}));
    const auto hang = hang_san_sang(giu_moi_cum(sh));
    ASSERT_EQ(hang.size(), 200u);
    const AnhChup truoc = chup(tam.duong_dan());
    ASSERT_EQ(sh.goi("doi_ten")["thanh_cong"], 200);
    EXPECT_FALSE(sh.gui("hoan_tac").has_value());
    const int trang_thai = sh.ket_thuc();
    EXPECT_TRUE(WIFSIGNALED(trang_thai) && WTERMSIG(trang_thai) == SIGKILL);
    const AnhChup sau = chup(tam.duong_dan());
    const std::size_t so_da_tra = luc == "truoc" ? 49 : 50;
    const auto o_ten_cu = duoi_ten_cu(hang, truoc, sau);
    for (std::size_t i = 0; i < hang.size(); ++i) EXPECT_EQ(o_ten_cu[i], i >= 200 - so_da_tra) << hang[i].cu;
    kiem_tra_ngoai_khong_doi(truoc, sau, {"tm"});
  }
}

}  // namespace
}  // namespace dalvorine::test
