// Rule editing, the extension change, the rescan on demand and the rename through the bridge: exact
// messages with their counts, the rename answer's keys and the files on disk afterwards.
#include <gtest/gtest.h>

#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

// Checks that cap_nhat_quy_tac turns away an empty list, a null or a missing argument with one
// message and leaves the stored rules alone. It also checks that a valid list comes back exactly
// as sent, except for its action values.
TEST(ApiQuyTac, CapNhatQuyTacStoresRulesAsSentWithActionsNormalised) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "BC_002.pdf"});
  PhienApi p(tam.duong_dan());
  const Json goc = p.trang_thai()["quy_tac"];
  // An empty array and a JSON null as the only argument must fail the same way; SCOPED_TRACE
  // prints which of the two is being checked.
  for (const Json& rong : {Json::array(), Json(nullptr)}) {
    SCOPED_TRACE(rong.dump());
    EXPECT_EQ(p.goi("cap_nhat_quy_tac", Json::array({rong})), that_bai("Chưa có quy tắc."));
    // A rejected call must not touch the state: the rules read before the loop are still the ones
    // in the snapshot.
    EXPECT_EQ(p.trang_thai()["quy_tac"], goc);
  }
  // With no argument at all the call fails with the same message as an empty list.
  EXPECT_EQ(p.goi("cap_nhat_quy_tac"), that_bai("Chưa có quy tắc."));

  // Four rules with extra keys (ghi_chu), an action absent from the options ("mac_dinh",
  // "delete"), one with no action, and a second "BC" rule. The JSON escape makes the regex text
  // ^\d+$, and thay_bang keeps its surrounding spaces.
  const Json gui = Json::parse(R"([
      {"kieu_khop":"chinh_xac","gia_tri":"HD","uu_tien":10,"hanh_dong":"mac_dinh","ghi_chu":"của trang"},
      {"kieu_khop":"regex","gia_tri":"^\\d+$","uu_tien":40,"hanh_dong":"delete"},
      {"kieu_khop":"chinh_xac","gia_tri":"BC","uu_tien":5},
      {"kieu_khop":"chinh_xac","gia_tri":"BC","hanh_dong":"thay","thay_bang":"  Báo cáo "}])");
  const Json tl = p.goi("cap_nhat_quy_tac", Json::array({gui}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  // The expected list is the sent one with only the first three actions rewritten. "mac_dinh" and
  // "delete" become "giu", the missing action is added as "giu", and the fourth rule keeps "thay"
  // and its untrimmed text, so duplicates and unknown keys are stored as given.
  Json mong_doi = gui;
  mong_doi[0]["hanh_dong"] = "giu";
  mong_doi[1]["hanh_dong"] = "giu";
  mong_doi[2]["hanh_dong"] = "giu";
  EXPECT_EQ(tl["data"]["quy_tac"], mong_doi);
  // Rows come sorted by old name, BC_002 before HD_001. BC stays in the new name even though the
  // list also holds a "thay" rule for BC.
  EXPECT_EQ(cac_dong(tl["data"]), (std::vector<std::string>{"BC_002.pdf -> BC_002_QĐ_v1.pdf [OK]",
                                                            "HD_001.pdf -> HD_001_QĐ_v1.pdf [OK]"}));
}

// Covers the second and third arguments of cap_nhat_quy_tac: a template record and an
// extension-change record applied together. Null or an absent argument leaves both as they were,
// and an empty object restores the defaults.
TEST(ApiQuyTac, NullKeepsTheTemplateAndTheChangeWhileAnEmptyRecordResetsThem) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf"});
  PhienApi p(tam.duong_dan());
  const Json quy_tac = p.trang_thai()["quy_tac"];
  // The separator "-" joins every part of the template, and a counter starting at 7 is padded to
  // four digits. This gives the template "{stem}-QĐ_v1-{stt:4}" and 0007 in the row's new name.
  const Json cau_hinh = {{"phan_cach", "-"}, {"stt", {{"bat", true}, {"bat_dau", 7}}}};
  // sang is given as ".TXT", yet the new name ends in ".txt": the dot and the upper case do not
  // reach the file name.
  const Json doi_duoi = {{"bat", true}, {"sang", ".TXT"}};
  Json tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac, cau_hinh, doi_duoi}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["hau_to_cuoi"], "{stem}-QĐ_v1-{stt:4}");
  EXPECT_EQ(tl["data"]["stt_bat_dau"], 7);
  // The single row is the sample, so la_mau is true, and doi_duoi true marks that the extension
  // change applied to it.
  EXPECT_EQ(tl["data"]["ket_qua"][0], (Json{{"cu", "HD_001.pdf"},
                                            {"moi", "HD_001-QĐ_v1-0007.txt"},
                                            {"trang_thai", "OK"},
                                            {"la_mau", true},
                                            {"doi_duoi", true}}));
  // The baseline that both null forms below must leave untouched.
  const Json sau_khi_dat = phan_trang_thai(tl["data"]);

  // nullptr for both records, and then omitting them entirely, must each keep the template,
  // counter and change set above.
  tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac, nullptr, nullptr}));
  EXPECT_EQ(phan_trang_thai(tl["data"]), sau_khi_dat);
  tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac}));
  EXPECT_EQ(phan_trang_thai(tl["data"]), sau_khi_dat);

  // Empty objects reset everything: the template returns to "{stem}_QĐ_v1", the counter to 1, and
  // the change switches off with sang "docx".
  tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac, Json::object(), Json::object()}));
  EXPECT_EQ(tl["data"]["hau_to_cuoi"], "{stem}_QĐ_v1");
  EXPECT_EQ(tl["data"]["stt_bat_dau"], 1);
  EXPECT_EQ(tl["data"]["doi_duoi"], (Json{{"bat", false}, {"sang", "docx"}, {"tuy_chinh", false}}));
  EXPECT_EQ(cac_dong(tl["data"]), std::vector<std::string>{"HD_001.pdf -> HD_001_QĐ_v1.pdf [OK]"});
}

