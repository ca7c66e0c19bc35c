// One road for answers: the JSON-lines shell answers every page operation with exactly the bytes the
// window's bridge receives, and the fast text writer writes every text as ghi_json does (escapes, names
// that are not UTF-8), so that what the black-box tests read is what the page gets. What the writer says
// of where it put a snapshot's rows, for the window, is checked on every answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "doi_ten_file/cau_noi/ghi_json_nhanh.hpp"
#include "doi_ten_file/cau_noi/tra_loi.hpp"
#include "tests/shell/ho_tro_api.hpp"
#include "tests/shell/ho_tro_tien_trinh.hpp"

namespace dalvorine::test {
namespace {

TEST(GhiJsonNhanh, WritesEveryTextAsGhiJsonDoes) {
  std::vector<std::string> cac_chuoi{"",
                                     "HD_2024_015-signed.pdf",
                                     "Đơn ĐK_12.pdf",
                                     "a\"b\\c/d",
                                     "\x7f tab\there\r\n\f\b end",
                                     std::string("nul\0in", 6),
                                     "emoji \xF0\x9F\x98\x80 and \xE2\x80\x94",
                                     "\xFF",
                                     "a\xC3",
                                     "\xC3\x28x",
                                     "\xC0\xAF overlong",
                                     "\xE0\x80\x80",
                                     "\xED\xA0\x80 surrogate",
                                     "\xF4\x90\x80\x80 beyond",
                                     "\xF0\x9F\x98",
                                     "ok\xE2\x80",
                                     "\x80\x80\xC3\xA9\xFE"};
  for (int c = 0; c < 0x20; ++c) cac_chuoi.push_back(std::string("x") + static_cast<char>(c) + "y");
  // Long runs, read eight bytes at a time, with the byte that needs care at every place of a block.
  for (const std::string dac_biet : {"\"", "\\", "\x1f", "\x7f", "\xC3\xA9", "\xFF", "\xE2\x80"}) {
    for (std::size_t vi_tri = 0; vi_tri < 17; ++vi_tri)
      cac_chuoi.push_back(std::string(vi_tri, 'a') + dac_biet + std::string(20 - vi_tri, 'b'));
  }
  for (const auto& s : cac_chuoi) {
    SCOPED_TRACE(Json(s).dump(-1, ' ', true, Json::error_handler_t::replace));
    std::string ra = "[";
    ghi_chuoi_json(ra, s);
    EXPECT_EQ(ra, "[" + ghi_json(Json(s)));
  }

  std::vector<ResultRow> hang{{"a.pdf", "b\n.pdf", "OK", true, false},
                              {"\xFF.pdf", "—", "CHỜ", false, true},
                              {"x", "y", "TRÙNG", true, true}};
  std::string ra;
  ghi_ket_qua_json(ra, hang);
  ghi_danh_sach_chuoi_json(ra, cac_chuoi);
  ghi_ket_qua_json(ra, {});
  ghi_danh_sach_chuoi_json(ra, {});
  EXPECT_EQ(ra, ghi_json(Json(hang)) + ghi_json(Json(cac_chuoi)) + "[][]");
}

// A step: a page operation with its arguments, and the answer its dialog gives, if it opens one.
struct Buoc {
  std::string ten;
  Json doi_so = Json::array();
  std::optional<Json> hop_thoai = std::nullopt;
};

// A fresh folder at `goc` holding `ten_file` (the same path for both roads, so answers can match).
void lam_moi(const std::string& goc, const std::vector<std::string>& ten_file) {
  const std::filesystem::path thu_muc = duong_dan_he_thong(goc);
  std::filesystem::remove_all(thu_muc);
  std::filesystem::create_directory(thu_muc);
  for (const auto& t : ten_file) std::ofstream(thu_muc / duong_dan_he_thong(t));
}

// What the writer says of where it put a snapshot's parts is where they are: the answer's snapshot (the
// answer itself, or its "data") holds exactly those bytes, and an answer without one has no record.
void kiem_tra_chup(const std::string& van_ban, const std::optional<ChupTrongTraLoi>& chup) {
  const Json tra_loi = Json::parse(van_ban);
  const Json* trang_thai = tra_loi.is_object() && tra_loi.contains("ket_qua") ? &tra_loi
                           : tra_loi.is_object() && tra_loi.contains("data")  ? &tra_loi["data"]
                                                                              : nullptr;
  ASSERT_EQ(chup.has_value(), trang_thai != nullptr) << van_ban.substr(0, 200);
  if (!chup) return;
  const auto doc = [&](DoanVanBan d) { return Json::parse(d.trong(van_ban)); };
  EXPECT_EQ(doc(chup->ket_qua), (*trang_thai)["ket_qua"]);
  EXPECT_EQ(doc(chup->file_mau_chon), (*trang_thai)["file_mau_chon"]);
  EXPECT_EQ(doc(chup->file_mau_bo_qua), (*trang_thai)["file_mau_bo_qua"]);
  ASSERT_EQ(chup->hang.size(), (*trang_thai)["ket_qua"].size());
  for (std::size_t i = 0; i < chup->hang.size(); ++i) {
    EXPECT_EQ(doc(chup->hang[i]), (*trang_thai)["ket_qua"][i]);
    EXPECT_TRUE(i == 0 ? chup->hang[i].dau == chup->ket_qua.dau + 1
                       : chup->hang[i].dau == chup->hang[i - 1].cuoi + 1);
  }
}

// The window's road: the argument text in, the text that CauNoi hands the window out, with where the
// writer put the snapshot's parts (checked here).
std::vector<std::string> duong_cua_so(const std::string& goc, const std::vector<Buoc>& cac_buoc) {
  PhienApi p(goc);
  std::vector<std::string> tra_loi;
  for (const auto& b : cac_buoc) {
    // Through text, as the shell's control takes it (a name that is not UTF-8 arrives with U+FFFD).
    if (b.hop_thoai) p.host.xep_tra_loi(Json::parse(ghi_json(*b.hop_thoai)));
    std::optional<ChupTrongTraLoi> chup;
    tra_loi.push_back(p.cau_noi.goi_van_ban(b.ten, ghi_json(b.doi_so), &chup));
    SCOPED_TRACE(b.ten);
    kiem_tra_chup(tra_loi.back(), chup);
  }
  return tra_loi;
}

// The shell's road: the built dalvorine-api in the folder, on the same date; the answer lines of the page
// operations, as they came (the controls that script the date and the dialogs are left out).
std::vector<std::string> duong_shell(const std::string& goc, const std::vector<Buoc>& cac_buoc) {
  std::string dau_vao = ghi_json(Json{{"op", "@today"}, {"args", {"2026-03-05"}}}) + "\n";
  std::vector<bool> la_thao_tac{false};
  for (const auto& b : cac_buoc) {
    if (b.hop_thoai) {
      dau_vao += ghi_json(Json{{"op", "@dialog"}, {"args", Json::array({*b.hop_thoai})}}) + "\n";
      la_thao_tac.push_back(false);
    }
    dau_vao += ghi_json(Json{{"op", b.ten}, {"args", b.doi_so}}) + "\n";
    la_thao_tac.push_back(true);
  }
  const KetQuaCon kq = chay_chuong_trinh(DALVORINE_API_EXE, goc, dau_vao);
  EXPECT_EQ(kq.ma_thoat, 0);
  std::vector<std::string> tra_loi;
  std::istringstream luong(kq.dau_ra);
  std::size_t i = 0;
  for (std::string d; std::getline(luong, d); ++i) {
    if (i < la_thao_tac.size() && la_thao_tac[i])
      tra_loi.push_back(d);
    else
      EXPECT_EQ(d, R"({"result":null})");
  }
  return tra_loi;
}

// Equal texts, or where they part (answers run to kilobytes, which no failure message should print whole).
testing::AssertionResult giong_het(const std::string& shell, const std::string& cua_so) {
  if (shell == cua_so) return testing::AssertionSuccess();
  std::size_t i = 0;
  while (i < shell.size() && i < cua_so.size() && shell[i] == cua_so[i]) ++i;
  const std::size_t dau = i < 60 ? 0 : i - 60;
  return testing::AssertionFailure() << "they part at byte " << i << "\n shell:  " << shell.substr(dau, 160)
                                     << "\n window: " << cua_so.substr(dau, 160);
}

TEST(MotDuong, TheShellAnswersEveryPageOperationWithTheBytesTheWindowReceives) {
  std::vector<std::string> ten_file{"HD_001.pdf",  "HD_002_scan.pdf", "Đơn ĐK_12.pdf",
                                    "HD_001.docx", "ghi chú.txt",     "emoji \xF0\x9F\x98\x80.pdf",
                                    "x\x7f-y.PDF", "QĐ-015-UBND.pdf", "scan_01.tif",
                                    "scan_02.TIF", "ghi.xyz"};
  // Names that need escaping or are not UTF-8, where the platform allows them on disk (Windows refuses the
  // first four, and its names are UTF-16).
  if (!LA_WINDOWS) {
    ten_file.insert(ten_file.end(), {"BC \"trích\" 7.pdf", "a\\b_2024.pdf", "dòng\nmới.pdf",
                                     "tab\there_3.pdf", "bad\xFF_name.pdf", "cut\xC3.pdf",
                                     "anh.t\xFF"
                                     "f"});
  }
  const Json quy_tac =
      Json::array({{{"kieu_khop", "chinh_xac"},
                    {"gia_tri", "HD"},
                    {"hanh_dong", "thay"},
                    {"thay_bang", "Hợp \"đồng\"\n\\"},
                    {"uu_tien", 10},
                    {"ghi chú", {1, "2", nullptr}}},
                   {{"kieu_khop", "regex"}, {"gia_tri", "^\\d{4,}$"}, {"hanh_dong", "xoa"}},
                   // Decides the cluster of a name that is not UTF-8, which the counts show as an example.
                   {{"kieu_khop", "regex"}, {"gia_tri", "bad"}, {"hanh_dong", "giu"}},
                   // Shadowed by the rule above: it decides nothing.
                   {{"kieu_khop", "regex"}, {"gia_tri", "ba"}, {"hanh_dong", "xoa"}, {"uu_tien", 200}}});
  const Json cau_hinh = {{"chu", {{"bat", true}, {"gia_tri", "v\"2"}}},
                         {"stt", {{"bat", true}, {"do_dai", 3}}},
                         {"ngay", {{"bat", true}, {"dinh_dang", "dd-mm-yyyy"}}},
                         {"phan_cach", "-"}};
  ThuMucTam tam;
  const std::string goc = tam.noi("thư mục");
  const std::vector<Buoc> cac_buoc{
      {"lay_trang_thai"},
      {"chon_thu_muc", Json::array(), goc},
      {"dat_loai_file", {"txt"}},
      {"dat_loai_file", {"docx"}},
      {"cap_nhat_quy_tac", Json::array({quy_tac, cau_hinh, {{"bat", true}, {"sang", "doc"}}})},
      {"cap_nhat_doi_duoi", Json::array({Json::object()})},
      {"quet"},
      {"thong_ke_quy_tac"},
      {"dem_loai_trong_thu_muc"},
      {"dem_quy_tac_da_sua"},
      {"lay_gioi_thieu"},
      {"them_file_mau", Json::array({Json::array({"Đơn ĐK_12.pdf", "dòng\nmới.pdf"})})},
      {"xoa_file_mau", {"Đơn ĐK_12.pdf"}},
      {"chon_file_mau", Json::array(),
       Json::array({noi_duong_dan(goc, "bad\xFF_name.pdf"), noi_duong_dan(goc, "HD_001.pdf")})},
      {"chon_file_mau", Json::array(), Json()},
      {"xoa_tat_ca_file_mau"},
      {"quet_tu_dong"},
      {"cap_nhat_quy_tac", Json::array({Json::array()})},
      {"cap_nhat_quy_tac", {"not a list"}},
      {"mo_website"},
      {"doi_ten"},
      {"doi_ten"},
      {"lay_trang_thai"},
      {"chon_thu_muc", Json::array(), noi_duong_dan(tam.duong_dan(), "không có thư mục này")},
      {"lay_trang_thai"},
      {"quet"},
      {"thong_ke_quy_tac"},
      {"dem_loai_trong_thu_muc"},
      // A folder typed or dropped: back to the first one, a file, a path of another type.
      {"mo_thu_muc", {goc}},
      {"mo_thu_muc", {noi_duong_dan(goc, "Đơn ĐK_12.pdf")}},
      {"mo_thu_muc", {42}},
      {"lay_trang_thai"},
      // The plan, the undo log and the undo of the two passes above, then nothing left to undo.
      {"lay_nhat_ky_doi_ten"},
      {"kiem_tra_doi_ten"},
      {"hoan_tac"},
      {"hoan_tac"},
      {"hoan_tac"},
      {"lay_ky_tu_cam"},
      // The name options: read, then a layout that cannot be used (noted in the answer).
      {"lay_tuy_chon_ten"},
      {"lay_dang_unicode"},
      {"cap_nhat_tuy_chon_ten", Json::array({{{"bo_cuc", Json::array({{{"dau_an", "x"}}})}}})},
      // The editors' what-if look-ups.
      {"xem_thu_tuy_chon_ten", Json::array({{{"noi_khi_xoa", "giu_phan_cach"}}})},
      {"thu_quy_tac", Json::array({quy_tac})},
      {"cum_cua_ten", {"HD_001.pdf"}},
      // A rule set saved and opened again, the dialogs cancelled, and the structures.
      {"luu_bo_quy_tac", {noi_duong_dan(tam.duong_dan(), "bộ.dalvorine.json")}},
      {"luu_bo_quy_tac", Json::array(), Json()},
      {"mo_bo_quy_tac", {noi_duong_dan(tam.duong_dan(), "bộ.dalvorine.json")}},
      {"mo_bo_quy_tac", Json::array(), Json()},
      {"thong_ke_cau_truc"},
      {"hang_theo_cau_truc", {"TXT_|NUM∅"}},
  };
  for (const auto& ten : CauNoi::ten_thao_tac()) {
    EXPECT_TRUE(std::any_of(cac_buoc.begin(), cac_buoc.end(), [&](const Buoc& b) { return b.ten == ten; }))
        << ten << " has no step";
  }

  lam_moi(goc, ten_file);
  const auto cua_so = duong_cua_so(goc, cac_buoc);
  lam_moi(goc, ten_file);
  const auto shell = duong_shell(goc, cac_buoc);
  ASSERT_EQ(shell.size(), cac_buoc.size());
  for (std::size_t i = 0; i < cac_buoc.size(); ++i) {
    SCOPED_TRACE(cac_buoc[i].ten + " (step " + std::to_string(i) + ")");
    EXPECT_TRUE(giong_het(shell[i], R"({"result":)" + cua_so[i] + "}"));
  }
  // The steps did reach the states they are meant to cover.
  EXPECT_NE(cua_so[4].find(R"("ket_qua":[{)"), std::string::npos);
  EXPECT_NE(cua_so[4].find(R"("moi":"Hợp \"đồng\"\n\\)"), std::string::npos);
  EXPECT_NE(cua_so[4].find(R"(-v\"2-05-03-2026-001.doc")"), std::string::npos);
  // The name that is not UTF-8 (not on Windows) holds the cluster the last two rules match.
  if (!LA_WINDOWS) {
    EXPECT_NE(cua_so[7].find(R"("che_boi":2})"), std::string::npos);
    EXPECT_NE(cua_so[7].find("\"vi_du\":[\"bad\uFFFD\"]"), std::string::npos) << cua_so[7];
  }
  EXPECT_NE(cua_so[8].find(R"({"value":"tif","so_luong":2})"), std::string::npos);
  EXPECT_TRUE(cua_so[9].starts_with(R"({"ok":true,"so_quy_tac_da_sua":)") && !cua_so[9].ends_with(":0}"))
      << cua_so[9];
  EXPECT_NE(cua_so[20].find(R"("thanh_cong":)"), std::string::npos);
  EXPECT_EQ(cua_so[27].substr(0, 12), R"({"ok":false,)");
  EXPECT_NE(cua_so[28].find(R"({"ok":true,"data":{)"), std::string::npos);
  EXPECT_NE(cua_so[29].find(R"("error":"Không đọc được thư mục:\n)"), std::string::npos);
}

}  // namespace
}  // namespace dalvorine::test
