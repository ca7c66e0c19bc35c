// The state snapshot as the page receives it: its 37 keys in order, the first snapshot in a folder, the
// statistics line in each of the four situations, the worked example of twelve files, the About record.
#include <gtest/gtest.h>

#include "doi_ten_file/api/cai_dat.hpp"
#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

// Pins the snapshot's keys in order, the fixed texts, and the option lists whose sizes and shapes
// the page relies on.
TEST(ApiTrangThai, SnapshotHasItsThirtySevenKeysInOrder) {
  ThuMucTam tam;
  PhienApi p(tam.duong_dan());
  // No files are created, yet even an empty folder yields every key.
  const Json s = p.trang_thai();
  const std::vector<std::string> mong_doi{"ten_phan_mem",
                                          "ban_quyen",
                                          "website",
                                          "phien_ban",
                                          "tagline",
                                          "eula_short",
                                          "about",
                                          "thu_muc",
                                          "loai_file",
                                          "loai_file_options",
                                          "loai_file_nhom",
                                          "tu_dong_quet",
                                          "so_file_quet",
                                          "mo_ta_quet_tu_dong",
                                          "file_mau",
                                          "file_mau_chon",
                                          "file_mau_bo_qua",
                                          "mo_ta_cau_truc_mau",
                                          "stem_mau",
                                          "ext_mau",
                                          "quy_tac",
                                          "hau_to_cuoi",
                                          "stt_bat_dau",
                                          "hau_to_cau_hinh",
                                          "doi_duoi",
                                          "doi_duoi_options",
                                          "dinh_dang_ngay_options",
                                          "hanh_dong_options",
                                          "kieu_khop_options",
                                          "mo_ta_quy_tac",
                                          "mo_ta_quy_tac_goc",
                                          "xem_truoc_mau",
                                          "xem_cum_mau",
                                          "ket_qua",
                                          "thong_ke",
                                          "co_quy_tac",
                                          "doi_ten_ke_hoach"};
  // cac_khoa returns the keys in order, so moving or adding a key fails this check.
  EXPECT_EQ(cac_khoa(s), mong_doi);

  EXPECT_EQ(s["ten_phan_mem"], "Dalvorine");
  // Compared against the WEBSITE constant rather than a literal.
  EXPECT_EQ(s["website"], WEBSITE);
  EXPECT_EQ(s["phien_ban"], "1.0.0");
  EXPECT_EQ(s["tagline"], "Đổi tên file theo quy tắc — học từ file mẫu");
  EXPECT_EQ(s["ban_quyen"], "© 2026 Dalvorine");
  // The about record has seven keys and no website.
  EXPECT_EQ(cac_khoa(s["about"]), (std::vector<std::string>{"name", "code", "version", "tagline", "copyright",
                                                            "author", "eula_short"}));
  EXPECT_EQ(s["about"]["code"], "DALVORINE");
  EXPECT_EQ(s["about"]["author"], "Nhóm phát triển Dalvorine");
  // The short licence text appears at the top level and inside about with the same value.
  EXPECT_EQ(s["eula_short"], s["about"]["eula_short"]);

  // 39 type options, each carrying its group and a count of matching files in the folder.
  EXPECT_EQ(s["loai_file_options"].size(), 39u);
  EXPECT_EQ(cac_khoa(s["loai_file_options"][0]),
            (std::vector<std::string>{"value", "label", "icon", "nhom", "so_luong"}));
  // Six groups, keyed in display order.
  EXPECT_EQ(cac_khoa(s["loai_file_nhom"]), (std::vector<std::string>{"tai_lieu", "hinh_anh", "am_thanh_video",
                                                                     "nen", "cai_dat", "lap_trinh"}));
  EXPECT_EQ(s["loai_file_nhom"]["nen"], "Nén & lưu trữ");
  EXPECT_EQ(s["doi_duoi_options"].size(), 12u);
  // Eight date formats; the last has its label equal to its value.
  EXPECT_EQ(s["dinh_dang_ngay_options"][7], (Json{{"value", "mmyyyy"}, {"label", "mmyyyy"}}));
  EXPECT_EQ(s["dinh_dang_ngay_options"].size(), 8u);
  // Three actions and two match kinds; the values are the ones rules store in hanh_dong and
  // kieu_khop.
  const Json hanh_dong = Json::parse(R"([{"value":"giu","label":"Giữ nguyên"},
      {"value":"thay","label":"Thay thế"},{"value":"xoa","label":"Xóa bỏ"}])");
  const Json kieu_khop = Json::parse(R"j([{"value":"chinh_xac","label":"Chính xác"},
      {"value":"regex","label":"Biểu thức (regex)"}])j");
  EXPECT_EQ(s["hanh_dong_options"], hanh_dong);
  EXPECT_EQ(s["kieu_khop_options"], kieu_khop);
  EXPECT_EQ(cac_khoa(s["doi_ten_ke_hoach"]),
            (std::vector<std::string>{"so_file_san_sang", "so_file_se_doi", "co_the_doi_ten"}));
  // Construction: the default template and extension change.
  EXPECT_EQ(s["hau_to_cuoi"], "{stem}_QĐ_v1");
  EXPECT_EQ(s["stt_bat_dau"], 1);
  EXPECT_EQ(s["doi_duoi"], (Json{{"bat", false}, {"sang", "docx"}, {"tuy_chinh", false}}));
}