// The change record is always stored, but rows are rebuilt only when rules exist and the folder
// can be read; each block uses a fresh folder and session.
TEST(ApiQuyTac, CapNhatDoiDuoiRescansOnlyWithRulesInAValidFolder) {
  const Json sang_docx = {{"bat", true}, {"sang", "docx"}};
  {
    SCOPED_TRACE("rules, valid folder");
    ThuMucTam tam;
    tam.tao_files({"HD_001.pdf"});
    PhienApi p(tam.duong_dan());
    // The answer's data is a full snapshot whose rows were rebuilt with the new extension.
    const Json tl = p.goi("cap_nhat_doi_duoi", Json::array({sang_docx}));
    EXPECT_EQ(cac_dong(tl["data"]), std::vector<std::string>{"HD_001.pdf -> HD_001_QĐ_v1.docx [OK]"});
    // Only the suffix of the rule description is pinned, via find, so the rest of the description
    // can vary.
    EXPECT_EQ(tl["data"]["mo_ta_quy_tac"].get<std::string>().find(" | Đuôi → .docx (chỉ đổi tên)") !=
                  std::string::npos,
              true);
    // null switches it off again.
    EXPECT_EQ(p.goi("cap_nhat_doi_duoi", Json::array({nullptr}))["data"]["doi_duoi"]["bat"], false);
  }
  {
    SCOPED_TRACE("no rules: the listing does not depend on the change");
    ThuMucTam tam;
    // "---.pdf" yields no rules, so its row stays waiting with a dash even though the change is
    // switched on.
    tam.tao_files({"---.pdf"});
    PhienApi p(tam.duong_dan());
    const Json tl = p.goi("cap_nhat_doi_duoi", Json::array({sang_docx}));
    EXPECT_EQ(tl["data"]["doi_duoi"]["bat"], true);
    EXPECT_EQ(cac_dong(tl["data"]), std::vector<std::string>{"---.pdf -> — [CHỜ]"});
  }
  {
    SCOPED_TRACE("rules, folder no longer valid");
    ThuMucTam tam;
    tam.tao_files({"HD_001.pdf"});
    PhienApi p(tam.duong_dan());
    // Choosing a missing folder keeps the rules of the first one; the snapshot taken now is the
    // baseline.
    p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("khong-co"));
    const Json truoc = p.trang_thai();
    const Json tl = p.goi("cap_nhat_doi_duoi", Json::array({sang_docx}));
    ASSERT_EQ(tl["ok"], true);
    // The rows are not rescanned against the missing folder, yet the new extension is still
    // recorded.
    EXPECT_EQ(tl["data"]["ket_qua"], truoc["ket_qua"]);
    EXPECT_EQ(tl["data"]["doi_duoi"]["sang"], "docx");
  }
}

