// The answers served to the window's page: a served delta, rebuilt as the page rebuilds it from the base
// it holds, is the Api's answer; the base moves only with answers that carry a snapshot; whatever is not
// a delta is the Api's text byte for byte.
#include "doi_ten_file/cua_so/tra_loi_gon.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace dalvorine {
namespace {

using Json = nlohmann::ordered_json;

Json* chup_cua(Json& tra_loi) {
  if (!tra_loi.is_object()) return nullptr;
  if (tra_loi.contains("ket_qua")) return &tra_loi;
  if (tra_loi.contains("data") && tra_loi["data"].is_object() && tra_loi["data"].contains("ket_qua")) {
    return &tra_loi["data"];
  }
  return nullptr;
}

// What the page does with a served text, given the snapshot of the base it holds (null: none).
Json dung_lai(const std::string& phuc_vu, const Json& co_so, const std::string& ma_co_so) {
  Json gia_tri = Json::parse(phuc_vu);
  if (!gia_tri.is_array()) return gia_tri;
  EXPECT_EQ(gia_tri.size(), 4u);
  EXPECT_EQ(gia_tri[0], ma_co_so);
  Json tra_loi = gia_tri[3];
  Json* chup = chup_cua(tra_loi);
  EXPECT_NE(chup, nullptr);
  if (chup == nullptr) return tra_loi;
  for (const auto& khoa : gia_tri[1]) {
    EXPECT_TRUE((*chup)[khoa.get<std::string>()].is_null());
    (*chup)[khoa.get<std::string>()] = co_so[khoa.get<std::string>()];
  }
  const Json& chay = gia_tri[2];
  if (!chay.empty()) {
    Json hang = Json::array();
    std::size_t i = 0, j = 0;
    for (std::size_t r = 0; r + 1 < chay.size(); r += 2) {
      for (std::size_t k = 0; k < chay[r].get<std::size_t>(); ++k) hang.push_back(co_so["ket_qua"].at(i++));
      for (std::size_t n = 0; n < chay[r + 1].get<std::size_t>(); ++n, ++i) {
        hang.push_back((*chup)["ket_qua"].at(j++));
      }
    }
    EXPECT_EQ(j, (*chup)["ket_qua"].size()) << "every new row is used";
    (*chup)["ket_qua"] = hang;
  }
  return tra_loi;
}

std::string hang(const std::string& cu, const std::string& moi) {
  return Json{{"cu", cu}, {"moi", moi}, {"trang_thai", "OK"}, {"la_mau", false}}.dump();
}

std::string danh_sach(const std::vector<std::string>& hang) {
  std::string ra = "[";
  for (std::size_t i = 0; i < hang.size(); ++i) ra += (i ? "," : "") + hang[i];
  return ra + "]";
}

// A snapshot's text as the writer lays it out: other keys around the tracked ones.
std::string chup(const std::vector<std::string>& ket_qua, const std::string& chon = R"(["a.pdf"])",
                 const std::string& bo_qua = R"([])", const std::string& thong_ke = "x") {
  return R"({"thu_muc":"/t","file_mau_chon":)" + chon + R"(,"file_mau_bo_qua":)" + bo_qua + R"(,"ket_qua":)" +
         danh_sach(ket_qua) + R"(,"thong_ke":)" + Json(thong_ke).dump() + "}";
}

const std::vector<std::string> HANG = {hang("a.pdf", "A.pdf"), hang("b.pdf", "B.pdf"), hang("c.pdf", "C.pdf"),
                                       hang("d.pdf", "D.pdf")};

struct Ca {
  const char* ten;
  std::string co_so;
  std::string moi;
  bool gon;   // travels as a delta
  Json giu;   // the kept keys
  Json chay;  // the runs
};

std::vector<Ca> cac_ca() {
  auto doi = [](std::vector<std::string> h, std::size_t i, const std::string& moi) {
    std::string cu = "x";
    cu += std::to_string(i);
    h[i] = hang(cu, moi);
    return h;
  };
  std::vector<std::string> them = HANG;
  them.push_back(hang("e.pdf", "E.pdf"));
  std::vector<std::string> dich = HANG;
  dich.insert(dich.begin(), hang("0.pdf", "0.pdf"));
  const std::string la = hang(R"(Công văn "quý" \ [1]{2},.pdf)", R"(tên "mới" \\ ]}.pdf)");
  const std::string khoa_trong_chuoi = hang(R"("ket_qua":[{"cu":"z"}],"data":{)", "\\\"");
  return {
      {"same rows and lists: all three kept",
       chup(HANG),
       chup(HANG, R"(["a.pdf"])", "[]", "y"),
       true,
       {"file_mau_chon", "file_mau_bo_qua", "ket_qua"},
       Json::array()},
      {"a row changed in the middle",
       chup(HANG),
       chup(doi(HANG, 2, "Z.pdf")),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {2, 1, 1, 0}},
      {"the first and last rows changed",
       chup(HANG),
       chup(doi(doi(HANG, 0, "Z"), 3, "Y")),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {0, 1, 2, 1}},
      {"a row added at the end", chup(HANG), chup(them), true, {"file_mau_chon", "file_mau_bo_qua"}, {4, 1}},
      {"rows removed at the end",
       chup(HANG),
       chup({HANG[0], HANG[1]}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {2, 0}},
      {"every row shifted: the rows travel whole",
       chup(HANG),
       chup(dich),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       Json::array()},
      {"lists changed, rows kept",
       chup(HANG),
       chup(HANG, R"(["b.pdf"])", R"(["c.pdf"])"),
       true,
       {"ket_qua"},
       Json::array()},
      {"nothing reused: the Api's text",
       chup(HANG),
       chup(dich, R"(["b.pdf"])", R"(["c.pdf"])"),
       false,
       {},
       {}},
      {"quotes, backslashes, brackets and letters in names",
       chup({HANG[0], la, HANG[2]}),
       chup({HANG[0], la, hang("c.pdf", "Ç.pdf")}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {2, 1}},
      {"a key's text inside a string",
       chup({khoa_trong_chuoi, HANG[1]}),
       chup({khoa_trong_chuoi, HANG[0]}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {1, 1}},
      {"the snapshot under data, after keys of the answer's own",
       chup(HANG),
       R"({"ok":true,"thanh_cong":2,"loi":["a \"]"],"data":)" + chup(doi(HANG, 1, "Q")) + "}",
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {1, 1, 2, 0}},
      {"whitespace between tokens",
       chup(HANG),
       "{ \"file_mau_chon\" : [\"a.pdf\"] ,\n\"ket_qua\" : [ " + HANG[0] + " , " + hang("q", "q") + " ] }",
       true,
       {"file_mau_chon"},
       {1, 1}},
      {"an empty folder after rows",
       chup(HANG),
       chup({}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       Json::array()},
  };
}

TEST(TraLoiGon, ADeltaRebuiltFromItsBaseIsTheAnswer) {
  for (const Ca& ca : cac_ca()) {
    SCOPED_TRACE(ca.ten);
    TraLoiGon gon;
    ASSERT_EQ(gon.phuc_vu("p-1", "", ca.co_so), ca.co_so);
    ASSERT_EQ(gon.ma_co_so(), "p-1");
    Json co_so = Json::parse(ca.co_so);
    const std::string phuc_vu(gon.phuc_vu("p-2", "p-1", ca.moi));
    EXPECT_EQ(gon.ma_co_so(), "p-2");
    if (!ca.gon) {
      EXPECT_EQ(phuc_vu, ca.moi);
      continue;
    }
    ASSERT_EQ(phuc_vu.front(), '[');
    const Json gia_tri = Json::parse(phuc_vu);
    EXPECT_EQ(gia_tri[1], ca.giu);
    EXPECT_EQ(gia_tri[2], ca.chay);
    EXPECT_EQ(dung_lai(phuc_vu, *chup_cua(co_so), "p-1"), Json::parse(ca.moi));
  }
}

// A delta only against the answer the page names, and only when that is the worker's base.
TEST(TraLoiGon, TheBaseMovesOnlyWithSnapshots) {
  const std::string a = chup(HANG);
  const std::string b = chup({HANG[0], HANG[1], hang("c", "c"), HANG[3]});
  const std::string loi = R"({"ok":false,"error":"Không đọc được \"ket_qua\":[ thư mục."})";
  struct Buoc {
    const char* ten;
    std::string ma, co_so_trang, van_ban;
    bool gon;
    std::string ma_co_so_sau;
  };
  const std::vector<Buoc> buoc = {
      {"the first answer: no base yet", "p-1", "", a, false, "p-1"},
      {"the page names it", "p-2", "p-1", b, true, "p-2"},
      {"a failure: as written, the base stays", "p-3", "p-2", loi, false, "p-2"},
      {"a bare value: as written", "p-4", "p-2", "null", false, "p-2"},
      {"still a delta against the base", "p-5", "p-2", a, true, "p-5"},
      {"the page still names an older answer (p-5 dropped or not read yet)", "p-6", "p-2", b, false, "p-6"},
      {"the page has no base (reloaded)", "q-1", "", a, false, "q-1"},
      {"an id from another document", "q-2", "p-6", b, false, "q-2"},
      {"the page names it again", "q-3", "q-2", a, true, "q-3"},
      {"an id that cannot be written as it is is never a base", "q\"-4", "q-3", b, true, ""},
      {"so the next answer travels whole", "q-5", "q\"-4", a, false, "q-5"},
  };
  TraLoiGon gon;
  for (const Buoc& b : buoc) {
    SCOPED_TRACE(b.ten);
    const std::string phuc_vu(gon.phuc_vu(b.ma, b.co_so_trang, b.van_ban));
    if (b.gon) {
      EXPECT_EQ(phuc_vu.substr(0, 2 + b.co_so_trang.size()), "[\"" + b.co_so_trang);
    } else {
      EXPECT_EQ(phuc_vu, b.van_ban);
    }
    EXPECT_EQ(gon.ma_co_so(), b.ma_co_so_sau);
  }
}

