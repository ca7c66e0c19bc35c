// Hostile input from the page: every page operation called with wrong types and shapes (null, numbers,
// huge numbers, deep lists, maps where texts belong, 10 MB texts, 100,000 rules) answers a result or a
// Vietnamese failure, never an unexpected error; a refused input leaves the state exactly as it was; and
// the next lay_trang_thai answers. A pathological pattern over a 10,000-file scan ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/ho_tro/thu_muc_tam.hpp"
#include "tests/loi/ho_tro_loi.hpp"
#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

Json long_nhau(int do_sau) {
  Json j = Json::array();
  for (int i = 0; i < do_sau; ++i) j = Json::array({j});
  return j;
}

Json nhieu_quy_tac(std::size_t n) {
  Json kq = Json::array();
  for (std::size_t i = 0; i < n; ++i) {
    kq.push_back({{"kieu_khop", i % 2 ? "regex" : "chinh_xac"},
                  {"gia_tri", i % 2 ? "^x" + std::to_string(i) + "$" : "c" + std::to_string(i)},
                  {"vi_du", ""},
                  {"hanh_dong", i % 3 ? "giu" : "xoa"},
                  {"thay_bang", ""},
                  {"uu_tien", static_cast<std::int64_t>(i)}});
  }
  return kq;
}

// Values of every wrong kind, each standing where the page puts one argument.
std::vector<std::pair<std::string, Json>> gia_tri_la() {
  return {
      {"null", nullptr},
      {"zero", 0},
      {"negative", -1},
      {"huge", 1e308},
      {"max unsigned", std::numeric_limits<std::uint64_t>::max()},
      {"min signed", std::numeric_limits<std::int64_t>::min()},
      {"fraction", 3.75},
      {"true", true},
      {"empty text", ""},
      {"text", "pdf"},
      {"10 MB text", std::string(10 * 1024 * 1024, 'a')},
      {"10 MB of multi-byte letters",
       [] {
         std::string s;
         for (int i = 0; i < 10 * 1024 * 1024 / 3; ++i) s += "Đ";
         return Json(s);
       }()},
      {"empty list", Json::array()},
      {"nested lists", long_nhau(200)},
      {"map", Json{{"a", 1}, {"kieu_khop", Json::object()}}},
      {"list of maps of wrong fields", Json::array({Json{{"kieu_khop", 5},
                                                         {"gia_tri", Json::array()},
                                                         {"hanh_dong", Json::object()},
                                                         {"uu_tien", "x"},
                                                         {"thay_bang", 1e308}}})},
      {"list of mixed values", Json::array({nullptr, 1, "a", Json::object(), Json::array()})},
      {"100,000 rules", nhieu_quy_tac(100000)},
  };
}

bool thanh_cong(const Json& tl) {
  return tl.is_object() && tl.value("ok", false) == true;
}