// Exercises quet in three states: without rules it fails, with rules it keeps them and lists new
// files, and against a missing folder it fails and changes nothing.
TEST(ApiQuyTac, QuetRescansWithTheCurrentRulesOrDerivesThemWhenThereAreNone) {
  ThuMucTam tam;
  tam.tao_files({"---.pdf"});
  PhienApi p(tam.duong_dan());
  // The failure still leaves "---.pdf" recorded in file_mau_chon.
  EXPECT_EQ(p.goi("quet"), that_bai("Chưa có quy tắc — chọn thư mục và loại file."));
  EXPECT_EQ(p.trang_thai()["file_mau_chon"], Json::array({"---.pdf"}));

  // Once a name that can be split appears, the same call derives rules from it.
  tam.tao_file("HD_001.pdf");
  Json tl = p.goi("quet");
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["co_quy_tac"], true);

  // With rules, a rescan keeps them (hand edits included) and picks up new files.
  Json sua = tl["data"]["quy_tac"];
  // Every action is set to "giu" and the fixed text is switched off. Each new name then equals the
  // old one, so every row below is skipped.
  for (auto& r : sua) r["hanh_dong"] = "giu";
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({sua, {{"chu", {{"bat", false}}}}}))["ok"], true);
  tam.tao_file("HD_002_signed.pdf");
  tl = p.goi("quet");
  // The rescan returns the edited list unchanged rather than deriving a fresh one.
  EXPECT_EQ(tl["data"]["quy_tac"], sua);
  // "---.pdf" gets its own skip note instead of a name, and the newly created HD_002_signed.pdf is
  // picked up.
  EXPECT_EQ(cac_dong(tl["data"]),
            (std::vector<std::string>{"---.pdf -> (tên rỗng sau xử lý) [BỎ QUA]",
                                      "HD_001.pdf -> HD_001.pdf [BỎ QUA]",
                                      "HD_002_signed.pdf -> HD_002_signed.pdf [BỎ QUA]"}));

  p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("khong-co"));
  const Json truoc = p.trang_thai();
  // The error puts the folder path after a newline; the whole snapshot is compared afterwards, so
  // no key may change.
  EXPECT_EQ(p.goi("quet"), that_bai("Thư mục không tồn tại:\n" + tam.noi("khong-co")));
  EXPECT_EQ(p.trang_thai(), truoc);
}

