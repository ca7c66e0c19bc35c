// The text road of the bridge (goi_van_ban writes snapshots straight from the state) must answer byte for
// byte what the JSON road answers once written by ghi_json: for every page operation, on names that need
// escaping or are not UTF-8, and for texts of every awkward kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "doi_ten_file/ghi_json_nhanh.hpp"
#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

// ghi_chuoi_json appends one string to a buffer, and for each text its output must equal what
// ghi_json writes for the same text held as a Json value.
TEST(GhiJsonNhanh, WritesEveryTextAsGhiJsonDoes) {
  // The texts run from empty, through characters that need escaping and multi-byte text, to byte
  // runs cut short or malformed; the string with a NUL is built with an explicit length of 6 so
  // that the NUL and the bytes after it stay in it.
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
  // Adds one string for each control byte from 0x00 to 0x1F, each between "x" and "y", so every
  // one of the 32 is checked on its own.
  for (int c = 0; c < 0x20; ++c) cac_chuoi.push_back(std::string("x") + static_cast<char>(c) + "y");
  for (const auto& s : cac_chuoi) {
    // The trace label is dumped with ensure_ascii and the replace error handler, so texts that are
    // not UTF-8 still print as a label instead of throwing.
    SCOPED_TRACE(Json(s).dump(-1, ' ', true, Json::error_handler_t::replace));
    // The buffer already holds "[", so the writer must append after it and never overwrite; the
    // expected text carries the same prefix.
    std::string ra = "[";
    ghi_chuoi_json(ra, s);
    EXPECT_EQ(ra, "[" + ghi_json(Json(s)));
  }

  // Rows with a newline in a name, a name with a byte outside UTF-8 and non-ASCII status words,
  // each row with a different pair of flags.
  std::vector<ResultRow> hang{{"a.pdf", "b\n.pdf", "OK", true, false},
                              {"\xFF.pdf", "—", "CHỜ", false, true},
                              {"x", "y", "TRÙNG", true, true}};
  // One buffer takes four writes in a row, so each writer must append with no separator; each
  // empty list adds exactly "[]".
  std::string ra;
  ghi_ket_qua_json(ra, hang);
  ghi_danh_sach_chuoi_json(ra, cac_chuoi);
  ghi_ket_qua_json(ra, {});
  ghi_danh_sach_chuoi_json(ra, {});
  EXPECT_EQ(ra, ghi_json(Json(hang)) + ghi_json(Json(cac_chuoi)) + "[][]");
}

// Each road runs the same steps with a fresh Api on a fresh folder at the same path, so that the answers
// can be compared byte for byte. A step is a call with its dialog answer, if any ("@": the folder).
struct Buoc {
  std::string ten;
  // Arguments default to an empty array, so a step written with a name alone is sent with no
  // arguments.
  Json doi_so = Json::array();
  // Null means no dialog answer is queued for the step.
  Json hop_thoai = nullptr;
};

// Returns one answer text per step, in step order; van_ban picks the text road over the JSON road.
std::vector<std::string> chay(const std::string& goc, const std::vector<std::string>& ten_file,
                              const std::vector<Buoc>& cac_buoc, bool van_ban) {
  // Wiping first lets the second road start from the files the first road started from, not from
  // what its renames left behind.
  std::filesystem::remove_all(goc);
  std::filesystem::create_directory(goc);
  // The temporary ofstream creates each file empty and closes it at the end of the statement.
  for (const auto& t : ten_file) std::ofstream(goc + "/" + t);
  PhienApi p(goc);
  std::vector<std::string> tra_loi;
  for (const auto& b : cac_buoc) {
    // The answer is queued before the call that opens the dialog; "@" becomes the folder's real
    // path.
    if (!b.hop_thoai.is_null()) p.host.xep_tra_loi(b.hop_thoai == "@" ? Json(goc) : b.hop_thoai);
    // On the text road the arguments go in as ghi_json text and the answer comes back as text; on
    // the JSON road the returned Json is written by ghi_json, so both roads are compared as
    // strings.
    tra_loi.push_back(van_ban ? p.cau_noi.goi_van_ban(b.ten, ghi_json(b.doi_so))
                              : ghi_json(p.goi(b.ten, b.doi_so)));
  }
  return tra_loi;
}

