// The extension change: loose records from the page, the extension each file ends up with, the
// description shown to the user, and the suggestion list.
#include <gtest/gtest.h>

#include "logic/ghep_ten.hpp"

namespace dalvorine {
namespace {

TEST(DoiDuoi, Normalisation) {
  struct Ca {
    std::string ten;
    Json vao;
    std::string ra;  // compact JSON of the record
  };
  // A missing or non-map record is off, with target docx in suggested mode. The target is trimmed,
  // lowered and loses one leading dot, so "..pdf" keeps ".pdf". An empty target becomes docx only
  // in suggested mode, a non-text target becomes empty, and any non-empty text flag, even "false",
  // reads as on.
  const std::vector<Ca> cac_ca{
      {"null", Json(), R"({"bat":false,"sang":"docx","tuy_chinh":false})"},
      {"empty map", Json::object(), R"({"bat":false,"sang":"docx","tuy_chinh":false})"},
      {"not a map", Json::array({1}), R"({"bat":false,"sang":"docx","tuy_chinh":false})"},
      {"suggested, empty target",
       {{"bat", true}, {"sang", ""}},
       R"({"bat":true,"sang":"docx","tuy_chinh":false})"},
      {"custom, empty target",
       {{"bat", true}, {"tuy_chinh", 1}},
       R"({"bat":true,"sang":"","tuy_chinh":true})"},
      {"typed with dot and blanks",
       {{"bat", "false"}, {"sang", " .TXT "}},
       R"({"bat":true,"sang":"txt","tuy_chinh":false})"},
      {"two leading dots keep one",
       {{"sang", "..pdf"}, {"tuy_chinh", true}},
       R"({"bat":false,"sang":".pdf","tuy_chinh":true})"},
      {"target outside the suggestions",
       {{"bat", 1}, {"sang", "tar.gz"}},
       R"({"bat":true,"sang":"tar.gz","tuy_chinh":false})"},
      {"target that is no text",
       {{"bat", true}, {"sang", 7}, {"tuy_chinh", true}},
       R"({"bat":true,"sang":"","tuy_chinh":true})"},
      {"null and zero flags are off",
       {{"bat", nullptr}, {"sang", "PDF"}, {"tuy_chinh", 0}},
       R"({"bat":false,"sang":"pdf","tuy_chinh":false})"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(ghi_json(Json(chuan_hoa_doi_duoi(ca.vao))), ca.ra);
  }
}

TEST(DoiDuoi, ResultingExtensionAndDescription) {
  struct Ca {
    std::string ten;
    Json doi_duoi;
    std::vector<std::pair<std::string, std::string>> duoi;  // old extension -> new extension
    std::string mo_ta;
  };
  // When off, the old extension stays but gains a leading dot ("pdf" gives ".pdf", empty stays
  // empty), and the description is empty. When on, a dot goes before the stored target, so a
  // stored ".pdf" gives "..pdf". A custom empty target keeps the old extension, case included,
  // while the description shows a lone dot.
  const std::vector<Ca> cac_ca{
      {"default: nothing changes", Json(), {{".PDF", ".PDF"}, {"pdf", ".pdf"}, {"", ""}}, ""},
      {"on, suggested pdf",
       {{"bat", true}, {"sang", "pdf"}},
       {{".docx", ".pdf"}, {"", ".pdf"}, {".PDF", ".pdf"}},
       "Đuôi → .pdf (chỉ đổi tên)"},
      {"on, suggested, empty target",
       {{"bat", true}, {"sang", ""}},
       {{".pdf", ".docx"}},
       "Đuôi → .docx (chỉ đổi tên)"},
      {"on, custom, empty target",
       {{"bat", true}, {"sang", ""}, {"tuy_chinh", true}},
       {{".Pdf", ".Pdf"}, {"", ""}},
       "Đuôi → . (chỉ đổi tên)"},
      {"typed .TXT with blanks",
       {{"bat", true}, {"sang", " .TXT "}},
       {{".doc", ".txt"}},
       "Đuôi → .txt (chỉ đổi tên)"},
      {"two leading dots",
       {{"bat", true}, {"sang", "..pdf"}, {"tuy_chinh", true}},
       {{".doc", "..pdf"}},
       "Đuôi → ..pdf (chỉ đổi tên)"},
      {"dot inside",
       {{"bat", true}, {"sang", "tar.gz"}, {"tuy_chinh", true}},
       {{"", ".tar.gz"}},
       "Đuôi → .tar.gz (chỉ đổi tên)"},
      {"off with a target", {{"bat", false}, {"sang", "pdf"}}, {{".DOCX", ".DOCX"}, {"txt", ".txt"}}, ""},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    const ExtensionChange d = chuan_hoa_doi_duoi(ca.doi_duoi);
    // Every old extension in a case goes through the same record, and the streamed old value names
    // the one that fails.
    for (const auto& [cu, moi] : ca.duoi) EXPECT_EQ(ap_dung_doi_duoi(cu, d), moi) << cu;
    EXPECT_EQ(mo_ta_doi_duoi(d), ca.mo_ta);
  }
}

TEST(DoiDuoi, RecordFilledInByHandIsPutRight) {
  // ap_dung_doi_duoi normalises a hand-built record itself: " PDF " gives ".pdf", an empty
  // suggested target gives ".docx", and an empty custom one keeps ".a".
  EXPECT_EQ(ap_dung_doi_duoi(".a", ExtensionChange{true, " PDF ", false}), ".pdf");
  EXPECT_EQ(ap_dung_doi_duoi(".a", ExtensionChange{true, "", false}), ".docx");
  EXPECT_EQ(ap_dung_doi_duoi(".a", ExtensionChange{true, "", true}), ".a");
}

TEST(DoiDuoi, Options) {
  const Json kq = lay_doi_duoi_options();
  // There are twelve suggestions, with docx first and rar last.
  ASSERT_EQ(kq.size(), 12u);
  EXPECT_EQ(ghi_json(kq.front()), R"({"value":"docx","label":"DOCX"})");
  EXPECT_EQ(ghi_json(kq.back()), R"({"value":"rar","label":"RAR"})");
  // Each label must be its value in upper case.
  for (const auto& muc : kq)
    EXPECT_EQ(muc["label"].get<std::string>(), chu_hoa(muc["value"].get<std::string>()));
}

}  // namespace
}  // namespace dalvorine
