// The clean-up of new names: each option on a table of names, the order of the steps, and the scan seeing
// the cleaned name (a change of Unicode form alone is renamed; names equal only after clean-up collide).
#include <gtest/gtest.h>

#include "logic/thu_muc.hpp"
#include "tests/ho_tro/tach_dau.hpp"

namespace dalvorine {
namespace {

using test::tach_dau;

TuyChonTen tuy_chon(const Json& j) {
  return chuan_hoa_tuy_chon_ten(j);
}

TEST(LamSachTen, EachOptionOnATableOfNames) {
  struct Ca {
    Json tuy_chon;
    std::string stem, mong_doi;
  };
  const std::vector<Ca> cac_ca{
      {Json::object(), tach_dau("Hòa bình"), tach_dau("Hòa bình")},  // the defaults change nothing
      {{{"chuan_hoa_unicode", true}}, tach_dau("Quyết định"), "Quyết định"},
      {{{"chuan_hoa_unicode", true}}, "Hòa", "Hòa"},  // NFC does not move a tone mark
      {{{"dau_thanh", "moi"}}, "Hòa bình_thủy điện-khỏe", "Hoà bình_thuỷ điện-khoẻ"},
      {{{"dau_thanh", "cu"}}, "Hoà bình_thuỷ điện-khoẻ", "Hòa bình_thủy điện-khỏe"},
      {{{"dau_thanh", "cu"}}, "hoàn quý khoái", "hoàn quý khoái"},  // one placement only
      {{{"dau_thanh", "moi"}}, tach_dau("thủy"), "thuỷ"},
      {{{"bo_dau", true}}, "Quyết định Đơn ĐK", "Quyet dinh Don DK"},
      {{{"bo_dau", true}}, tach_dau("Hợp đồng ưu đãi"), "Hop dong uu dai"},
      {{{"bo_dau", true}, {"dau_thanh", "cu"}}, "Hoà", "Hoa"},
      {{{"chu", "hoa"}}, "Quyết định_đơn", "QUYẾT ĐỊNH_ĐƠN"},
      {{{"chu", "thuong"}}, "QUYẾT ĐỊNH_ĐƠN", "quyết định_đơn"},
      {{{"chu", "hoa_dau_tu"}}, "hợp đồng_mua bán-ĐẤT.v1", "Hợp Đồng_Mua Bán-Đất.V1"},
      {{{"chu", "hoa_dau_tu"}}, "đơn đk 12a", "Đơn Đk 12a"},
      {{{"khoang_trang", "_"}}, "Hợp  đồng \t mua", "Hợp_đồng_mua"},
      {{{"khoang_trang", "-"}}, "HD - 2024_ a b", "HD-2024_a-b"},  // none beside a delimiter
      {{{"khoang_trang", ""}}, "Biên bản họp", "Biênbảnhọp"},
      {{{"khoang_trang", "_"}}, " a\u00A0b ", "a_b"},
      {{{"bo_dau", true}, {"chu", "thuong"}, {"khoang_trang", "_"}}, "Quyết Định Số 5", "quyet_dinh_so_5"},
      {{{"chu", "hoa"}, {"khoang_trang", "-"}}, "\xFF a", "\xFF a"},  // bytes that are not UTF-8: left alone
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.tuy_chon.dump() + " " + ca.stem);
    EXPECT_EQ(lam_sach_ten(ca.stem, tuy_chon(ca.tuy_chon)), ca.mong_doi);
  }
}

TEST(LamSachTen, TheScanSeesTheCleanedName) {
  struct Ca {
    Json tuy_chon;
    std::vector<std::string> ten;
    std::string hang;  // rows as "cu>moi:status" joined by " | "
  };
  const std::vector<Ca> cac_ca{
      // Only the Unicode form changes: renamed.
      {{{"chuan_hoa_unicode", true}},
       {tach_dau("Hòa.pdf"), "Hòa_2.pdf"},
       tach_dau("Hòa.pdf") + ">Hòa.pdf:OK | Hòa_2.pdf>Hòa_2.pdf:BỎ QUA"},
      // Names that collide only after clean-up get collision indices.
      {{{"bo_dau", true}},
       {"Hòa đơn.pdf", "Hoà đơn.pdf"},
       "Hòa đơn.pdf>Hoa don_0001.pdf:TRÙNG | Hoà đơn.pdf>Hoa don_0002.pdf:TRÙNG"},
      // A cleaned name that is the name of a file that stays.
      {{{"chu", "thuong"}}, {"a.pdf", "A.pdf"}, "a.pdf>a.pdf:BỎ QUA | A.pdf>a.pdf:TRÙNG"},
      {{{"dau_thanh", "moi"}},
       {"thủy.pdf", "thuỷ.pdf"},
       "thủy.pdf>thuỷ.pdf:TRÙNG | thuỷ.pdf>thuỷ.pdf:BỎ QUA"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.tuy_chon.dump());
    CaiDatQuet cd;
    cd.tuy_chon = tuy_chon(ca.tuy_chon);
    std::string hang;
    for (const auto& h : quet_ten_file(ca.ten, cd)) {
      if (!hang.empty()) hang += " | ";
      hang += h.cu + ">" + h.moi + ":" + h.trang_thai;
    }
    EXPECT_EQ(hang, ca.hang);
  }
}

TEST(LamSachTen, AppliedAfterTheRulesAndTheTemplate) {
  const std::vector<Rule> quy_tac{
      Json{{"kieu_khop", "chinh_xac"}, {"gia_tri", "HD"}, {"hanh_dong", "thay"}, {"thay_bang", "Hợp đồng"}}};
  const TuyChonTen t = tuy_chon({{"bo_dau", true}, {"khoang_trang", "-"}});
  const NamePreview p = xem_truoc_ten("HD_12", ".pdf", BoQuyTac(quy_tac), "{stem}_Quyết định", 0, 1,
                                      std::nullopt, "_", NgayThang{2026, 3, 5}, t);
  EXPECT_EQ(p.ten_moi, "Hop-dong_12_Quyet-dinh.pdf");
  EXPECT_EQ(p.trang_thai, "OK");
}

}  // namespace
}  // namespace dalvorine