// Text whose snapshot is unclear is served as written and never becomes a base.
TEST(TraLoiGon, UnclearSnapshotsTravelAsWritten) {
  const std::vector<std::pair<const char*, std::string>> cac_van_ban = {
      {"ket_qua twice", R"({"ket_qua":[],"ket_qua":[1]})"},
      {"ket_qua not a list", R"({"ket_qua":{"a":1}})"},
      {"data twice", R"({"data":{"ket_qua":[]},"data":{"ket_qua":[]}})"},
      {"a list at the root", R"([{"ket_qua":[]}])"},
      {"cut short", R"({"ket_qua":[{"cu":"a"},)"},
      {"a string not closed", R"({"ket_qua":[{"cu":"a\"}]})"},
      {"brackets that do not match", R"({"ket_qua":[{"cu":"a"]]})"},
      {"text after the object", R"({"ket_qua":[]} x)"},
      {"empty", ""},
  };
  for (const auto& [ten, van_ban] : cac_van_ban) {
    SCOPED_TRACE(ten);
    TraLoiGon gon;
    gon.phuc_vu("p-1", "", chup(HANG));
    EXPECT_EQ(gon.phuc_vu("p-2", "p-1", van_ban), van_ban);
    EXPECT_EQ(gon.ma_co_so(), "p-1");
  }
}

}  // namespace
}  // namespace dalvorine
