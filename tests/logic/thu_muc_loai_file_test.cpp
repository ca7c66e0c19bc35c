// File types: normalising one type and a selection, matching names, counting a folder, the suggested
// selection's four branches, the short label and the catalogue with counts.
#include <gtest/gtest.h>

#include <map>

#include "logic/thu_muc.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine {
namespace {

using DanhSach = std::vector<std::string>;

// Normalising one type trims the blanks around it, lower-cases it and drops one leading dot. So "
// .PDF " gives "pdf", while "..pdf" keeps its second dot and "*.pdf" is left as it is. Null,
// empty, blank and a lone dot all give "".
TEST(ThuMucLoaiFile, NormalisesOneTypeAndASelection) {
  struct Ca {
    Json vao;
    std::string ra;
  };
  const std::vector<Ca> mot{{" .PDF ", "pdf"}, {"Docx", "docx"}, {"..pdf", ".pdf"}, {"*.pdf", "*.pdf"},
                            {Json(), ""},      {"", ""},         {"\t ", ""},       {".", ""}};
  for (const auto& ca : mot) {
    SCOPED_TRACE(ca.vao.dump());
    EXPECT_EQ(chuan_hoa_loai_file(ca.vao), ca.ra);
  }
  struct CaDs {
    Json vao;
    DanhSach ra;
  };
  // A plain string is not split on commas: "pdf,docx" stays one entry. An array is normalised
  // entry by entry. Nulls and entries that normalise to "" are dropped, and a repeat ("pdf" after
  // ".PDF") is kept once in first-seen order.
  const std::vector<CaDs> ds{
      {Json(), {}},
      {"pdf,docx", {"pdf,docx"}},
      {Json::array({".PDF", "pdf", " ", "Docx", Json(), "JPG"}), {"pdf", "docx", "jpg"}},
      {Json::array(), {}},
  };
  for (const auto& ca : ds) {
    SCOPED_TRACE(ca.vao.dump());
    EXPECT_EQ(chuan_hoa_danh_sach_loai_file(ca.vao), ca.ra);
  }
}

TEST(ThuMucLoaiFile, MatchesByLowerCasedExtension) {
  struct Ca {
    std::string ten;
    DanhSach loai;
    bool khop;
  };
  // Only the last extension counts, lower-cased: "a.tar.gz" matches "gz" but not "tar". Names
  // without an extension under the extension rule (".pdf", "report.", "notes") never match, and
  // neither does an empty selection. Wanted types are normalised first, so " .PDF" matches while
  // "..pdf" and "*.pdf" keep a dot or star and cannot. One matching type among several suffices.
  const std::vector<Ca> cac_ca{
      {"Report.PDF", {"pdf"}, true}, {"y.pdf", {" .PDF"}, true},   {"a.tar.gz", {"gz"}, true},
      {"a.tar.gz", {"tar"}, false},  {"notes", {"pdf"}, false},    {".pdf", {"pdf"}, false},
      {"report.", {"pdf"}, false},   {"x.pdf", {}, false},         {"x.pdf", {"..pdf"}, false},
      {"x.pdf", {"*.pdf"}, false},   {"ĐƠN.DOCX", {"docx"}, true}, {"x.pdf", {"doc", "pdf"}, true},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(file_khop_loai(ca.ten, ca.loai), ca.khop);
  }
}

TEST(ThuMucLoaiFile, CountsFilesOnlyByExtension) {
  test::ThuMucTam tam;
  // Only x.PDF, y.pdf, a.tar.gz and b.txt have extensions. The folder named "data.pdf" must not be
  // counted, giving pdf 2, gz 1, txt 1.
  tam.tao_files({"x.PDF", "y.pdf", "a.tar.gz", ".pdf", "notes", "report.", "b.txt"});
  tam.tao_thu_muc("data.pdf");
  const auto dem = dem_file_theo_loai(tam.duong_dan());
  // The counts come as (type, count) pairs; the map makes the comparison independent of their
  // order, and the size check below proves no type is listed twice.
  const std::map<std::string, std::int64_t> theo_loai(dem.begin(), dem.end());
  EXPECT_EQ(theo_loai, (std::map<std::string, std::int64_t>{{"pdf", 2}, {"gz", 1}, {"txt", 1}}));
  EXPECT_EQ(dem.size(), 3u);  // each type once

  // A missing path and a path that names a file both give an empty count.
  EXPECT_TRUE(dem_file_theo_loai(tam.noi("khong_co")).empty());
  EXPECT_TRUE(dem_file_theo_loai(tam.noi("b.txt")).empty());
}

TEST(ThuMucLoaiFile, CountsLinksToFilesAsFiles) {
  DALVORINE_CHI_POSIX(test::KHONG_CO_LIEN_KET);
  test::ThuMucTam tam;
  tam.tao_files({"b.txt"});
  tam.tao_lien_ket(tam.noi("b.txt"), "lien_ket.txt");
  // The link to b.txt counts as a txt file beside b.txt itself, giving 2. The dangling "hong.doc"
  // is not counted, so no "doc" entry appears.
  tam.tao_lien_ket(tam.noi("khong_co.doc"), "hong.doc");
  const auto dem = dem_file_theo_loai(tam.duong_dan());
  EXPECT_EQ((std::map<std::string, std::int64_t>(dem.begin(), dem.end())),
            (std::map<std::string, std::int64_t>{{"txt", 2}}));
}

TEST(ThuMucLoaiFile, SuggestionBranches) {
  struct Ca {
    std::string ten;
    DanhSach file;
    Json uu_tien;
    DanhSach ra;
  };
  // Once any type in the folder is in the catalogue, the catalogue types present are suggested in
  // catalogue order, ignoring frequency (three xyz against one pdf) and the preference. Failing
  // that, preferred types found in the folder are suggested in preference order, matched after
  // normalising ("XYZ" finds xyz). Failing that, the most frequent type is suggested. An empty
  // folder, or one whose files have no extension, gives the normalised preference, else "pdf".
  const std::vector<Ca> cac_ca{
      {"catalogue beats frequency", {"a.xyz", "b.xyz", "c.xyz", "d.pdf"}, Json::array({"xyz"}), {"pdf"}},
      {"catalogue order, preference ignored",
       {"b.png", "a.docx", "c.pdf", "d.xyz"},
       "zip",
       {"pdf", "docx", "png"}},
      {"preferred types present, in their order",
       {"a.xyz", "b.abc", "c.abc"},
       Json::array({"qqq", "XYZ"}),
       {"xyz"}},
      {"most frequent otherwise", {"a.xyz", "b.abc", "c.abc"}, Json::array({"qqq"}), {"abc"}},
      {"empty folder: preferred, normalised", {}, Json::array({" .DOCX", "docx"}), {"docx"}},
      {"empty folder, no preference: pdf", {}, Json(), {"pdf"}},
      {"files without extensions only", {"notes", ".pdf", "x."}, Json::array(), {"pdf"}},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    test::ThuMucTam tam;
    tam.tao_files(ca.file);
    EXPECT_EQ(goi_y_loai_file(tam.duong_dan(), ca.uu_tien), ca.ra);
  }
  {
    SCOPED_TRACE("equal counts: the first enumerated wins");
    test::ThuMucTam tam;
    tam.tao_files({"a.xyz", "b.abc"});
    // With a tie, the expected type is read from the count's first pair, since which of a.xyz and
    // b.abc the folder yields first is not fixed.
    EXPECT_EQ(goi_y_loai_file(tam.duong_dan()), DanhSach{dem_file_theo_loai(tam.duong_dan()).front().first});
  }
  // An unreadable folder is treated as empty, so the preference is returned.
  EXPECT_EQ(goi_y_loai_file("/khong/co/thu/muc/nay", Json::array({"jpg"})), DanhSach{"jpg"});
}

TEST(ThuMucLoaiFile, LabelOfASelection) {
  struct Ca {
    DanhSach vao;
    std::string ra;
  };
  // Entries are normalised and repeats dropped, then each is upper-cased with full Unicode case
  // ("đơn" gives "ĐƠN"). At most four are joined by ", ", the rest counted as "+N": six types show
  // four and "+2". Nothing left gives "?".
  const std::vector<Ca> cac_ca{
      {{}, "?"},
      {{" ", ""}, "?"},
      {{"xyz"}, "XYZ"},
      {{".PDF", "pdf"}, "PDF"},
      {{"pdf", "xyz"}, "PDF, XYZ"},
      {{"pdf", "docx", "jpg", "png"}, "PDF, DOCX, JPG, PNG"},
      {{"pdf", "docx", "jpg", "png", "zip"}, "PDF, DOCX, JPG, PNG +1"},
      {{"pdf", "docx", "jpg", "png", "zip", "mp4"}, "PDF, DOCX, JPG, PNG +2"},
      {{"đơn"}, "ĐƠN"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ra);
    EXPECT_EQ(mo_ta_loai_file(ca.vao), ca.ra);
  }
}

TEST(ThuMucLoaiFile, CatalogueWithCountsAndLookup) {
  const Json rong = lay_loai_file_voi_so_luong("/khong/co/thu/muc/nay");
  // The catalogue has 39 entries. For an unreadable folder each gets so_luong 0, written after the
  // entry's own four keys.
  ASSERT_EQ(rong.size(), 39u);
  EXPECT_EQ(ghi_json(rong[0]),
            R"({"value":"pdf","label":"PDF","icon":"bi-file-earmark-pdf","nhom":"tai_lieu","so_luong":0})");
  for (const auto& muc : rong) EXPECT_EQ(muc["so_luong"], 0);

  test::ThuMucTam tam;
  // a.pdf and b.PDF both count for pdf at index 0, and c.json for the last entry. d.xyz, outside
  // the catalogue, changes no entry.
  tam.tao_files({"a.pdf", "b.PDF", "c.json", "d.xyz"});
  const Json dem = lay_loai_file_voi_so_luong(tam.duong_dan());
  ASSERT_EQ(dem.size(), 39u);
  EXPECT_EQ(dem[0]["so_luong"], 2);
  EXPECT_EQ(dem[38]["value"], "json");
  EXPECT_EQ(dem[38]["so_luong"], 1);
  EXPECT_EQ(dem[1]["so_luong"], 0);

  // The lookup normalises its argument and returns the address of the catalogue entry, so the
  // check compares pointers. An unknown type or null gives nullptr.
  EXPECT_EQ(tim_loai_file(Json(" .PDF ")), &LOAI_FILE_PHO_BIEN[0]);
  EXPECT_EQ(tim_loai_file(Json("7Z")), &LOAI_FILE_PHO_BIEN[26]);
  EXPECT_EQ(tim_loai_file(Json("xyz")), nullptr);
  EXPECT_EQ(tim_loai_file(Json()), nullptr);
  // An entry converted on its own has no so_luong key.
  Json j = LOAI_FILE_PHO_BIEN[27];
  EXPECT_EQ(ghi_json(j), R"({"value":"iso","label":"ISO","icon":"bi-disc","nhom":"nen"})");
}

}  // namespace
}  // namespace dalvorine
