// The name options record: what the page reads back, how loose input is normalised (unusable layout
// entries dropped with a note), and that the defaults leave every answer byte for byte as it was.
#include <gtest/gtest.h>

#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

// The defaults are compared as written text, so their key order is part of what is checked.
const Json MAC_DINH = Json::parse(R"({"noi_khi_xoa":"lien","bo_cuc":[],"thu_tu_danh_so":"ten",
  "nguon_ngay":"hom_nay","chuan_hoa_unicode":false,"dau_thanh":"giu","bo_dau":false,"chu":"giu",
  "khoang_trang":"giu"})");

// Compares the written texts rather than Json values, so a key in another place fails the test.
TEST(TuyChonTen, ReadsBackTheDefaultsWithTheirKeysInOrder) {
  ThuMucTam tam;
  PhienApi p(tam.duong_dan());
  const Json tl = p.goi("lay_tuy_chon_ten");
  EXPECT_EQ(ghi_json(tl), ghi_json(Json{{"ok", true}, {"tuy_chon", MAC_DINH}}));
}

TEST(TuyChonTen, NormalisesLooseInputAndNotesLayoutsItDrops) {
  struct Ca {
    const char* ten;
    Json vao;
    Json tuy_chon;  // what lay_tuy_chon_ten then answers, over the defaults
    std::vector<std::string> ghi_chu;
  };
  // Defaults with the given keys overwritten.
  auto voi = [](Json thay) {
    Json kq = MAC_DINH;
    kq.update(thay);
    return kq;
  };
  // In the first case 1 and even the string "false" are read as true, and an empty khoang_trang is
  // kept. In the second, a wrong case ("LIEN"), a number, blanks, null and 0 all fall back, and
  // the unknown key "them" is ignored. In the third, "0" is read as 0 and 1.5 as 1, while 9, the
  // repeated 0 and -1 are noted and dropped. In the fourth, notes count layouts from 1 over the
  // input list, dropped ones included, and the "+" layout is kept with a null delimiter.
  const std::vector<Ca> ca{
      {"every value read",
       Json::parse(R"({"noi_khi_xoa":"giu_phan_cach","thu_tu_danh_so":"so_trong_ten",
         "nguon_ngay":"ngay_sua","chuan_hoa_unicode":1,"dau_thanh":"moi","bo_dau":"false","chu":"hoa_dau_tu",
         "khoang_trang":""})"),
       voi(Json::parse(R"({"noi_khi_xoa":"giu_phan_cach","thu_tu_danh_so":"so_trong_ten",
         "nguon_ngay":"ngay_sua","chuan_hoa_unicode":true,"dau_thanh":"moi","bo_dau":true,"chu":"hoa_dau_tu",
         "khoang_trang":""})")),
       {}},
      {"unknown values take the defaults",
       Json::parse(R"({"noi_khi_xoa":"LIEN","chu":3,"khoang_trang":"  ",
         "thu_tu_danh_so":null,"bo_dau":0,"them":1})"),
       MAC_DINH,
       {}},
      {"a layout kept, its bad positions noted",
       Json::parse(
           R"({"bo_cuc":[{"dau_an":"TXT_|NUM_|NUM_|TXT∅","thu_tu":[2,"0",9,0,-1,1.5],"phan_cach":"-"}]})"),
       voi(Json::parse(R"({"bo_cuc":[{"dau_an":"TXT_|NUM_|NUM_|TXT∅","thu_tu":[2,0,1],"phan_cach":"-"}]})")),
       {"Bố cục thứ 1: bỏ qua vị trí 9 (cấu trúc có 4 cụm, mỗi vị trí một lần).",
        "Bố cục thứ 1: bỏ qua vị trí 0 (cấu trúc có 4 cụm, mỗi vị trí một lần).",
        "Bố cục thứ 1: bỏ qua vị trí -1 (cấu trúc có 4 cụm, mỗi vị trí một lần)."}},
      {"layouts that cannot be used are dropped",
       Json::parse(R"({"bo_cuc":[3,{"dau_an":"ABC_","thu_tu":[0]},{"dau_an":"TXT∅","thu_tu":"0"},
         {"dau_an":"TXT∅","thu_tu":[0],"phan_cach":"+"},{"dau_an":"TXT∅","thu_tu":[]}]})"),
       voi(Json::parse(R"({"bo_cuc":[{"dau_an":"TXT∅","thu_tu":[0],"phan_cach":null}]})")),
       {"Bố cục thứ 1 không phải một bản ghi — bỏ qua.", "Bố cục thứ 2: cấu trúc không hợp lệ — bỏ qua.",
        "Bố cục thứ 3: thứ tự các cụm phải là một danh sách — bỏ qua.",
        "Bố cục thứ 4: dấu nối \"+\" không dùng được — giữ dấu nối của tên.",
        "Bố cục thứ 5: cấu trúc này đã có bố cục ở trên — bỏ qua."}},
  };
  for (const auto& c : ca) {
    SCOPED_TRACE(c.ten);
    // A fresh folder and session per case, so no options carry over from an earlier case.
    ThuMucTam tam;
    PhienApi p(tam.duong_dan());
    const Json tl = p.goi("cap_nhat_tuy_chon_ten", Json::array({c.vao}));
    ASSERT_TRUE(tl.at("ok").get<bool>());
    // The "ghi_chu" key appears only when there are notes, and then between "ok" and "data".
    const std::vector<std::string> khoa = c.ghi_chu.empty()
                                              ? std::vector<std::string>{"ok", "data"}
                                              : std::vector<std::string>{"ok", "ghi_chu", "data"};
    EXPECT_EQ(cac_khoa(tl), khoa);
    if (!c.ghi_chu.empty()) {
      EXPECT_EQ(tl.at("ghi_chu"), Json(c.ghi_chu));
    }
    // The read-back is compared as text, so key order counts here too.
    EXPECT_EQ(ghi_json(p.goi("lay_tuy_chon_ten").at("tuy_chon")), ghi_json(c.tuy_chon));
  }
}