TEST(DauVaoTrang, EveryOperationAnswersWrongTypesAndShapes) {
  ThuMucTam tam;
  tam.tao_files({"HD_001_signed.pdf", "HD_002_signed.pdf", "BC-2024-scan.pdf", "x.docx"});
  const auto gia_tri = gia_tri_la();
  for (const std::string& op : CauNoi::ten_thao_tac()) {
    // Each value as the first, second and third argument, and as the whole argument list.
    std::vector<std::pair<std::string, Json>> cac_doi_so;
    for (const auto& [ten, v] : gia_tri) {
      cac_doi_so.push_back({ten + " as argument 1", Json::array({v})});
      if (op == "cap_nhat_quy_tac") {
        cac_doi_so.push_back({ten + " as argument 2", Json::array({nhieu_quy_tac(1), v})});
        cac_doi_so.push_back({ten + " as argument 3", Json::array({nhieu_quy_tac(1), nullptr, v})});
      }
      if (!v.is_array()) cac_doi_so.push_back({ten + " as the argument list", v});
    }
    for (const auto& [ten, doi_so] : cac_doi_so) {
      SCOPED_TRACE(op + ": " + ten);
      PhienApi p(tam.duong_dan());
      const Json truoc = p.trang_thai();
      const Json tl = p.goi(op, doi_so);
      if (tl.is_object() && tl.contains("error")) {
        const std::string loi = tl.at("error");
        EXPECT_FALSE(loi.empty());
        EXPECT_EQ(loi.rfind("Lỗi không mong đợi", 0), std::string::npos) << loi.substr(0, 300);
        // Input that cannot be read is refused before the state is touched.
        if (loi.rfind("Dữ liệu không hợp lệ: ", 0) == 0) {
          EXPECT_EQ(p.trang_thai(), truoc);
        }
      } else if (op == "mo_website") {
        EXPECT_TRUE(tl.is_null());
      } else if (op == "lay_trang_thai" || op == "lay_gioi_thieu") {
        EXPECT_TRUE(tl.is_object());
      } else if (op == "thong_ke_quy_tac" || op == "dem_loai_trong_thu_muc" || op == "dem_quy_tac_da_sua" ||
                 op == "xem_thu_tuy_chon_ten" || op == "thu_quy_tac" || op == "cum_cua_ten") {
        // Look-ups beside the snapshot: they carry none and change nothing.
        EXPECT_TRUE(thanh_cong(tl) && !tl.contains("data")) << tl.dump().substr(0, 300);
        EXPECT_EQ(p.trang_thai(), truoc);
      } else {
        EXPECT_TRUE(tl.is_object() && tl.contains("ok")) << tl.dump().substr(0, 300);
        // The plan, the undo log and the refused characters answer records of their own, no snapshot.
        static const std::map<std::string, std::string> KHOA_RIENG{
            {"kiem_tra_doi_ten", "se_loi"},    {"lay_nhat_ky_doi_ten", "cap"},
            {"lay_ky_tu_cam", "ky_tu_cam"},    {"luu_bo_quy_tac", "duong_dan"},
            {"thong_ke_cau_truc", "cau_truc"}, {"hang_theo_cau_truc", "hang"},
            {"lay_tuy_chon_ten", "tuy_chon"},  {"xem_thu_tuy_chon_ten", "xem_truoc_mau"},
            {"thu_quy_tac", "so_file_doi"},    {"lay_dang_unicode", "hang"}};
        if (thanh_cong(tl) && KHOA_RIENG.count(op)) {
          EXPECT_TRUE(tl.contains(KHOA_RIENG.at(op))) << tl.dump().substr(0, 300);
        } else if (thanh_cong(tl) && op != "doi_ten") {
          EXPECT_EQ(tl.at("data").size(), 37u);
        }
      }
      const Json sau = p.goi("lay_trang_thai", Json::array());
      EXPECT_EQ(sau.size(), 37u);
      EXPECT_NO_THROW(ghi_json(sau));
    }
  }
}

// Unreadable argument text, unknown and internal names: failures, and the Api keeps answering.
TEST(DauVaoTrang, UnknownNamesAndTextsThatAreNotJsonAreRefused) {
  ThuMucTam tam;
  tam.tao_files({"HD_001_signed.pdf"});
  PhienApi p(tam.duong_dan());
  const std::vector<std::pair<std::string, std::string>> cac_ca{
      {"_tu_dong_quet", "[]"},
      {"_quet", "[]"},
      {"", "[]"},
      {std::string("lay_trang_thai\0x", 16), "[]"},
      {"lay_trang_thai", "[1,"},
      {"dat_loai_file", "\xff\xfe"},
      {"dat_loai_file", std::string(100000, '[')},
      {"quet", "{\"a\":"},
  };
  for (const auto& [op, doi_so] : cac_ca) {
    SCOPED_TRACE(op.substr(0, 20) + " " + doi_so.substr(0, 20));
    const Json tl = Json::parse(p.cau_noi.goi_van_ban(op, doi_so));
    EXPECT_EQ(tl.value("ok", true), false);
    EXPECT_FALSE(tl.value("error", std::string()).empty());
    EXPECT_EQ(p.trang_thai().size(), 37u);
  }
}

