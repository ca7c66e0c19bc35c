// The rule-set document: what is written is read back whole, on disk too (a Vietnamese path included),
// and every kind of bad file is refused with a message that names what is wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "logic/tai_lieu.hpp"
#include "logic/thu_muc/nen_tang.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine::test {
namespace {

// A sample that fills every saved part: a rule with an extra non-ASCII key holding a mixed array,
// which must survive the round trip; a template; an extension change; two file types; name
// options; and two structures, each with fingerprint, label, file count and example.
BoQuyTacLuu bo_mau() {
  BoQuyTacLuu bo;
  bo.quy_tac = {Json{{"kieu_khop", "chinh_xac"},
                     {"gia_tri", "HD"},
                     {"vi_du", "HD"},
                     {"hanh_dong", "thay"},
                     {"thay_bang", "Hợp đồng"},
                     {"uu_tien", 10},
                     {"ghi chú", Json::array({1, "2", nullptr})}},
                Json{{"kieu_khop", "regex"},
                     {"gia_tri", R"(^\d+$)"},
                     {"vi_du", "015"},
                     {"hanh_dong", "xoa"},
                     {"thay_bang", ""},
                     {"uu_tien", 40}}};
  // Built through the same normalisers the stored parts use, so the sample already has the form
  // that reading back gives, and the comparisons can be exact.
  bo.hau_to_cau_hinh = chuan_hoa_hau_to_cau_hinh(Json{{"chu", {{"bat", true}, {"gia_tri", "v2"}}},
                                                      {"stt", {{"bat", true}, {"do_dai", 3}, {"bat_dau", 7}}},
                                                      {"phan_cach", "-"}});
  bo.doi_duoi = chuan_hoa_doi_duoi(Json{{"bat", true}, {"sang", "pdf"}});
  bo.loai_file = {"pdf", "docx"};
  bo.tuy_chon_ten = chuan_hoa_tuy_chon_ten(Json{{"chu", "hoa"}, {"bo_dau", true}});
  bo.cau_truc = {{"TXT_|NUM_|NUM∅", "TXT_ · NUM_ · NUM", 12, "HD_2024_015.pdf"},
                 {"DK_|NUM∅", "DK_ · NUM", 3, "Đơn ĐK_12.pdf"}};
  return bo;
}

// Rules, template and extension change are compared as Json; types, name options and structures
// are compared with their own equality.
void kiem_tra_giong(const BoQuyTacLuu& a, const BoQuyTacLuu& b) {
  EXPECT_EQ(Json(a.quy_tac), Json(b.quy_tac));
  EXPECT_EQ(Json(a.hau_to_cau_hinh), Json(b.hau_to_cau_hinh));
  EXPECT_EQ(Json(a.doi_duoi), Json(b.doi_duoi));
  EXPECT_EQ(a.loai_file, b.loai_file);
  EXPECT_EQ(a.tuy_chon_ten, b.tuy_chon_ten);
  EXPECT_EQ(a.cau_truc, b.cau_truc);
}

TEST(BoQuyTacFile, WhatIsWrittenIsReadBackWhole) {
  const BoQuyTacLuu bo = bo_mau();
  const std::string van_ban = viet_bo_quy_tac(bo);
  const Json goc = Json::parse(van_ban);
  std::vector<std::string> khoa;
  // The expected key list is not alphabetical, so this also fixes the order in which the writer
  // emits the top-level keys.
  for (const auto& [k, v] : goc.items()) khoa.push_back(k);
  EXPECT_EQ(khoa, (std::vector<std::string>{"dinh_dang", "phien_ban", "quy_tac", "hau_to_cau_hinh",
                                            "doi_duoi", "loai_file", "tuy_chon_ten", "cau_truc"}));
  EXPECT_EQ(goc["dinh_dang"], "dalvorine.bo_quy_tac");
  EXPECT_EQ(goc["phien_ban"], 1);
  const KetQuaDocBoQuyTac doc = doc_bo_quy_tac(van_ban);
  ASSERT_TRUE(doc.bo) << doc.loi;
  kiem_tra_giong(*doc.bo, bo);
  // Written again, byte for byte the same: nothing drifts from one save to the next.
  EXPECT_EQ(viet_bo_quy_tac(*doc.bo), van_ban);

  ThuMucTam tam;
  tam.tao_thu_muc("Hồ sơ");
  // A non-ASCII folder and file name, so that opening and saving are checked on such paths.
  const std::string duong_dan = tam.noi("Hồ sơ/Công văn đến.dalvorine.json");
  // Saving returns nullopt on success and an error message otherwise.
  ASSERT_EQ(luu_bo_quy_tac_vao_file(duong_dan, bo), std::nullopt);
  const KetQuaDocBoQuyTac mo = mo_bo_quy_tac_tu_file(duong_dan);
  ASSERT_TRUE(mo.bo) << mo.loi;
  kiem_tra_giong(*mo.bo, bo);
  // Saving again replaces the old file, and leaves nothing else beside it.
  BoQuyTacLuu khac = bo;
  khac.loai_file = {"xlsx"};
  ASSERT_EQ(luu_bo_quy_tac_vao_file(duong_dan, khac), std::nullopt);
  EXPECT_EQ(mo_bo_quy_tac_tu_file(duong_dan).bo->loai_file, std::vector<std::string>{"xlsx"});
  // The listing holds only the document: no temporary file from either save remains.
  EXPECT_EQ(tam.ten_cac_muc("Hồ sơ"), std::vector<std::string>{"Công văn đến.dalvorine.json"});
}

// A save killed between its write and its move leaves its temporary file; the next save of the same
// document clears it when its process is gone, and touches nothing else.
TEST(BoQuyTacFile, ASaveClearsWhatAKilledSaveLeft) {
  ThuMucTam tam;
  tam.tao_thu_muc("Hồ sơ");
  const std::string ten = "Công văn đến.dalvorine.json";
  // 999999999 is never a process id (beyond Linux's limit, not a multiple of 4 on Windows).
#ifdef _WIN32
  const std::string bo_lai = ten + ".tmp999999999-0";
  // Left alone: a bare ".tmp" with no process number, a non-numeric one, and a dead process's file
  // that belongs to another document. Only this document's file from a gone process is removed.
  const std::vector<std::string> giu{ten + ".tmp", ten + ".tmpx-1", "Khác.dalvorine.json.tmp999999999-0"};
#else
  const std::string bo_lai = "." + ten + ".tmp999999999-0";
  // Process 1 always runs: its save is left alone.
  const std::vector<std::string> giu{"." + ten + ".tmp1-0", "." + ten + ".tmpx-1",
                                     ".Khác.dalvorine.json.tmp999999999-0"};
#endif
  tam.tao_file("Hồ sơ/" + bo_lai);
  for (const auto& ten_giu : giu) tam.tao_file("Hồ sơ/" + ten_giu);
  // The save must still succeed with the stale files present.
  ASSERT_EQ(luu_bo_quy_tac_vao_file(tam.noi("Hồ sơ/" + ten), bo_mau()), std::nullopt);
  std::vector<std::string> mong = giu;
  mong.push_back(ten);
  // Sorted because the folder listing is compared in sorted order.
  std::sort(mong.begin(), mong.end());
  EXPECT_EQ(tam.ten_cac_muc("Hồ sơ"), mong);
}

// Rules are written as the matcher reads them, so a list the page sent loosely still opens.
TEST(BoQuyTacFile, LooseRulesAreWrittenAsTheyAct) {
  BoQuyTacLuu bo = bo_mau();
  // A loose rule: a numeric value, "mac_dinh" as the action, priority as text, and an unknown key.
  // The reader refuses priority as text (see the bad-file table), so the writer must normalise.
  // "12" fills both value and example, "mac_dinh" becomes "giu", priority becomes 5, and "mau" is
  // kept.
  bo.quy_tac = {Json{{"gia_tri", 12}, {"hanh_dong", "mac_dinh"}, {"uu_tien", "5"}, {"mau", "đỏ"}}};
  const KetQuaDocBoQuyTac doc = doc_bo_quy_tac(viet_bo_quy_tac(bo));
  ASSERT_TRUE(doc.bo) << doc.loi;
  EXPECT_EQ(Json(doc.bo->quy_tac), Json::parse(R"([{"kieu_khop":"chinh_xac","gia_tri":"12","vi_du":"12",
      "hanh_dong":"giu","thay_bang":"","uu_tien":5,"mau":"đỏ"}])"));
}