// Opening a folder selects only pdf, scans automatically and derives rules from the first sample.
TEST(ApiTrangThai, FirstSnapshotScansTheStartFolderForPdfOnly) {
  {
    SCOPED_TRACE("with pdf files");
    ThuMucTam tam;
    // x.docx is not counted because only pdf is selected, so two files are scanned.
    tam.tao_files({"HD_001.pdf", "HD_002_signed.pdf", "x.docx"});
    PhienApi p(tam.duong_dan());
    const Json s = p.trang_thai();
    EXPECT_EQ(s["thu_muc"], tam.duong_dan());
    EXPECT_EQ(s["loai_file"], Json::array({"pdf"}));
    EXPECT_EQ(s["tu_dong_quet"], true);
    EXPECT_EQ(s["so_file_quet"], 2);
    EXPECT_EQ(s["file_mau"], Json::array({"HD_001.pdf", "HD_002_signed.pdf"}));
    EXPECT_EQ(s["stem_mau"], "HD_001");
    EXPECT_EQ(s["ext_mau"], ".pdf");
    // The sample's structure is a text part followed by "_", then a number part.
    EXPECT_EQ(s["mo_ta_cau_truc_mau"], "TXT_ · NUM");
    EXPECT_EQ(s["quy_tac"].size(), 3u);
    EXPECT_EQ(cac_dong(s), (std::vector<std::string>{"HD_001.pdf -> HD_001_QĐ_v1.pdf [OK]",
                                                     "HD_002_signed.pdf -> HD_002_QĐ_v1.pdf [OK]"}));
    EXPECT_EQ(s["ket_qua"][0]["la_mau"], true);
    EXPECT_EQ(s["xem_truoc_mau"], "HD_001_QĐ_v1.pdf");
    // The statistics line starts with "Quét" because the scan was automatic.
    EXPECT_EQ(s["thong_ke"], "Quét 2 file · Sẽ đổi: 2 | Trùng: 0 | Chờ: 0 | Bỏ qua: 0");
  }
  {
    SCOPED_TRACE("without pdf files");
    ThuMucTam tam;
    // With no pdf file, pdf stays selected anyway, and there are no rows and no rules.
    tam.tao_files({"a.docx", "b.docx", "c.txt"});
    PhienApi p(tam.duong_dan());
    const Json s = p.trang_thai();
    EXPECT_EQ(s["loai_file"], Json::array({"pdf"}));
    EXPECT_EQ(s["ket_qua"], Json::array());
    EXPECT_EQ(s["thong_ke"], "Không có file thuộc loại đã chọn — chọn loại khác");
    EXPECT_EQ(s["mo_ta_quet_tu_dong"], "");
    EXPECT_EQ(s["co_quy_tac"], false);
    EXPECT_EQ(s["doi_ten_ke_hoach"],
              (Json{{"so_file_san_sang", 0}, {"so_file_se_doi", 0}, {"co_the_doi_ten", false}}));
    // The type counts are filled even for types that are not selected: docx at index 1 counts 2,
    // txt at index 7 counts 1, pdf counts 0.
    EXPECT_EQ(s["loai_file_options"][1]["value"], "docx");
    EXPECT_EQ(s["loai_file_options"][1]["so_luong"], 2);
    EXPECT_EQ(s["loai_file_options"][7]["so_luong"], 1);  // txt
    EXPECT_EQ(s["loai_file_options"][0]["so_luong"], 0);  // pdf
  }
}