// Equal texts, or where they part (answers run to megabytes, which no failure message should print).
testing::AssertionResult giong_het(const std::string& van_ban, const std::string& json) {
  if (van_ban == json) return testing::AssertionSuccess();
  // i stops at the first differing byte, or at the shorter length when one text is a prefix of the
  // other.
  std::size_t i = 0;
  while (i < van_ban.size() && i < json.size() && van_ban[i] == json[i]) ++i;
  // The shown window starts up to 60 bytes before the split and runs 160 bytes: a split at byte
  // 1000 shows bytes 940 to 1099. dau never passes either size, so substr cannot throw.
  const std::size_t dau = i < 60 ? 0 : i - 60;
  return testing::AssertionFailure() << "they part at byte " << i
                                     << "\n text road: " << van_ban.substr(dau, 160)
                                     << "\n JSON road: " << json.substr(dau, 160);
}

TEST(TraLoiVanBan, EveryOperationAnswersTheBytesOfTheJsonRoad) {
  // Names with quotes, a backslash, a newline, a tab, bytes outside UTF-8, DEL, an emoji and an
  // upper-case extension; HD_001 comes as both .pdf and .docx.
  const std::vector<std::string> ten_file{
      "HD_001.pdf",    "HD_002_scan.pdf", "Đơn ĐK_12.pdf",   "BC \"trích\" 7.pdf",
      "a\\b_2024.pdf", "dòng\nmới.pdf",   "tab\there_3.pdf", "bad\xFF_name.pdf",
      "cut\xC3.pdf",   "HD_001.docx",     "ghi chú.txt",     "emoji \xF0\x9F\x98\x80.pdf",
      "x\x7f-y.PDF",   "QĐ-015-UBND.pdf"};
  // The first rule's replacement needs escaping and it carries an extra key with mixed values; the
  // second is a regex rule.
  const Json quy_tac =
      Json::array({{{"kieu_khop", "chinh_xac"},
                    {"gia_tri", "HD"},
                    {"hanh_dong", "thay"},
                    {"thay_bang", "Hợp \"đồng\"\n\\"},
                    {"uu_tien", 10},
                    {"ghi chú", {1, "2", nullptr}}},
                   {{"kieu_khop", "regex"}, {"gia_tri", "^\\d{4,}$"}, {"hanh_dong", "xoa"}}});
  const Json cau_hinh = {{"chu", {{"bat", true}, {"gia_tri", "v\"2"}}},
                         {"stt", {{"bat", true}, {"do_dai", 3}}},
                         {"phan_cach", "-"}};
  // The steps also cover bad arguments, an unknown operation, a second rename after the first and
  // a folder that does not exist; step 4 is the first rules update, checked below for rows.
  const std::vector<Buoc> cac_buoc{
      {"lay_trang_thai"},
      {"chon_thu_muc", Json::array(), "@"},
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
      {"chon_file_mau", Json::array(), Json::array({"bad\xFF_name.pdf", "HD_001.pdf"})},
      {"chon_file_mau", Json::array(), Json::array()},
      {"xoa_tat_ca_file_mau"},
      {"quet_tu_dong"},
      {"cap_nhat_quy_tac", Json::array({Json::array()})},
      {"cap_nhat_quy_tac", {"not a list"}},
      {"khong_co_thao_tac"},
      {"mo_website"},
      {"doi_ten"},
      {"doi_ten"},
      {"lay_trang_thai"},
      {"chon_thu_muc", Json::array(), "/khong/co/thu/muc/nay"},
      {"lay_trang_thai"},
      {"quet"},
      {"thong_ke_quy_tac"},
      {"dem_loai_trong_thu_muc"},
  };
  ThuMucTam tam;
  // A folder name with a space and non-ASCII letters; both roads use this same path, so paths
  // inside the answers match.
  const std::string goc = tam.duong_dan() + "/thư mục";
  // The JSON road runs first; chay wipes the folder again before the text road.
  const auto duong_json = chay(goc, ten_file, cac_buoc, false);
  const auto duong_van_ban = chay(goc, ten_file, cac_buoc, true);
  // Stops here on a count mismatch, so the indexing below stays in range.
  ASSERT_EQ(duong_json.size(), duong_van_ban.size());
  for (std::size_t i = 0; i < cac_buoc.size(); ++i) {
    SCOPED_TRACE(cac_buoc[i].ten + " (step " + std::to_string(i) + ")");
    EXPECT_TRUE(giong_het(duong_van_ban[i], duong_json[i]));
  }
  // The steps did reach the states they are meant to cover.
  EXPECT_NE(duong_json[4].find(R"("ket_qua":[{)"), std::string::npos);
  // Step 7 is the first thong_ke_quy_tac.
  EXPECT_NE(duong_json[7].find(R"("so_file":)"), std::string::npos);
  // Step 21 is the first doi_ten, so the first road did reach a rename.
  EXPECT_NE(duong_json[21].find(R"("thanh_cong":)"), std::string::npos);
}

}  // namespace
}  // namespace dalvorine::test