TEST(BoQuyTacFile, RefusesEveryKindOfBadFileNamingWhatIsWrong) {
  const Json tot = Json::parse(viet_bo_quy_tac(bo_mau()));
  // Copies the good document, applies one change and dumps it, so each bad case differs from a
  // valid file in exactly one place.
  const auto sua = [&](const std::function<void(Json&)>& doi) {
    Json j = tot;
    doi(j);
    return j.dump();
  };
  // The prefix for a file that parses but breaks the format. The rest names the field by its path,
  // such as quy_tac[0].uu_tien or loai_file[0].
  const std::string hong = "File bộ quy tắc bị hỏng: ";
  struct TruongHop {
    std::string ten;
    std::string van_ban;
    std::string loi;
  };
  // Failures in reading JSON come first: empty, cut short, invalid UTF-8, too deep. Then comes the
  // document kind, then the version, where a newer one asks for an update and 0 is invalid. After
  // that, each field is checked by type and value, and an empty rule list and unknown keys at any
  // level are refused.
  const std::vector<TruongHop> bang{
      {"empty", "", "File bộ quy tắc bị hỏng (không phải JSON hợp lệ)."},
      {"cut short", tot.dump().substr(0, 200), "File bộ quy tắc bị hỏng (không phải JSON hợp lệ)."},
      {"not UTF-8", "{\"dinh_dang\": \"\xFF\"}", "File bộ quy tắc bị hỏng (không phải JSON hợp lệ)."},
      {"nested deep", std::string(100000, '['), "File bộ quy tắc bị hỏng (lồng nhau quá sâu)."},
      {"a list", "[1, 2]", "File này không phải bộ quy tắc của Dalvorine."},
      {"other kind", R"({"dinh_dang": "khac", "phien_ban": 1})",
       "File này không phải bộ quy tắc của Dalvorine."},
      {"no kind", sua([](Json& j) { j.erase("dinh_dang"); }),
       "File này không phải bộ quy tắc của Dalvorine."},
      {"newer", sua([](Json& j) { j["phien_ban"] = 2; }),
       "Bộ quy tắc được lưu bởi phiên bản Dalvorine mới hơn (định dạng 2) — phiên bản này chỉ đọc được định "
       "dạng 1. Hãy cập nhật Dalvorine."},
      {"version as text", sua([](Json& j) { j["phien_ban"] = "1"; }),
       hong + "trường “phien_ban” phải là một số nguyên."},
      {"version 0", sua([](Json& j) { j["phien_ban"] = 0; }),
       hong + "trường “phien_ban” có giá trị không hợp lệ."},
      {"no rules key", sua([](Json& j) { j.erase("quy_tac"); }), hong + "thiếu trường “quy_tac”."},
      {"no rule", sua([](Json& j) { j["quy_tac"] = Json::array(); }), "Bộ quy tắc không có quy tắc nào."},
      {"rule not a map", sua([](Json& j) { j["quy_tac"][1] = "x"; }),
       hong + "trường “quy_tac[1]” phải là một bản ghi."},
      {"priority as text", sua([](Json& j) { j["quy_tac"][0]["uu_tien"] = "10"; }),
       hong + "trường “quy_tac[0].uu_tien” phải là một số nguyên."},
      {"unknown action", sua([](Json& j) { j["quy_tac"][0]["hanh_dong"] = "doi"; }),
       hong + "trường “quy_tac[0].hanh_dong” có giá trị không hợp lệ."},
      {"no match value", sua([](Json& j) { j["quy_tac"][0].erase("gia_tri"); }),
       hong + "thiếu trường “quy_tac[0].gia_tri”."},
      {"template not a map", sua([](Json& j) { j["hau_to_cau_hinh"] = Json::array(); }),
       hong + "trường “hau_to_cau_hinh” phải là một bản ghi."},
      {"width as text", sua([](Json& j) { j["hau_to_cau_hinh"]["stt"]["do_dai"] = "3"; }),
       hong + "trường “hau_to_cau_hinh.stt” có giá trị không hợp lệ."},
      {"flag as text", sua([](Json& j) { j["doi_duoi"]["bat"] = "true"; }),
       hong + "trường “doi_duoi.bat” có giá trị không hợp lệ."},
      {"unknown option", sua([](Json& j) { j["tuy_chon_ten"]["mau_sac"] = 1; }),
       hong + "trường “tuy_chon_ten.mau_sac” không có trong định dạng này."},
      {"types empty", sua([](Json& j) { j["loai_file"] = Json::array(); }),
       hong + "trường “loai_file” không có loại file nào."},
      {"type with dot", sua([](Json& j) { j["loai_file"][0] = ".PDF"; }),
       hong + "trường “loai_file[0]” có giá trị không hợp lệ."},
      {"count negative", sua([](Json& j) { j["cau_truc"][0]["so_file"] = -1; }),
       hong + "trường “cau_truc[0].so_file” có giá trị không hợp lệ."},
      {"structure without example", sua([](Json& j) { j["cau_truc"][1].erase("vi_du"); }),
       hong + "thiếu trường “cau_truc[1].vi_du”."},
      {"unknown top key", sua([](Json& j) { j["them"] = true; }),
       hong + "trường “them” không có trong định dạng này."},
  };
  // A bad text must yield no set, and exactly the expected message.
  for (const auto& th : bang) {
    SCOPED_TRACE(th.ten);
    const KetQuaDocBoQuyTac doc = doc_bo_quy_tac(th.van_ban);
    EXPECT_FALSE(doc.bo);
    EXPECT_EQ(doc.loi, th.loi);
  }
}

