// The built JSON-lines shell, run in a temporary working directory: one answer line per request, bad
// lines answered and survived, page operations answered exactly as the bridge answers them, and the
// controls that script dialogs and the date.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/shell/ho_tro_api.hpp"
#include "tests/shell/ho_tro_tien_trinh.hpp"

namespace dalvorine::test {
namespace {

// Every request goes in on one standard input. No folder is given, so the working directory serves
// as the folder.
TEST(DalvorineApi, AnswersOneLinePerRequestInItsWorkingDirectory) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "HD_002_signed.pdf"});
  tam.tao_thu_muc("trong");
  tam.tao_files({"trong/BC_1.docx"});
  const std::string trong = tam.noi("trong");

  struct YeuCau {
    std::string dong;
    std::function<void(const Json&)> kiem_tra;
  };
  // Order matters. The date is set before the suffix pattern is expanded, so "{date:yyyymmdd}"
  // gives "20260305", and the dialog answer is queued before the second chon_thu_muc reads it.
  const std::vector<YeuCau> yeu_cau{
      {"khong phai json",
       [](const Json& t) {
         // A shell-level fault comes back under "error", never under "result".
         EXPECT_EQ(t, (Json{{"error", "request is not a JSON object"}}));
       }},
      {R"({"op":"khong_co"})",
       [](const Json& t) {
         EXPECT_EQ(t, (Json{{"error", "unknown op: khong_co"}}));
       }},
      {R"({"op":"_quet"})",
       [](const Json& t) {
         // A name with a leading underscore is unknown to the shell, just as it is to the bridge.
         EXPECT_EQ(t, (Json{{"error", "unknown op: _quet"}}));
       }},
      {R"({"op":"@today","args":["2026-02-30"]})", [](const Json& t) { EXPECT_TRUE(t.contains("error")); }},
      {R"({"op":"@today","args":["2026-03-05"]})",
       [](const Json& t) {
         EXPECT_EQ(t, (Json{{"result", nullptr}}));
       }},
      {R"({"op":"fn:xu_ly_mau_hau_to","args":["{date:yyyymmdd}"]})",
       [](const Json& t) {
         EXPECT_EQ(t, (Json{{"result", "20260305"}}));
       }},
      {R"({"op":"lay_trang_thai"})",
       [&](const Json& t) {
         EXPECT_EQ(t["result"]["thu_muc"], tam.duong_dan());
         EXPECT_EQ(t["result"]["ket_qua"].size(), 2u);
         EXPECT_EQ(t["result"]["thong_ke"], "Quét 2 file · Sẽ đổi: 2 | Trùng: 0 | Chờ: 0 | Bỏ qua: 0");
         // A fresh bridge session on the same folder gives an identical snapshot, so the shell
         // adds nothing of its own.
         EXPECT_EQ(t["result"], PhienApi(tam.duong_dan()).trang_thai());  // exactly the bridge's answer
       }},
      {R"({"op":"dat_loai_file","args":[{}]})",
       [](const Json& t) {
         // A refusal from the bridge is an ordinary result whose ok is false; it is not a shell
         // error.
         EXPECT_EQ(t, (Json{{"result", that_bai("Dữ liệu không hợp lệ: loại file phải là một chuỗi.")}}));
       }},
      {R"({"op":"chon_thu_muc"})",
       [](const Json& t) {
         // No dialog answer is queued, so the folder dialog is treated as cancelled.
         EXPECT_EQ(t, (Json{{"result", {{"ok", false}}}}));
       }},
      {R"({"op":"@dialog","args":[1]})", [](const Json& t) { EXPECT_TRUE(t.contains("error")); }},
      {R"({"op":"@dialog","args":[)" + Json(trong).dump() + "]}",
       [](const Json& t) {
         EXPECT_EQ(t, (Json{{"result", nullptr}}));
       }},
      {R"({"op":"chon_thu_muc","args":[]})",
       [&](const Json& t) {
         EXPECT_EQ(t["result"]["ok"], true);
         // The queued folder is taken, and the file type changes to the only type that folder
         // holds.
         EXPECT_EQ(t["result"]["data"]["thu_muc"], trong);
         EXPECT_EQ(t["result"]["data"]["loai_file"], Json::array({"docx"}));
       }},
      {R"({"op":"@dialogs"})",
       [&](const Json& t) {
         const Json hop_thoai = {
             {"kind", "folder"}, {"initial", tam.duong_dan()}, {"filters", Json::array()}};
         // Both dialogs started from the original folder, so the cancelled one moved nothing; they
         // are recorded in the order they were opened.
         EXPECT_EQ(t, (Json{{"result", Json::array({hop_thoai, hop_thoai})}}));
       }},
      {R"({"op":"mo_website"})",
       [](const Json& t) {
         EXPECT_EQ(t, (Json{{"result", nullptr}}));
       }},
      {R"({"op":"@opened"})",
       [](const Json& t) {
         // The address mo_website handed to the host is read back here.
         EXPECT_EQ(t, (Json{{"result", Json::array({"https://dalvorine.example.com"})}}));
       }},
      {R"({"op":"@today","args":[null]})",
       [](const Json& t) {
         EXPECT_EQ(t, (Json{{"result", nullptr}}));
       }},
  };
  std::string dau_vao;
  for (const auto& y : yeu_cau) dau_vao += y.dong + "\n";
  // The blank line gets no answer, so the number of answer lines must equal the number of
  // requests.
  dau_vao += "\n";  // a blank line is no request

  const KetQuaCon kq = chay_chuong_trinh(DALVORINE_API_EXE, tam.duong_dan(), dau_vao);
  EXPECT_EQ(kq.ma_thoat, 0);
  std::vector<std::string> dong;
  std::istringstream luong(kq.dau_ra);
  for (std::string d; std::getline(luong, d);) dong.push_back(d);
  // The line count is checked before any parsing, so a missing or extra line is reported with the
  // whole output.
  ASSERT_EQ(dong.size(), yeu_cau.size()) << kq.dau_ra;
  for (std::size_t i = 0; i < yeu_cau.size(); ++i) {
    SCOPED_TRACE(yeu_cau[i].dong);
    // Parsed without exceptions, so a line that is not JSON fails the assertion below instead of
    // aborting the test.
    const Json tra_loi = Json::parse(dong[i], nullptr, false);
    ASSERT_FALSE(tra_loi.is_discarded()) << dong[i];
    yeu_cau[i].kiem_tra(tra_loi);
  }
}

