// The answers served to the window's page, fed with what the one writer writes: a served delta, rebuilt
// as the page rebuilds it from the base it holds, is the Api's answer; the base moves only with answers
// that carry a snapshot; whatever is not a delta is the Api's text byte for byte.
#include "doi_ten_file/cua_so/tra_loi_gon.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace dalvorine {
namespace {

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

// An answer as the one writer writes it, with its record of where the snapshot's parts went.
struct DaGhi {
  std::string van_ban;
  std::optional<ChupTrongTraLoi> chup;
};

DaGhi ghi(const TraLoi& tra_loi) {
  DaGhi d;
  ghi_tra_loi(d.van_ban, tra_loi, &d.chup);
  // Written after other text, the record counts from the answer's own first byte all the same.
  std::string sau = "[1,";
  std::optional<ChupTrongTraLoi> chup_sau;
  ghi_tra_loi(sau, tra_loi, &chup_sau);
  EXPECT_EQ(sau, "[1," + d.van_ban);
  EXPECT_EQ(chup_sau, d.chup);
  return d;
}

// The parts of a snapshot a delta is made of; the rest keeps the defaults. The snapshot views them.
struct Phan {
  std::vector<ResultRow> ket_qua;
  std::vector<std::string> chon = {"a.pdf"};
  std::vector<std::string> bo_qua = {};
  std::string thong_ke = "x";

