// Folder, file-type and sample operations through the bridge: their exact messages, the state each
// failure leaves (the two that leave it out of step included) and the dialogs they open.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

// Each case runs in its own session over the same folder. A null answer, an empty list or an empty
// queue all count as a cancel: the reply is exactly {"ok": false} with no message, the state is
// unchanged, and only one dialog was opened, starting at the current folder.
TEST(ApiMau, CancelledDialogsAnswerOkFalseAloneAndChangeNothing) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "HD_002.pdf"});
  struct Ca {
    std::string thao_tac;
    Json tra_loi;  // what the dialog returns; "none" queues nothing
  };
  const std::vector<Ca> cac_ca{
      {"chon_thu_muc", nullptr},  {"chon_thu_muc", Json::array()},  {"chon_thu_muc", "none"},
      {"chon_file_mau", nullptr}, {"chon_file_mau", Json::array()}, {"chon_file_mau", "none"},
  };
  // A fresh session per case keeps the host's list of opened dialogs to this case alone, so the
  // check that exactly one dialog was opened holds.
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.thao_tac + " " + ca.tra_loi.dump());
    PhienApi p(tam.duong_dan());
    const Json truoc = p.trang_thai();
    // With "none" nothing is queued, so the third case of each operation meets a dialog with no
    // prepared answer at all.
    if (ca.tra_loi != "none") p.host.xep_tra_loi(ca.tra_loi);
    EXPECT_EQ(p.goi(ca.thao_tac), (Json{{"ok", false}}));
    EXPECT_EQ(p.trang_thai(), truoc);
    ASSERT_EQ(p.host.hop_thoai_da_mo().size(), 1u);
    const Json& hop_thoai = p.host.hop_thoai_da_mo()[0];
    EXPECT_EQ(hop_thoai["initial"], tam.duong_dan());
    // The folder dialog offers no filters. The file dialog offers one filter per selected type,
    // here only PDF.
    EXPECT_EQ(hop_thoai["kind"], ca.thao_tac == "chon_thu_muc" ? "folder" : "files");
    EXPECT_EQ(hop_thoai["filters"],
              ca.thao_tac == "chon_thu_muc" ? Json::array() : Json::array({"PDF (*.pdf)"}));
  }
}

// The chosen folder holds two .docx files and one .xyz file. The selected types become ["docx"],
// the two .docx files become the samples, and the automatic scan counts 2 files, all to be
// renamed.
TEST(ApiMau, ChonThuMucSuggestsTypesAndRunsTheAutomaticScan) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf"});
  tam.tao_thu_muc("moi");
  tam.tao_files({"moi/Bao cao_01.docx", "moi/Bao cao_02.docx", "moi/ghi chu.xyz"});
  PhienApi p(tam.duong_dan());
  // Only the first path of a list counts.
  const Json tl = p.goi_sau_hop_thoai("chon_thu_muc", Json::array({tam.noi("moi") + "/", tam.duong_dan()}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  const Json& s = tl["data"];
  // The stored folder is the first path of the list without its trailing "/"; the second path is
  // ignored.
  EXPECT_EQ(s["thu_muc"], tam.noi("moi"));
  EXPECT_EQ(s["loai_file"], Json::array({"docx"}));
  EXPECT_EQ(s["tu_dong_quet"], true);
  EXPECT_EQ(s["file_mau_chon"], Json::array({"Bao cao_01.docx", "Bao cao_02.docx"}));
  EXPECT_EQ(s["thong_ke"], "Quét 2 file · Sẽ đổi: 2 | Trùng: 0 | Chờ: 0 | Bỏ qua: 0");

  // Choosing the same folder again is not short-cut: hand-edited rules give way to derived ones.
  Json sua = s["quy_tac"];
  // The first derived rule is edited by hand so that choosing the same folder again can show the
  // edit being dropped.
  sua[0]["hanh_dong"] = "xoa";
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({sua}))["ok"], true);
  const Json lai = p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("moi"));
  EXPECT_EQ(lai["data"]["quy_tac"], s["quy_tac"]);
  // The second dialog starts at the folder chosen by the first call, not at the session's starting
  // folder.
  EXPECT_EQ(p.host.hop_thoai_da_mo()[1]["initial"], tam.noi("moi"));
}