// Each of the four folder states has its own statistics line; a missing folder is a path that is
// never created.
TEST(ApiTrangThai, StatisticsLineNamesEachOfTheFourSituations) {
  struct Ca {
    std::string ten;
    std::vector<std::string> files;
    bool thu_muc_hop_le;
    std::string thong_ke;
    std::size_t so_dong;
  };
  const std::vector<Ca> cac_ca{
      {"no valid folder", {}, false, "Không đọc được thư mục — thử chọn lại", 0},
      {"no file of the selected types",
       {"a.docx"},
       true,
       "Không có file thuộc loại đã chọn — chọn loại khác",
       0},
      {"files but no rules",
       {"---.pdf", "_.pdf"},
       true,
       "Đã quét 2 file (PDF) — không tách được quy tắc tự động",
       2},
      {"rules",
       {"A_1.pdf", "A_22.pdf", "B_3.pdf"},
       true,
       "Quét 3 file · Sẽ đổi: 3 | Trùng: 0 | Chờ: 0 | Bỏ qua: 0",
       3},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    ThuMucTam tam;
    tam.tao_files(ca.files);
    PhienApi p(ca.thu_muc_hop_le ? tam.duong_dan() : tam.noi("khong-co"));
    const Json s = p.trang_thai();
    EXPECT_EQ(s["thong_ke"], ca.thong_ke);
    EXPECT_EQ(s["ket_qua"].size(), ca.so_dong);
    // Ready files equal the rows only when rules exist. In "files but no rules" two rows are
    // listed, but none is ready.
    EXPECT_EQ(s["doi_ten_ke_hoach"]["so_file_san_sang"], s["co_quy_tac"].get<bool>() ? ca.so_dong : 0);
    if (!ca.thu_muc_hop_le) {
      // When the folder cannot be read, every type count is zero.
      for (const auto& muc : s["loai_file_options"]) EXPECT_EQ(muc["so_luong"], 0);
    }
  }
}

// Two names with nothing to split are both listed as waiting, with a dash for the new name.
TEST(ApiTrangThai, FilesWithoutRulesAreListedWaiting) {
  ThuMucTam tam;
  tam.tao_files({"---.pdf", "_.pdf"});
  PhienApi p(tam.duong_dan());
  const Json s = p.trang_thai();
  EXPECT_EQ(cac_dong(s), (std::vector<std::string>{"---.pdf -> — [CHỜ]", "_.pdf -> — [CHỜ]"}));
  // Both names share one structure, so one is skipped as a duplicate, and the description ends by
  // saying no rules were made.
  EXPECT_EQ(s["mo_ta_quet_tu_dong"],
            "Đã quét 2 file (PDF) · 1 cấu trúc · bỏ qua 1 file trùng cấu trúc · chưa tạo được quy tắc");
  EXPECT_EQ(s["tu_dong_quet"], true);
  EXPECT_EQ(s["file_mau_chon"], Json::array({"---.pdf", "_.pdf"}));
  // With no rules there is nothing to preview, so the sample fields are empty.
  EXPECT_EQ(s["stem_mau"], "");
  EXPECT_EQ(s["xem_truoc_mau"], "");
  EXPECT_EQ(s["xem_cum_mau"], Json::array());
  EXPECT_EQ(s["mo_ta_quy_tac"], "");
  EXPECT_EQ(s["doi_ten_ke_hoach"]["co_the_doi_ten"], false);
}