TEST(BoQuyTacFile, AFileThatCannotBeReadOrWrittenIsNamed) {
  ThuMucTam tam;
  tam.tao_thu_muc("thư mục");
  const std::string thieu = tam.noi("không có.dalvorine.json");
  const KetQuaDocBoQuyTac mo = mo_bo_quy_tac_tu_file(thieu);
  EXPECT_FALSE(mo.bo);
  // The message gives a header line, the path on its own line, then a line starting with "[",
  // whose content is not checked.
  EXPECT_TRUE(mo.loi.starts_with("Không mở được bộ quy tắc:\n" + thieu + "\n[")) << mo.loi;
  // A folder opened as a document is refused with the same header.
  EXPECT_TRUE(mo_bo_quy_tac_tu_file(tam.noi("thư mục")).loi.starts_with("Không mở được bộ quy tắc:\n"));
  const std::string trong_thu_muc_thieu = tam.noi("không có/x.dalvorine.json");
  // Saving into a folder that does not exist fails, and the message names the path the same way.
  const auto luu = luu_bo_quy_tac_vao_file(trong_thu_muc_thieu, bo_mau());
  ASSERT_TRUE(luu);
  EXPECT_TRUE(luu->starts_with("Không lưu được bộ quy tắc:\n" + trong_thu_muc_thieu + "\n[")) << *luu;
  // A folder in the way is never replaced.
  const auto vao_thu_muc = luu_bo_quy_tac_vao_file(tam.noi("thư mục"), bo_mau());
  EXPECT_TRUE(vao_thu_muc);
  // Listing the root shows only the folder: neither failed save created a document or left a
  // temporary file there.
  EXPECT_EQ(tam.ten_cac_muc(""), (std::vector<std::string>{"thư mục"}));
}

}  // namespace
}  // namespace dalvorine::test