  StateSnapshot chup() const {
    StateSnapshot s;
    s.thu_muc = "/t";
    s.ket_qua = ket_qua;
    s.file_mau_chon = chon;
    s.file_mau_bo_qua = bo_qua;
    s.thong_ke = thong_ke;
    return s;
  }
};

ResultRow hang(const std::string& cu, const std::string& moi) {
  return {cu, moi, "OK", cu == "a.pdf", false};
}

const std::vector<ResultRow> HANG = {hang("a.pdf", "A.pdf"), hang("b.pdf", "B.pdf"), hang("c.pdf", "C.pdf"),
                                     hang("d.pdf", "D.pdf")};

struct Ca {
  const char* ten;
  TraLoi co_so;
  TraLoi moi;
  bool gon;   // travels as a delta
  Json giu;   // the kept keys
  Json chay;  // the runs
};

// The Phan records the cases' snapshots view: they must outlive the cases.
std::vector<Ca> cac_ca(std::deque<Phan>& p) {
  auto chup = [&](Phan phan) { return p.emplace_back(std::move(phan)).chup(); };
  auto doi = [](std::vector<ResultRow> h, std::size_t i, const std::string& moi) {
    h[i] = hang("x" + std::to_string(i), moi);
    return h;
  };
  std::vector<ResultRow> them = HANG;
  them.push_back(hang("e.pdf", "E.pdf"));
  std::vector<ResultRow> dich = HANG;
  dich.insert(dich.begin(), hang("0.pdf", "0.pdf"));
  std::vector<ResultRow> co = HANG;
  co[1].doi_duoi = true;
  // Names that need escaping, brackets, a key's text, and bytes that are not UTF-8 (written as U+FFFD).
  const ResultRow la = hang(R"(Công văn "quý" \ [1]{2},"ket_qua":[{"cu":"z"}].pdf)", "t\xFFn \"m\xC3i\".pdf");
  const std::vector<ResultRow> quy = {HANG[0], la, HANG[2]};
  const std::vector<ResultRow> quy_doi = {HANG[0], la, hang("c.pdf", "\xC3\x87.pdf")};
  return {
      {"same rows and lists: all three kept",
       chup({HANG}),
       chup({HANG, {"a.pdf"}, {}, "y"}),
       true,
       {"file_mau_chon", "file_mau_bo_qua", "ket_qua"},
       Json::array()},
      {"a row changed in the middle",
       chup({HANG}),
       chup({doi(HANG, 2, "Z.pdf")}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {2, 1, 1, 0}},
      {"the first and last rows changed",
       chup({HANG}),
       chup({doi(doi(HANG, 0, "Z"), 3, "Y")}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {0, 1, 2, 1}},
      {"a row whose flag changed",
       chup({HANG}),
       chup({co}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {1, 1, 2, 0}},
      {"a row added at the end",
       chup({HANG}),
       chup({them}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {4, 1}},
      {"rows removed at the end",
       chup({HANG}),
       chup({{HANG[0], HANG[1]}}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {2, 0}},
      {"every row shifted: the rows travel whole",
       chup({HANG}),
       chup({dich}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       Json::array()},
      {"lists changed, rows kept",
       chup({HANG}),
       chup({HANG, {"b.pdf"}, {"c.pdf"}}),
       true,
       {"ket_qua"},
       Json::array()},
      {"nothing reused: the Api's text", chup({HANG}), chup({dich, {"b.pdf"}, {"c.pdf"}}), false, {}, {}},
      {"quotes, backslashes, brackets and bytes that are not UTF-8 in names",
       chup({quy}),
       chup({quy_doi}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {2, 1}},
      {"the snapshot under data, after keys of the answer's own",
       chup({HANG}),
       ApiResponse::thanh_cong(chup({doi(HANG, 1, "Q")}),
                               Json{{"thanh_cong", 2}, {"tong", 3}, {"loi", {"a \"]", "\"ket_qua\":["}}}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       {1, 1, 2, 0}},
      {"an empty folder after rows",
       chup({HANG}),
       chup({{}}),
       true,
       {"file_mau_chon", "file_mau_bo_qua"},
       Json::array()},
  };
}

TEST(TraLoiGon, ADeltaRebuiltFromItsBaseIsTheAnswer) {
  std::deque<Phan> phan;
  for (const Ca& ca : cac_ca(phan)) {
    SCOPED_TRACE(ca.ten);
    const DaGhi co_so = ghi(ca.co_so), moi = ghi(ca.moi);
    TraLoiGon gon;
    ASSERT_EQ(gon.phuc_vu("p-1", "", co_so.van_ban, co_so.chup), co_so.van_ban);
    ASSERT_EQ(gon.ma_co_so(), "p-1");
    Json cay_co_so = Json::parse(co_so.van_ban);
    const std::string phuc_vu(gon.phuc_vu("p-2", "p-1", moi.van_ban, moi.chup));
    EXPECT_EQ(gon.ma_co_so(), "p-2");
    if (!ca.gon) {
      EXPECT_EQ(phuc_vu, moi.van_ban);
      continue;
    }
    ASSERT_EQ(phuc_vu.front(), '[');
    const Json gia_tri = Json::parse(phuc_vu);
    EXPECT_EQ(gia_tri[1], ca.giu);
    EXPECT_EQ(gia_tri[2], ca.chay);
    EXPECT_EQ(dung_lai(phuc_vu, *chup_cua(cay_co_so), "p-1"), Json::parse(moi.van_ban));
  }
}

// A delta only against the answer the page names, and only when that is the worker's base.
TEST(TraLoiGon, TheBaseMovesOnlyWithSnapshots) {
  const Phan pa{HANG}, pb{{HANG[0], HANG[1], hang("c", "c"), HANG[3]}};
  const DaGhi a = ghi(pa.chup()), b = ghi(ApiResponse::thanh_cong(pb.chup()));
  // A failure and a plain value carry no snapshot, whatever their text holds.
  const DaGhi loi = ghi(ApiResponse::that_bai("Không đọc được \"ket_qua\":[ thư mục."));
  const DaGhi gia_tri = ghi(Json{{"ket_qua", Json::array()}});
  ASSERT_FALSE(loi.chup);
  ASSERT_FALSE(gia_tri.chup);
  struct Buoc {
    const char* ten;
    std::string ma, co_so_trang;
    const DaGhi& tra_loi;
    bool gon;
    std::string ma_co_so_sau;
  };
  const std::vector<Buoc> buoc = {
      {"the first answer: no base yet", "p-1", "", a, false, "p-1"},
      {"the page names it", "p-2", "p-1", b, true, "p-2"},
      {"a failure: as written, the base stays", "p-3", "p-2", loi, false, "p-2"},
      {"a plain value: as written", "p-4", "p-2", gia_tri, false, "p-2"},
      {"still a delta against the base", "p-5", "p-2", a, true, "p-5"},
      {"the page still names an older answer (p-5 dropped or not read yet)", "p-6", "p-2", b, false, "p-6"},
      {"the page has no base (reloaded)", "q-1", "", a, false, "q-1"},
      {"an id from another document", "q-2", "p-6", b, false, "q-2"},
      {"the page names it again", "q-3", "q-2", a, true, "q-3"},
      {"an id that cannot be written as it is is never a base", "q\"-4", "q-3", b, true, ""},
      {"so the next answer travels whole", "q-5", "q\"-4", a, false, "q-5"},
      {"nor one the page would not make", "q_6", "q-5", b, true, ""},
  };
  TraLoiGon gon;
  for (const Buoc& b : buoc) {
    SCOPED_TRACE(b.ten);
    const std::string phuc_vu(gon.phuc_vu(b.ma, b.co_so_trang, b.tra_loi.van_ban, b.tra_loi.chup));
    if (b.gon) {
      EXPECT_EQ(phuc_vu.substr(0, 2 + b.co_so_trang.size()), "[\"" + b.co_so_trang);
    } else {
      EXPECT_EQ(phuc_vu, b.tra_loi.van_ban);
    }
    EXPECT_EQ(gon.ma_co_so(), b.ma_co_so_sau);
  }
}

}  // namespace
}  // namespace dalvorine