// Table of situations where doi_ten has no ready row. Each must fail with its own message and
// leave the state, the entries on disk and the progress log untouched.
TEST(ApiQuyTac, DoiTenWithoutReadyRowsSaysWhyAndTouchesNothing) {
  struct Ca {
    std::string ten;
    std::vector<std::string> files;
    bool thay_bc;  // set the BC rule to "thay" without text and turn the fixed text off
    std::string loi;
  };
  // Rows waiting because no rules exist are counted under the missing-replacement message (2
  // here). When both waiting and skipped rows exist, the waiting message is chosen: 2 waiting beat
  // 3 skipped.
  const std::vector<Ca> cac_ca{
      {"empty list", {}, false, "Không có file cần đổi tên."},
      {"no rules",
       {"---.pdf", "_.pdf"},
       false,
       "Có 2 file thiếu nội dung thay thế — kiểm tra cột Hành động = Thay thế."},
      {"only skipped",
       {"HD_001.pdf", "HD_002.pdf", "HD_003.pdf"},
       true,
       "3 file không cần đổi (tên mới trùng tên cũ hoặc bị xóa hết cụm). Kiểm tra lại quy tắc."},
      {"waiting before skipped",
       {"BC_1.pdf", "BC_2.pdf", "HD_001.pdf", "HD_002.pdf", "HD_003.pdf"},
       true,
       "Có 2 file thiếu nội dung thay thế — kiểm tra cột Hành động = Thay thế."},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    ThuMucTam tam;
    tam.tao_files(ca.files);
    PhienApi p(tam.duong_dan());
    // Only rules whose gia_tri is "BC" change; with no such rule the edit just switches the fixed
    // text off.
    if (ca.thay_bc) {
      Json quy_tac = p.trang_thai()["quy_tac"];
      for (auto& r : quy_tac) {
        if (r["gia_tri"] == "BC") r["hanh_dong"] = "thay";
      }
      ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({quy_tac, {{"chu", {{"bat", false}}}}}))["ok"], true);
    }
    const Json truoc = p.trang_thai();
    EXPECT_EQ(p.goi("doi_ten"), that_bai(ca.loi));
    EXPECT_EQ(p.trang_thai(), truoc);
    // An unchanged entry count on disk shows nothing was renamed or created.
    EXPECT_EQ(tam.ten_cac_muc().size(), ca.files.size());
    // No progress report is sent when nothing is renamed.
    EXPECT_EQ(p.host.tien_do_da_bao(), Json::array());
  }
}

// Twelve files with BC set to "thay" and no text: the ten ready rows are renamed, and the answer
// carries a fresh snapshot.
TEST(ApiQuyTac, DoiTenRenamesTheReadyRowsAndRescans) {
  ThuMucTam tam;
  tam.tao_files(MUOI_HAI_FILE);
  PhienApi p(tam.duong_dan());
  Json quy_tac = p.trang_thai()["quy_tac"];
  quy_tac[0]["hanh_dong"] = "thay";  // BC, without a text
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({quy_tac, {{"chu", {{"bat", false}}}}}))["ok"], true);

  const Json tl = p.goi("doi_ten");
  // The rename answer's keys come in a fixed order, with the counts first, then the errors, then
  // the snapshot under data.
  EXPECT_EQ(cac_khoa(tl), (std::vector<std::string>{"ok", "thanh_cong", "tong", "tong_chon", "loi", "data"}));
  EXPECT_EQ(tl["ok"], true);
  // thanh_cong, tong and tong_chon are all 10 here, with an empty error list.
  EXPECT_EQ(tl["thanh_cong"], 10);
  EXPECT_EQ(tl["tong"], 10);
  EXPECT_EQ(tl["tong_chon"], 10);
  EXPECT_EQ(tl["loi"], Json::array());
  // The files on disk now carry the planned names: the two HD_005 files got counters 0001 and
  // 0002, and the waiting BC-7.pdf kept its name.
  EXPECT_EQ(tam.ten_cac_muc(),
            (std::vector<std::string>{"BC-7.pdf", "HD_001.pdf", "HD_002.pdf", "HD_003.pdf", "HD_005_0001.pdf",
                                      "HD_005_0002.pdf", "HD_006.pdf", "HD_007.pdf", "HD_008.pdf",
                                      "HD_009.pdf", "HD_010.pdf", "HD_011.pdf"}));
  // The rescan kept the rules, the template and the samples as they were.
  EXPECT_EQ(tl["data"]["quy_tac"], quy_tac);
  // After the rename every planned name is already in place, so 11 rows are skipped and BC-7 still
  // waits: 0 + 1 + 11 = 12.
  EXPECT_EQ(tl["data"]["thong_ke"], "Quét 12 file · Sẽ đổi: 0 | Trùng: 0 | Chờ: 1 | Bỏ qua: 11");
  // The sample list still names HD_005_scan.pdf although that file was just renamed.
  EXPECT_EQ(tl["data"]["file_mau"], Json::array({"BC-7.pdf", "HD_001.pdf", "HD_005_scan.pdf"}));

  const Json& tien_do = p.host.tien_do_da_bao();
  ASSERT_FALSE(tien_do.empty());
  // The final report covers all ten files.
  EXPECT_EQ(tien_do.back(), (Json{{"viec", "doi_ten"}, {"xong", 10}, {"tong", 10}}));
}