TEST(ApiMau, ChonThuMucOnABadPathStoresItAndKeepsTheRestOutOfStep) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "HD_002.pdf"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  // The raw path has surrounding spaces and a trailing "/". The failure message echoes it exactly
  // as given, while the stored folder is the trimmed path.
  const std::string raw = "  " + tam.noi("khong-co") + "/ ";
  EXPECT_EQ(p.goi_sau_hop_thoai("chon_thu_muc", raw), that_bai("Không đọc được thư mục:\n" + raw));

  Json sau = phan_trang_thai(p.trang_thai());
  EXPECT_EQ(sau["thu_muc"], tam.noi("khong-co"));
  // With only the folder swapped back, the partial state equals the old one: samples, rules and
  // rows still belong to the first folder.
  sau["thu_muc"] = truoc["thu_muc"];
  EXPECT_EQ(sau, phan_trang_thai(truoc));

  // A rename now works from the previous folder's rows but joins them to the new path: each fails.
  const Json dt = p.goi("doi_ten");
  ASSERT_EQ(dt["ok"], true) << dt.dump();
  // The call itself reports ok, and each of the two old rows fails on its own line, which starts
  // with the old name. The rescan of the missing folder gives no rows, and the real files are
  // untouched.
  EXPECT_EQ(dt["thanh_cong"], 0);
  EXPECT_EQ(dt["tong"], 2);
  ASSERT_EQ(dt["loi"].size(), 2u);
  EXPECT_EQ(dt["loi"][0].get<std::string>().rfind("HD_001.pdf: ", 0), 0u) << dt["loi"][0];
  EXPECT_EQ(dt["data"]["ket_qua"], Json::array());
  EXPECT_EQ(tam.ten_cac_muc(), (std::vector<std::string>{"HD_001.pdf", "HD_002.pdf"}));
}

// The steps share one session and run in order, each starting from the selection the previous one
// left. " .DOCX " is trimmed, loses its dot and case, and is toggled on, giving [pdf, docx].
// ".PDF" toggles pdf off. Removing docx would leave no type, so it is refused. An empty string and
// null are refused as no choice. "xyz" is accepted though no file of that type exists.
TEST(ApiMau, DatLoaiFileTogglesOneTypeAndRefusesTheLast) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "BC_1.docx"});
  PhienApi p(tam.duong_dan());
  struct Buoc {
    Json loai;
    Json loai_file;   // selection afterwards
    std::string loi;  // failure message, empty for success
  };
  const std::vector<Buoc> cac_buoc{
      {" .DOCX ", Json::array({"pdf", "docx"}), ""},
      {".PDF", Json::array({"docx"}), ""},
      {"docx", Json::array({"docx"}), "Phải chọn ít nhất một loại file."},
      {"", Json::array({"docx"}), "Chưa chọn loại file."},
      {nullptr, Json::array({"docx"}), "Chưa chọn loại file."},
      {"xyz", Json::array({"docx", "xyz"}), ""},
  };
  for (const auto& b : cac_buoc) {
    SCOPED_TRACE(b.loai.dump());
    const Json truoc = p.trang_thai();
    const Json tl = p.goi("dat_loai_file", Json::array({b.loai}));
    if (b.loi.empty()) {
      ASSERT_EQ(tl["ok"], true) << tl.dump();
      EXPECT_EQ(tl["data"]["loai_file"], b.loai_file);
      EXPECT_EQ(tl["data"]["tu_dong_quet"], true);
    } else {
      EXPECT_EQ(tl, that_bai(b.loi));
      // A refused step leaves the whole state exactly as it was.
      EXPECT_EQ(p.trang_thai(), truoc);
    }
  }
  // A type outside the catalogue gets its capitals as the filter label.
  p.goi("chon_file_mau");
  // Filters follow the selection order, docx before xyz.
  EXPECT_EQ(p.host.hop_thoai_da_mo().back()["filters"], Json::array({"DOCX (*.docx)", "XYZ (*.xyz)"}));

  PhienApi khong_co(tam.noi("khong-co"));
  // An empty type is refused before the folder is checked; a valid type then fails on the missing
  // folder.
  EXPECT_EQ(khong_co.goi("dat_loai_file", Json::array({""})), that_bai("Chưa chọn loại file."));
  EXPECT_EQ(khong_co.goi("dat_loai_file", Json::array({"docx"})),
            that_bai("Thư mục không tồn tại:\n" + tam.noi("khong-co")));
}