TEST(TuyChonTen, NullOrNoRecordResetsToTheDefaults) {
  ThuMucTam tam;
  PhienApi p(tam.duong_dan());
  // Sets one option away from its default, so the reset below can be seen.
  p.goi("cap_nhat_tuy_chon_ten", Json::array({{{"chu", "hoa"}}}));
  EXPECT_EQ(p.goi("lay_tuy_chon_ten").at("tuy_chon").at("chu"), "hoa");
  // A call with no arguments resets every option.
  EXPECT_TRUE(p.goi("cap_nhat_tuy_chon_ten").at("ok").get<bool>());
  EXPECT_EQ(ghi_json(p.goi("lay_tuy_chon_ten").at("tuy_chon")), ghi_json(MAC_DINH));
  // Any argument that is neither a record nor null is refused with this failure.
  EXPECT_EQ(p.goi("cap_nhat_tuy_chon_ten", Json::array({"x"})),
            that_bai("Dữ liệu không hợp lệ: tùy chọn tên phải là một bản ghi hoặc null."));
}

// Two sessions on one folder, one of them with every option sent at its default: every answer of every
// operation is the same text.
TEST(TuyChonTen, TheDefaultsLeaveEveryAnswerByteForByte) {
  ThuMucTam tam;
  // The twelve shared files plus three names that exercise deletion and numbering.
  for (const auto& ten : MUOI_HAI_FILE) tam.tao_file(ten);
  tam.tao_file("Quyết định số 105-QĐ-UBND.pdf");
  tam.tao_file("CV-103.pdf");
  tam.tao_file("CV-11.pdf");
  PhienApi a(tam.duong_dan());
  PhienApi b(tam.duong_dan());
  // Session b gets every option sent explicitly at its default; a never gets any.
  ASSERT_TRUE(b.goi("cap_nhat_tuy_chon_ten", Json::array({MAC_DINH})).at("ok").get<bool>());
  const Json quy_tac = a.trang_thai().at("quy_tac");
  // The first rule's action becomes a deletion, so the steps run with changed rules.
  Json sua = quy_tac;
  sua[0]["hanh_dong"] = "xoa";
  const std::vector<std::pair<std::string, Json>> cac_buoc{
      {"lay_trang_thai", Json::array()},
      {"quet", Json::array()},
      {"cap_nhat_quy_tac",
       Json::array({sua, {{"ngay", {{"bat", true}}}, {"stt", {{"bat", true}, {"do_dai", 3}}}}, nullptr})},
      {"cap_nhat_doi_duoi", Json::array({{{"bat", true}, {"sang", "docx"}}})},
      {"thong_ke_quy_tac", Json::array()},
      {"kiem_tra_doi_ten", Json::array()},
      {"dat_loai_file", Json::array({"docx"})},
      {"quet_tu_dong", Json::array()},
  };
  for (const auto& [ten, doi_so] : cac_buoc) {
    SCOPED_TRACE(ten);
    std::string ra_a, ra_b;
    // cau_noi.goi writes each answer as raw text into its buffer, so the comparison is byte for
    // byte.
    a.cau_noi.goi(ten, doi_so, ra_a);
    b.cau_noi.goi(ten, doi_so, ra_b);
    EXPECT_EQ(ra_a, ra_b);
  }
}

}  // namespace
}  // namespace dalvorine::test