// For 1000 ready files the progress log must stay small yet still advance step by step.
TEST(ApiQuyTac, DoiTenReportsProgressInStepsNotPerFile) {
  // The window carries each report to the page as a message: a large folder must not send one per file.
  ThuMucTam tam;
  std::vector<std::string> ten;
  // Each name carries a suffix that the rules remove, so all 1000 differ from their targets and
  // are ready.
  for (int i = 1; i <= 1000; ++i) ten.push_back("A_" + std::to_string(i) + "_signed.pdf");
  tam.tao_files(ten);
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.trang_thai()["doi_ten_ke_hoach"]["so_file_san_sang"], 1000);
  ASSERT_EQ(p.goi("doi_ten")["thanh_cong"], 1000);

  const Json& tien_do = p.host.tien_do_da_bao();
  ASSERT_FALSE(tien_do.empty());
  // With 1000 files, between 100 and 201 reports means each report covers several files on
  // average.
  EXPECT_LE(tien_do.size(), 201u);
  EXPECT_GE(tien_do.size(), 100u);  // still a bar that moves
  // Each report must raise xong strictly and name the same total of 1000.
  std::int64_t truoc = 0;
  for (const Json& mot : tien_do) {
    EXPECT_EQ(mot["tong"], 1000);
    EXPECT_GT(mot["xong"].get<std::int64_t>(), truoc);
    truoc = mot["xong"].get<std::int64_t>();
  }
  EXPECT_EQ(tien_do.back(), (Json{{"viec", "doi_ten"}, {"xong", 1000}, {"tong", 1000}}));
}

// Targets that appear between the scan and the rename are reported per file without stopping the
// other renames.
TEST(ApiQuyTac, DoiTenReportsEachFileItCouldNotRename) {
  ThuMucTam tam;
  tam.tao_files({"A_1_signed.pdf", "A_2_signed.pdf", "A_3.pdf"});
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.trang_thai()["doi_ten_ke_hoach"]["so_file_san_sang"], 3);
  // A directory takes one target name, and a plain file created next takes another, both after the
  // plan counted three ready rows.
  tam.tao_thu_muc("A_1_QĐ_v1.pdf");  // appears after the scan
  tam.tao_file("A_3_QĐ_v1.pdf");
  const Json tl = p.goi("doi_ten");
  ASSERT_EQ(tl["ok"], true);
  EXPECT_EQ(tl["thanh_cong"], 1);
  EXPECT_EQ(tl["tong"], 3);
  // Each error names the old file and, in parentheses, the target that already exists; a directory
  // blocks the rename just as a file does.
  EXPECT_EQ(tl["loi"], Json::array({"A_1_signed.pdf: tên mới đã tồn tại (A_1_QĐ_v1.pdf)",
                                    "A_3.pdf: tên mới đã tồn tại (A_3_QĐ_v1.pdf)"}));
  EXPECT_TRUE(tam.co("A_2_QĐ_v1.pdf"));
  // The blocked source file is still on disk under its old name.
  EXPECT_TRUE(tam.co("A_1_signed.pdf"));
}

}  // namespace
}  // namespace dalvorine::test