TEST(ApiMau, QuetTuDongMessagesAndTheStateTheyLeave) {
  {
    SCOPED_TRACE("files without clusters");
    ThuMucTam tam;
    tam.tao_files({"---.pdf", "HD_1.docx"});
    PhienApi p(tam.duong_dan());
    // Only "---.pdf" counts, since docx is not selected. The call fails, yet it leaves that file
    // as the sample, empty rules, the automatic flag on and one waiting row.
    EXPECT_EQ(p.goi("quet_tu_dong"), that_bai("Đã quét 1 file (PDF) nhưng không tách được quy tắc tự động."));
    const Json s = p.trang_thai();
    EXPECT_EQ(s["file_mau_chon"], Json::array({"---.pdf"}));
    EXPECT_EQ(s["quy_tac"], Json::array());
    EXPECT_EQ(s["tu_dong_quet"], true);
    EXPECT_EQ(cac_dong(s), std::vector<std::string>{"---.pdf -> — [CHỜ]"});
  }
  {
    SCOPED_TRACE("no file of the selected types");
    ThuMucTam tam;
    tam.tao_files({"HD_1.docx"});
    PhienApi p(tam.duong_dan());
    // With no file of the selected type, the samples and rows are empty and the automatic flag is
    // off.
    EXPECT_EQ(p.goi("quet_tu_dong"), that_bai("Không có file (PDF) trong thư mục."));
    const Json s = p.trang_thai();
    EXPECT_EQ(s["file_mau_chon"], Json::array());
    EXPECT_EQ(s["tu_dong_quet"], false);
    EXPECT_EQ(s["ket_qua"], Json::array());
  }
  {
    SCOPED_TRACE("folder not valid");
    ThuMucTam tam;
    PhienApi p(tam.noi("khong-co"));
    EXPECT_EQ(p.goi("quet_tu_dong"), that_bai("Thư mục không tồn tại:\n" + tam.noi("khong-co")));
  }
}