// A pattern that backtracks without end, over 10,000 files whose clusters all differ: the scan ends
// (each match is bounded and the pattern is given up after repeated time-outs) and answers every row.
TEST(DauVaoTrang, APathologicalPatternOverALargeScanEnds) {
  ThuMucTam tam;
  for (int i = 0; i < 10000; ++i)
    tam.tao_file("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" + std::to_string(i) + "!_bao.pdf");
  PhienApi p(tam.duong_dan());
  const Json quy_tac =
      Json::array({Json{{"kieu_khop", "regex"}, {"gia_tri", "(a+)+$"}, {"hanh_dong", "xoa"}},
                   Json{{"kieu_khop", "regex"}, {"gia_tri", "^(a|aa)+$"}, {"hanh_dong", "xoa"}}});
  const Json tl = p.goi("cap_nhat_quy_tac", Json::array({quy_tac}));
  ASSERT_TRUE(thanh_cong(tl)) << tl.dump().substr(0, 300);
  EXPECT_EQ(tl.at("data").at("ket_qua").size(), 10000u);
  EXPECT_EQ(p.trang_thai().at("ket_qua").size(), 10000u);
}

}  // namespace
}  // namespace dalvorine::test

namespace dalvorine::test {
namespace {

// A value nested a million deep parses and is freed without recursion, but the first copy would overflow
// the stack: the shell refuses such a request and goes on answering.
TEST(DauVaoTrang, ARequestNestedAMillionDeepIsRefusedAndTheShellGoesOn) {
  ThuMucTam tam;
  tam.tao_files({"HD_001_signed.pdf"});
  const std::size_t do_sau = 1000000;
  PhienShell sh(tam.duong_dan(), {{"LANG", "C.UTF-8"}});
  const Json quy_tac = Json::array({Json{{"kieu_khop", "chinh_xac"}, {"gia_tri", "HD"}}});
  for (const auto& [op, doi_so] :
       std::vector<std::pair<std::string, Json>>{{"cap_nhat_quy_tac", Json::array({quy_tac})},
                                                 {"fn:tach_stem", Json::array()},
                                                 {"@dialog", Json::array()}}) {
    SCOPED_TRACE(op);
    std::string dong = Json{{"op", op}, {"args", doi_so}}.dump();
    // The deep value goes in as text: building the request as a tree here would copy it.
    dong.insert(dong.rfind(']'),
                std::string(doi_so.empty() ? "" : ",") + std::string(do_sau, '[') + std::string(do_sau, ']'));
    const auto tl = sh.gui_dong(dong);
    ASSERT_TRUE(tl.has_value());
    EXPECT_EQ(tl->value("error", std::string()), "request nests deeper than 64 levels");
    kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
  }
}

// The window's road: the arguments arrive as text, and a deep value is refused by the bridge itself.
TEST(DauVaoTrang, TheBridgeRefusesArgumentsNestedTooDeep) {
  ThuMucTam tam;
  tam.tao_files({"HD_001_signed.pdf"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  for (const std::size_t do_sau : {std::size_t{65}, std::size_t{1000000}}) {
    SCOPED_TRACE(do_sau);
    const std::string sau = std::string(do_sau, '[') + std::string(do_sau, ']');
    for (const char* op : {"cap_nhat_quy_tac", "them_file_mau", "dat_loai_file", "lay_trang_thai"}) {
      const Json tl = Json::parse(p.cau_noi.goi_van_ban(op, "[" + sau + "]"));
      EXPECT_EQ(tl, Json({{"ok", false}, {"error", "Dữ liệu không hợp lệ: các đối số lồng nhau quá sâu."}}))
          << op;
    }
  }
  EXPECT_EQ(p.trang_thai(), truoc);
}

}  // namespace
}  // namespace dalvorine::test