// The twelve-file folder yields three structures and one sample for each: 3 samples + 9 skipped =
// 12.
TEST(ApiTrangThai, WorkedExampleOfTwelveFiles) {
  ThuMucTam tam;
  tam.tao_files(MUOI_HAI_FILE);
  PhienApi p(tam.duong_dan());
  Json s = p.trang_thai();
  EXPECT_EQ(s["file_mau"], Json::array({"BC-7.pdf", "HD_001.pdf", "HD_005_scan.pdf"}));
  EXPECT_EQ(s["file_mau_bo_qua"].size(), 9u);
  EXPECT_EQ(s["mo_ta_quet_tu_dong"],
            "Đã quét 12 file (PDF) · 3 cấu trúc · 4 quy tắc · bỏ qua 9 file trùng cấu trúc");

  // The user asks for a replacement of BC without typing it, and turns the fixed text off.
  Json quy_tac = s["quy_tac"];
  // The test relies on the derived list putting BC first.
  ASSERT_EQ(quy_tac[0]["gia_tri"], "BC");
  quy_tac[0]["hanh_dong"] = "thay";
  // The trailing null keeps the extension change as it was.
  const Json tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac, {{"chu", {{"bat", false}}}}, nullptr}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  s = tl["data"];
  // BC-7 waits for its text and HD_001 maps to itself, so it is skipped. HD_005_scan and
  // HD_005_signed both reduce to HD_005 and receive counters. The other names lose their trailing
  // word, and a double underscore collapses to one.
  EXPECT_EQ(cac_dong(s), (std::vector<std::string>{
                             "BC-7.pdf -> (thiếu nội dung thay thế) [CHỜ]",
                             "HD_001.pdf -> HD_001.pdf [BỎ QUA]",
                             "HD_005_scan.pdf -> HD_005_0001.pdf [TRÙNG]",
                             "HD_005_signed.pdf -> HD_005_0002.pdf [TRÙNG]",
                             "HD_006_signed.pdf -> HD_006.pdf [OK]",
                             "HD_007_copy.pdf -> HD_007.pdf [OK]",
                             "HD_008_signed.pdf -> HD_008.pdf [OK]",
                             "HD_009_scan.pdf -> HD_009.pdf [OK]",
                             "HD_010_signed.pdf -> HD_010.pdf [OK]",
                             "HD_011_sign.pdf -> HD_011.pdf [OK]",
                             "HD__002.pdf -> HD_002.pdf [OK]",
                             "HD__003.pdf -> HD_003.pdf [OK]",
                         }));
  EXPECT_EQ(s["mo_ta_quet_tu_dong"],
            "Đã quét 12 file (PDF) · 3 cấu trúc · 4 quy tắc · bỏ qua 9 file trùng cấu trúc");
  // 8 OK rows + 2 duplicates give 10 to rename, and with 1 waiting and 1 skipped the total is 12
  // rows.
  EXPECT_EQ(s["thong_ke"], "Quét 12 file · Sẽ đổi: 10 | Trùng: 2 | Chờ: 1 | Bỏ qua: 1");
  // The duplicate rows count as ready because their counters make the names distinct.
  EXPECT_EQ(s["doi_ten_ke_hoach"],
            (Json{{"so_file_san_sang", 10}, {"so_file_se_doi", 10}, {"co_the_doi_ten", true}}));
  // The current description adds the name-joining part at its end; the _goc form stops at the
  // rules.
  EXPECT_EQ(
      s["mo_ta_quy_tac"],
      "[BC] Thay thế | [HD] Giữ nguyên | [^(signed|sign|scan|scanned|copy)$] Xóa bỏ | [^\\d+$] Giữ nguyên"
      " | Ghép tên: …");
  EXPECT_EQ(
      s["mo_ta_quy_tac_goc"],
      "[BC] Thay thế | [HD] Giữ nguyên | [^(signed|sign|scan|scanned|copy)$] Xóa bỏ | [^\\d+$] Giữ nguyên");
  // With the fixed text off, the template is just {stem}.
  EXPECT_EQ(s["hau_to_cuoi"], "{stem}");
  EXPECT_EQ(s["mo_ta_cau_truc_mau"], "TXT- · NUM");
  EXPECT_EQ(s["xem_truoc_mau"], "(thiếu nội dung thay thế)");
  const Json cum = Json::parse(R"([
      {"noi_dung":"BC","phan_cach_sau":"-","hanh_dong":"thay","thay_bang":"","quy_tac":"BC"},
      {"noi_dung":"7","phan_cach_sau":"","hanh_dong":"giu","thay_bang":"","quy_tac":"^\\d+$"}])");
  // Each sample cluster lists its text, the separator after it, its action, its replacement, and
  // the rule text that matched it.
  EXPECT_EQ(s["xem_cum_mau"], cum);

  // The same folder with the representatives picked by hand: no scan description, no "Quét" prefix.
  const Json tay = p.goi("them_file_mau", Json::array({s["file_mau"]}));
  ASSERT_EQ(tay["ok"], true) << tay.dump();
  EXPECT_EQ(tay["data"]["tu_dong_quet"], false);
  EXPECT_EQ(tay["data"]["mo_ta_quet_tu_dong"], "");
  // Without the automatic scan the line loses its "Quét" prefix, and the counts become 0 waiting
  // and 2 skipped instead of 1 and 1.
  EXPECT_EQ(tay["data"]["thong_ke"], "Sẽ đổi: 10 | Trùng: 2 | Chờ: 0 | Bỏ qua: 2");
}