TEST(ApiMau, SamplesChosenAddedAndRemovedByHand) {
  ThuMucTam tam;
  tam.tao_files({"A_1.pdf", "A_2.pdf", "B-1.pdf", "x.docx"});
  tam.tao_thu_muc("d.pdf");
  PhienApi p(tam.duong_dan());
  // The automatic samples are A_1.pdf and B-1.pdf. A_2.pdf is not among them, and neither is the
  // .docx file or the folder named "d.pdf".
  EXPECT_EQ(p.trang_thai()["file_mau"], Json::array({"A_1.pdf", "B-1.pdf"}));

  // A path into another folder counts by its name; other types, sub-folders and missing files do not.
  Json tl =
      p.goi_sau_hop_thoai("chon_file_mau", Json::array({"/noi/khac/A_2.pdf", tam.noi("x.docx"), "d.pdf"}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array({"A_2.pdf"}));
  EXPECT_EQ(tl["data"]["tu_dong_quet"], false);
  EXPECT_EQ(tl["data"]["so_file_quet"], 1);
  EXPECT_EQ(tl["data"]["stem_mau"], "A_2");

  // Both spellings of B-1.pdf add it once. Empty, wrong-type, folder and missing entries are
  // dropped silently as long as one valid name remains.
  tl = p.goi("them_file_mau",
             Json::array({Json::array({"/x/y/B-1.pdf", "B-1.pdf", "", "x.docx", "d.pdf", "nope.pdf"})}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array({"A_2.pdf", "B-1.pdf"}));
  EXPECT_EQ(tl["data"]["so_file_quet"], 2);
  const Json quy_tac_goc = tl["data"]["quy_tac"];

  Json truoc = p.trang_thai();
  EXPECT_EQ(p.goi("them_file_mau", Json::array({Json::array({"x.docx", "d.pdf"})})),
            that_bai("File không thuộc (PDF) hoặc không nằm trong thư mục đang chọn."));
  EXPECT_EQ(p.goi_sau_hop_thoai("chon_file_mau", Json::array({"nope.pdf"})),
            that_bai("Không có file (PDF) hợp lệ trong thư mục đã chọn."));
  // Neither refused call, one with only invalid names and one with only a missing file, changed
  // the state.
  EXPECT_EQ(p.trang_thai(), truoc);

  // Removing a name that is not chosen still derives the rules afresh: hand edits are lost.
  Json sua = quy_tac_goc;
  sua[0]["hanh_dong"] = "xoa";
  ASSERT_EQ(p.goi("cap_nhat_quy_tac", Json::array({sua}))["ok"], true);
  tl = p.goi("xoa_file_mau", Json::array({"khong-chon.pdf"}));
  EXPECT_EQ(tl["data"]["quy_tac"], quy_tac_goc);

  tl = p.goi("xoa_file_mau", Json::array({"A_2.pdf"}));
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array({"B-1.pdf"}));
  // The last one removed: back to the automatic samples.
  tl = p.goi("xoa_file_mau", Json::array({"B-1.pdf"}));
  ASSERT_EQ(tl["ok"], true);
  EXPECT_EQ(tl["data"]["tu_dong_quet"], true);
  EXPECT_EQ(tl["data"]["so_file_quet"], 3);

  ASSERT_EQ(p.goi("them_file_mau", Json::array({Json::array({"A_2.pdf"})}))["ok"], true);
  // Clearing all samples returns to automatic mode, and the chosen list shows all three PDF files.
  tl = p.goi("xoa_tat_ca_file_mau");
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array({"A_1.pdf", "A_2.pdf", "B-1.pdf"}));
  EXPECT_EQ(tl["data"]["tu_dong_quet"], true);
}

// Vietnamese names cross to the platform intact: a folder and samples picked by their full paths, as the
// open-file dialog returns them.
TEST(ApiMau, VietnameseSamplesPickedByTheirFullPaths) {
  ThuMucTam tam;
  tam.tao_thu_muc("Hồ sơ");
  const std::vector<std::string> ten{"Biên bản_01.pdf", "Đơn ĐK_12.pdf", "HD_001.pdf", "Tờ trình-02.pdf"};
  for (const auto& t : ten) tam.tao_file("Hồ sơ/" + t);
  PhienApi p(tam.duong_dan());
  Json tl = p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("Hồ sơ"));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  const std::string thu_muc = tl["data"]["thu_muc"];
  // Only the ending of the returned folder path is compared, byte for byte against the UTF-8
  // literal.
  EXPECT_EQ(thu_muc.substr(thu_muc.size() - std::string("Hồ sơ").size()), "Hồ sơ");

  Json duong_dan = Json::array();
  for (const auto& t : ten) duong_dan.push_back(tam.noi("Hồ sơ/" + t));
  tl = p.goi_sau_hop_thoai("chon_file_mau", duong_dan);
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  // Full paths inside the chosen folder keep their Vietnamese names intact and in the order given.
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json(ten));

  // A single string is accepted in place of a list; the sample added next follows it.
  ASSERT_EQ(p.goi_sau_hop_thoai("chon_file_mau", tam.noi("Hồ sơ/HD_001.pdf"))["ok"], true);
  tl = p.goi("them_file_mau", Json::array({Json::array({tam.noi("Hồ sơ/Đơn ĐK_12.pdf")})}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array({"HD_001.pdf", "Đơn ĐK_12.pdf"}));
}

