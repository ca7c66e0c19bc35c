// Saving a rule set over an older one, interrupted at each step that matters (the new file cannot be
// created, the move over the old one fails for lack of space, the process is killed just before or just
// after the move): the old file is always whole or the new one is, never half of either, a failure
// leaves no stray file beside it, and what a kill left is cleared by the next save.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/loi/ho_tro_loi.hpp"

namespace dalvorine::test {
namespace {

std::string doc(const std::string& duong_dan) {
  std::ifstream f(duong_dan, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(BoQuyTacLoi, AnInterruptedSaveNeverLeavesHalfAFile) {
  struct TruongHop {
    std::string ten;
    std::map<std::string, std::string> bien;
    bool bi_giet;
    bool moi_da_thay;  // the new content is in place afterwards
  };
  const std::vector<TruongHop> bang{
      {"temp not created",
       {{"DLV_LOI_HAM", "openat_excl"}, {"DLV_LOI_LAN", "1"}, {"DLV_LOI_ERRNO", "28"}},
       false,
       false},
      {"move fails",
       {{"DLV_LOI_HAM", "renameat"}, {"DLV_LOI_LAN", "1"}, {"DLV_LOI_ERRNO", "28"}},
       false,
       false},
      {"killed before the move",
       {{"DLV_LOI_HAM", "renameat"}, {"DLV_LOI_LAN", "1"}, {"DLV_LOI_GIET", "truoc"}},
       true,
       false},
      {"killed after the move",
       {{"DLV_LOI_HAM", "renameat"}, {"DLV_LOI_LAN", "1"}, {"DLV_LOI_GIET", "sau"}},
       true,
       true},
  };
  for (const auto& th : bang) {
    SCOPED_TRACE(th.ten);
    ThuMucTam tam;
    tam.tao_thu_muc("tm");
    tam.tao_thu_muc("bộ");
    for (const char* ten : {"HD_001.pdf", "HD_002_signed.pdf"}) tam.tao_file(std::string("tm/") + ten);
    const std::string bo = tam.noi("bộ/Hợp đồng.dalvorine.json");
    {
      PhienShell sh(tam.noi("tm"), {});
      ASSERT_EQ(sh.goi("luu_bo_quy_tac", {bo}), (Json{{"ok", true}, {"duong_dan", bo}}));
    }
    const std::string cu = doc(bo);
    ASSERT_FALSE(cu.empty());

    PhienShell sh(tam.noi("tm"), voi_chen_loi(th.bien));
    // A new name template makes the new file differ from the old one.
    const Json quy_tac = sh.goi("lay_trang_thai")["quy_tac"];
    ASSERT_TRUE(sh.goi("cap_nhat_quy_tac",
                       Json::array({quy_tac, Json{{"chu", Json{{"bat", true}, {"gia_tri", "MỚI"}}}}}))["ok"]);
    const auto tl = sh.gui("luu_bo_quy_tac", {bo});
    if (th.bi_giet) {
      EXPECT_FALSE(tl.has_value());
      const int trang_thai = sh.ket_thuc();
      EXPECT_TRUE(WIFSIGNALED(trang_thai) && WTERMSIG(trang_thai) == SIGKILL);
    } else {
      ASSERT_TRUE(tl.has_value());
      const Json kq = tl->value("result", Json());
      EXPECT_EQ(kq["ok"], false);
      EXPECT_TRUE(
          kq["error"].get<std::string>().starts_with("Không lưu được bộ quy tắc:\n" + bo + "\n[Errno 28] "))
          << kq;
    }
    const std::string sau = doc(bo);
    if (th.moi_da_thay) {
      EXPECT_NE(sau, cu);
      EXPECT_NE(sau.find("MỚI"), std::string::npos);
    } else {
      EXPECT_EQ(sau, cu);
    }
    // Only a kill can leave the new file behind it (a hidden name of our own); a failure never does.
    const auto muc = tam.ten_cac_muc("bộ");
    if (!th.bi_giet) {
      EXPECT_EQ(muc, std::vector<std::string>{"Hợp đồng.dalvorine.json"});
    } else {
      // The next save clears what the killed one left, and only that: another document's temporary
      // file stays.
      tam.tao_file("bộ/.Khác.dalvorine.json.tmp999999-0");
      PhienShell lai(tam.noi("tm"), {});
      ASSERT_EQ(lai.goi("luu_bo_quy_tac", {bo}), (Json{{"ok", true}, {"duong_dan", bo}}));
      EXPECT_EQ(tam.ten_cac_muc("bộ"),
                (std::vector<std::string>{".Khác.dalvorine.json.tmp999999-0", "Hợp đồng.dalvorine.json"}));
    }
  }
}

}  // namespace
}  // namespace dalvorine::test