// Requests and answers are bytes: a 0x1A byte (where a text stream ends on Windows) is one more bad line,
// a request ending in "\r\n" is answered, and every answer ends in "\n" alone. Started in a folder with a
// Vietnamese name, the shell works in that folder.
TEST(DalvorineApi, ReadsAndWritesBytesInAVietnameseWorkingDirectory) {
  ThuMucTam tam;
  tam.tao_thu_muc("Tài liệu Đơn");
  tam.tao_files({"Tài liệu Đơn/HD_001.pdf"});
  const std::string yeu_cau = R"({"op":"fn:chuan_hoa_loai_file","args":[".PDF"]})";
  // The input splits into four lines. "\x1a" alone gives a bad line; the first request ends in
  // "\r\n" and is answered; the second has 0x1A in front of it, so it is bad as well; the last is
  // lay_trang_thai.
  const std::string dau_vao =
      "\x1a\n" + yeu_cau + "\r\n\x1a" + yeu_cau + "\n" + R"({"op":"lay_trang_thai"})" + "\n";
  const KetQuaCon kq = chay_chuong_trinh(DALVORINE_API_EXE, tam.noi("Tài liệu Đơn"), dau_vao);
  EXPECT_EQ(kq.ma_thoat, 0);
  // No answer may carry a carriage return, even one answering a request that ended in "\r\n".
  EXPECT_EQ(kq.dau_ra.find('\r'), std::string::npos);
  std::vector<Json> dong;
  std::istringstream luong(kq.dau_ra);
  for (std::string d; std::getline(luong, d);) dong.push_back(Json::parse(d, nullptr, false));
  ASSERT_EQ(dong.size(), 4u) << kq.dau_ra;
  EXPECT_EQ(dong[0], (Json{{"error", "request is not a JSON object"}}));
  // ".PDF" comes back as "pdf".
  EXPECT_EQ(dong[1], (Json{{"result", "pdf"}}));
  EXPECT_EQ(dong[2], (Json{{"error", "request is not a JSON object"}}));
  const std::string thu_muc = dong[3]["result"].value("thu_muc", "");
  const std::string ten = "Tài liệu Đơn";
  ASSERT_GE(thu_muc.size(), ten.size()) << dong[3].dump().substr(0, 300);
  // Only the end of the reported path is compared, against the Vietnamese folder name kept byte
  // for byte.
  EXPECT_EQ(thu_muc.substr(thu_muc.size() - ten.size()), ten);
  // The one file inside the Vietnamese-named folder is found and listed.
  EXPECT_EQ(dong[3]["result"]["ket_qua"].size(), 1u);
}

}  // namespace
}  // namespace dalvorine::test