TEST(ApiMau, SamplesWithoutClustersLeaveEmptyRulesBesideThePreviousRows) {
  ThuMucTam tam;
  tam.tao_files({"HD_1.pdf", "_.pdf", "-.pdf"});
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.goi_sau_hop_thoai("chon_file_mau", "HD_1.pdf")["ok"], true);
  const Json truoc = phan_trang_thai(p.trang_thai());

  // The duplicate "_.pdf" is kept once. The call fails, yet it stores both chosen names, splits
  // them into a sample and a skipped one, and empties the rules.
  EXPECT_EQ(p.goi_sau_hop_thoai("chon_file_mau", Json::array({"_.pdf", "-.pdf", "_.pdf"})),
            that_bai("Không tách được cụm từ file mẫu."));
  const Json s = p.trang_thai();
  Json sau = phan_trang_thai(s);
  EXPECT_EQ(sau["file_mau_chon"], Json::array({"_.pdf", "-.pdf"}));
  EXPECT_EQ(sau["file_mau"], Json::array({"_.pdf"}));
  EXPECT_EQ(sau["file_mau_bo_qua"], Json::array({"-.pdf"}));
  EXPECT_EQ(sau["quy_tac"], Json::array());
  for (const char* k : {"file_mau_chon", "file_mau", "file_mau_bo_qua", "quy_tac"}) sau[k] = truoc[k];
  EXPECT_EQ(sau, truoc);  // stem, extension, flag, count and rows as they were
  EXPECT_EQ(s["thong_ke"], "1 file (PDF) — chưa có quy tắc");

  // A rename still works from those rows.
  const Json dt = p.goi("doi_ten");
  ASSERT_EQ(dt["ok"], true) << dt.dump();
  // The rows from the earlier sample still drive the rename, so all three files get new names, the
  // two without clusters numbered in sequence.
  EXPECT_EQ(dt["thanh_cong"], 3);
  EXPECT_EQ(tam.ten_cac_muc(),
            (std::vector<std::string>{"HD_1_QĐ_v1.pdf", "QĐ_v1_0001.pdf", "QĐ_v1_0002.pdf"}));
}

TEST(ApiMau, XoaFileMauInAFolderThatIsNoLongerValid) {
  ThuMucTam tam;
  tam.tao_files({"A_1.pdf", "B-1.pdf"});
  PhienApi p(tam.duong_dan());
  ASSERT_EQ(p.goi("them_file_mau", Json::array({Json::array({"A_1.pdf"})}))["ok"], true);
  // The reply is not checked; the call only moves the session to a missing folder while the
  // hand-picked sample remains.
  p.goi_sau_hop_thoai("chon_thu_muc", tam.noi("khong-co"));
  const Json truoc = p.trang_thai();
  EXPECT_EQ(p.goi("xoa_file_mau", Json::array({"A_1.pdf"})),
            that_bai("Thư mục không tồn tại:\n" + tam.noi("khong-co")));
  EXPECT_EQ(p.trang_thai(), truoc);
  // Removing all of them forgets samples and rules and empties the rows.
  const Json tl = p.goi("xoa_tat_ca_file_mau");
  ASSERT_EQ(tl["ok"], true);
  EXPECT_EQ(tl["data"]["file_mau_chon"], Json::array());
  EXPECT_EQ(tl["data"]["quy_tac"], Json::array());
  EXPECT_EQ(tl["data"]["ket_qua"], Json::array());
  EXPECT_EQ(tl["data"]["thong_ke"], "Không đọc được thư mục — thử chọn lại");
}

}  // namespace
}  // namespace dalvorine::test