// Every rule deletes its cluster and the separator is "-", so the stem is empty. The row and the
// preview then differ in how that empty stem meets the suffix.
TEST(ApiTrangThai, SamplePreviewCleansWithUnderscoreWhileTheScanUsesTheConfiguredSeparator) {
  ThuMucTam tam;
  tam.tao_file("HD_2024.pdf");
  PhienApi p(tam.duong_dan());
  Json quy_tac = p.trang_thai()["quy_tac"];
  for (auto& r : quy_tac) r["hanh_dong"] = "xoa";
  const Json tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac, {{"phan_cach", "-"}}}));
  ASSERT_EQ(tl["ok"], true) << tl.dump();
  EXPECT_EQ(tl["data"]["hau_to_cuoi"], "{stem}-QĐ_v1");
  // In the row the leading separator is dropped, leaving only the suffix and extension.
  EXPECT_EQ(cac_dong(tl["data"]), (std::vector<std::string>{"HD_2024.pdf -> QĐ_v1.pdf [OK]"}));
  // The preview keeps "-" before the suffix.
  EXPECT_EQ(tl["data"]["xem_truoc_mau"], "-QĐ_v1.pdf");
}

// The website appears only in lay_gioi_thieu's answer, as its last key, and never inside the
// snapshot's about.
TEST(ApiTrangThai, AboutCarriesTheWebsiteLastButTheSnapshotNever) {
  ThuMucTam tam;
  PhienApi p(tam.duong_dan());
  const Json gt = p.goi("lay_gioi_thieu");
  EXPECT_EQ(cac_khoa(gt), (std::vector<std::string>{"name", "code", "version", "tagline", "copyright",
                                                    "author", "eula_short", "website"}));
  EXPECT_EQ(gt["website"], "https://dalvorine.example.com");
  EXPECT_EQ(gt["name"], "Dalvorine");
  EXPECT_FALSE(p.trang_thai()["about"].contains("website"));

  const Json truoc = p.trang_thai();
  // mo_website answers null and hands the address to the host exactly once, leaving the state
  // unchanged.
  EXPECT_EQ(p.goi("mo_website"), Json());
  EXPECT_EQ(p.host.dia_chi_da_mo(), std::vector<std::string>{"https://dalvorine.example.com"});
  EXPECT_EQ(p.trang_thai(), truoc);
}

}  // namespace
}  // namespace dalvorine::test
