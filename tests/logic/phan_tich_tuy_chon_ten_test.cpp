// The stem step under the name options: how the neighbours of a deleted cluster join, and the part order
// of one structure (moved, dropped, joined by one delimiter or by the stem's own), with the defaults
// giving exactly the names made without options.
#include <gtest/gtest.h>

#include "logic/phan_tich.hpp"

namespace dalvorine {
namespace {

// Builds an exact-match rule from its value, action and replacement text only; no priority or
// example is set.
Rule chinh_xac(std::string gia_tri, std::string hanh_dong, std::string thay_bang = "") {
  return Rule{
      {"kieu_khop", "chinh_xac"}, {"gia_tri", gia_tri}, {"hanh_dong", hanh_dong}, {"thay_bang", thay_bang}};
}

// Derives rules from four sample names. The expected stems below show what they do: they keep "HD"
// and numbers and delete "signed", so "HD_signed_2024" becomes "HD2024" under the default join.
std::vector<Rule> quy_tac_vi_du() {
  return tao_quy_tac_tu_file_mau(
             {"HD_2024_015-signed.pdf", "HD_2023_007-signed.pdf", "Đơn ĐK_12.pdf", "HD_2022_1.docx"})
      .quy_tac;
}

// Options that differ from the defaults only in the join. When clusters are deleted, the delimiter
// that followed the last kept cluster before the gap stays. So "A.B-C_D" without B and C gives
// "A.D", while a gap at either end leaves no delimiter: "A_B-C" without C gives "A_B".
TuyChonTen giu_phan_cach() {
  TuyChonTen t;
  t.noi_khi_xoa = "giu_phan_cach";
  return t;
}

// One layout for the structure whose fingerprint is dau_an. thu_tu lists the structure's parts by
// 0-based position in their new order, and positions left out are dropped. A nullopt phan_cach
// keeps each part's own delimiter, a string joins every part with it, and "" joins them with
// nothing.
TuyChonTen bo_cuc(std::string dau_an, std::vector<int> thu_tu, std::optional<std::string> phan_cach,
                  std::string noi_khi_xoa = "lien") {
  TuyChonTen t;
  t.noi_khi_xoa = std::move(noi_khi_xoa);
  t.bo_cuc.push_back({std::move(dau_an), std::move(thu_tu), std::move(phan_cach)});
  return t;
}

// Each case runs one stem through one rule list and one set of name options; a nullopt expected
// stem means the name waits for replacement text.
TEST(PhanTichTuyChonTen, StemStepUnderOptions) {
  struct Ca {
    std::string ten, stem;
    std::vector<Rule> quy_tac;
    TuyChonTen tuy_chon;
    std::optional<std::string> stem_moi;
  };
  const std::vector<Rule> vi_du = quy_tac_vi_du();
  const std::vector<Rule> xoa_qd{chinh_xac("QĐ", "xoa")};
  const std::vector<Rule> xoa_b{chinh_xac("B", "xoa")};
  // The fingerprint of "QD_123_2024_UBND" lists each cluster's kind with the delimiter after it,
  // and ∅ marks the end. A layout acts only on a stem with exactly this fingerprint, so "QD_123"
  // and "QD_123_2024_UBND_" keep their own order.
  const std::string QD = "TXT_|NUM_|NUM_|TXT∅";  // QD_123_2024_UBND
  const std::vector<Ca> cac_ca{
      // The deleted cluster's neighbours under both joins; the ends are the same under both.
      {"lien: glued", "105-QĐ-UBND", xoa_qd, {}, "105UBND"},
      {"giu_phan_cach: delimiter after the first", "105-QĐ-UBND", xoa_qd, giu_phan_cach(), "105-UBND"},
      {"lien: A_B_C", "A_B_C", xoa_b, {}, "AC"},
      {"giu_phan_cach: A_B_C", "A_B_C", xoa_b, giu_phan_cach(), "A_C"},
      {"giu_phan_cach: the first delimiter of the gap",
       "A.B-C_D",
       {chinh_xac("B", "xoa"), chinh_xac("C", "xoa")},
       giu_phan_cach(),
       "A.D"},
      {"giu_phan_cach: first deleted", "A_B_C", {chinh_xac("A", "xoa")}, giu_phan_cach(), "B_C"},
      {"giu_phan_cach: last deleted", "A_B-C", {chinh_xac("C", "xoa")}, giu_phan_cach(), "A_B"},
      {"lien: derived rules", "HD_signed_2024", vi_du, {}, "HD2024"},
      {"giu_phan_cach: derived rules", "HD_signed_2024", vi_du, giu_phan_cach(), "HD_2024"},
      {"giu_phan_cach: worked example unchanged", "HD_2024_015-signed", vi_du, giu_phan_cach(),
       "HD_2024_015"},
      {"giu_phan_cach: Đơn ĐK_12", "Đơn ĐK_12", vi_du, giu_phan_cach(), "12"},
      // Part order of one structure.
      {"moved, own delimiters",
       "QD_123_2024_UBND",
       {},
       bo_cuc(QD, {2, 0, 1, 3}, std::nullopt),
       "2024_QD_123_UBND"},
      {"moved, one delimiter", "QD_123_2024_UBND", {}, bo_cuc(QD, {2, 0, 1, 3}, "-"), "2024-QD-123-UBND"},
      {"no delimiter at all", "QD_123_2024_UBND", {}, bo_cuc(QD, {3, 2}, ""), "UBND2024"},
      {"positions left out are dropped", "QD_123_2024_UBND", {}, bo_cuc(QD, {2, 0}, std::nullopt), "2024_QD"},
      {"every position in order changes nothing",
       "QD_123_2024_UBND",
       {},
       bo_cuc(QD, {0, 1, 2, 3}, std::nullopt),
       "QD_123_2024_UBND"},
      {"delimiters stay in their places",
       "CV-11.2023_x",
       {},
       bo_cuc("TXT-|NUM.|NUM_|TXT∅", {2, 0, 1, 3}, std::nullopt),
       "2023-CV.11_x"},
      {"one delimiter makes mixed ones one",
       "CV-11.2023_x",
       {},
       bo_cuc("TXT-|NUM.|NUM_|TXT∅", {0, 1, 2, 3}, "_"),
       "CV_11_2023_x"},
      {"another structure is untouched", "QD_123", {}, bo_cuc(QD, {1, 0}, "-"), "QD_123"},
      {"a trailing delimiter is its own structure",
       "QD_123_2024_UBND_",
       {},
       bo_cuc(QD, {3}, std::nullopt),
       "QD_123_2024_UBND"},
      // Rules and layout together: deleted clusters follow the join option, a chosen delimiter joins all.
      {"rule deletes, own delimiters, lien",
       "QD_123_2024_UBND",
       {chinh_xac("123", "xoa")},
       bo_cuc(QD, {2, 0, 1, 3}, std::nullopt),
       "2024_QDUBND"},
      {"rule deletes, own delimiters, giu_phan_cach",
       "QD_123_2024_UBND",
       {chinh_xac("123", "xoa")},
       bo_cuc(QD, {2, 0, 1, 3}, std::nullopt, "giu_phan_cach"),
       "2024_QD_UBND"},
      {"rule deletes, one delimiter",
       "QD_123_2024_UBND",
       {chinh_xac("123", "xoa")},
       bo_cuc(QD, {2, 0, 1, 3}, "-"),
       "2024-QD-UBND"},
      {"replacement in its new place",
       "QD_123_2024_UBND",
       {chinh_xac("QD", "thay", "Quyết định")},
       bo_cuc(QD, {2, 0}, " "),
       "2024 Quyết định"},
      {"a used cluster without replacement waits",
       "QD_123_2024_UBND",
       {chinh_xac("UBND", "thay")},
       bo_cuc(QD, {3, 0}, std::nullopt),
       std::nullopt},
      {"a dropped cluster without replacement does not",
       "QD_123_2024_UBND",
       {chinh_xac("UBND", "thay")},
       bo_cuc(QD, {2, 0}, std::nullopt),
       "2024_QD"},
      {"a layout for another structure: waiting as ever",
       "A_B",
       {chinh_xac("B", "thay")},
       bo_cuc(QD, {0}, "-"),
       std::nullopt},
      {"a layout for another structure: deleting as ever", "A_B_C", xoa_b, bo_cuc(QD, {0}, "-"), "AC"},
  };
  // Options are the only input that varies besides the stem and rules: empty template, index 0,
  // start 1, delimiter "_", no date.
  for (const auto& c : cac_ca) {
    SCOPED_TRACE(c.ten);
    const KetQuaStem kq =
        ap_dung_quy_tac_len_stem(c.stem, BoQuyTac(c.quy_tac), "", 0, 1, "_", std::nullopt, c.tuy_chon);
    EXPECT_EQ(kq.stem_moi, c.stem_moi);
    // A stem means OK and no stem means CHO_THAY; these are the only two outcomes these cases
    // reach.
    EXPECT_EQ(kq.ma, c.stem_moi ? "OK" : "CHO_THAY");
  }
}

// The options reach the whole name: the template around the reordered stem, a layout that empties the
// stem, and the extension.
TEST(PhanTichTuyChonTen, NamePreviewUnderOptions) {
  // Parts 2, 0, 1, 3 with their own delimiters. In the template, {stt:3} counts from the start
  // plus the index: 1 + 4 = 5, padded to "005".
  const TuyChonTen t = bo_cuc("TXT_|NUM_|NUM_|TXT∅", {2, 0, 1, 3}, std::nullopt);
  const std::vector<Rule> khong;
  EXPECT_EQ(ghi_json(Json(xem_truoc_ten("QD_123_2024_UBND", ".pdf", BoQuyTac(khong), "{stem}_{stt:3}", 4, 1,
                                        std::nullopt, "_", NgayThang{2026, 3, 5}, t))),
            R"({"ten_moi":"2024_QD_123_UBND_005.pdf","trang_thai":"OK"})");
  // An empty part order drops every part, so the stem is empty. With no template to fill it, the
  // preview shows the empty-name text and skips the file instead of failing.
  const TuyChonTen rong = bo_cuc("TXT_|NUM_|NUM_|TXT∅", {}, std::nullopt);
  const NamePreview xem = xem_truoc_ten("QD_123_2024_UBND", ".pdf", BoQuyTac(khong), "", 0, 1, std::nullopt,
                                        "_", std::nullopt, rong);
  EXPECT_EQ(xem.ten_moi, "(tên rỗng sau xử lý)");
  EXPECT_EQ(xem.trang_thai, "BỎ QUA");
}

}  // namespace
}  // namespace dalvorine
