// Fuzz target: any bytes (invalid UTF-8 included) as a stem and as a user's pattern, through the cut into
// clusters, the kinds, the fingerprint, rule matching, rule derivation, the stem step and the preview.
// Input: "<pattern>\n<stem>" (no line break: the whole input is the stem, the pattern empty).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/bang.hpp"
#include "logic/phan_tich.hpp"

using namespace dalvorine;

namespace {

void bao_neu_sai(bool dung) {
  if (!dung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* du_lieu, std::size_t co) {
  const std::string_view vao(reinterpret_cast<const char*>(du_lieu), co);
  const auto xuong_dong = vao.find('\n');
  const std::string mau(xuong_dong == std::string_view::npos ? "" : vao.substr(0, xuong_dong));
  const std::string stem(xuong_dong == std::string_view::npos ? vao : vao.substr(xuong_dong + 1));

  for (const Cluster& c : tach_stem(stem)) {
    bao_neu_sai(!c.noi_dung.empty());
    const std::string loai = loai_cum(c.noi_dung);
    bao_neu_sai(loai == "NUM" || loai == "SIG" || loai == "DK" || loai == "DON" || loai == "TXT");
  }
  (void)dau_an_cau_truc(stem);
  (void)mo_ta_cau_truc(stem);
  (void)phan_tich_file_mau(stem);

  const std::vector<Rule> quy_tac{
      {{"kieu_khop", "regex"}, {"gia_tri", mau}, {"hanh_dong", "thay"}, {"thay_bang", mau}, {"uu_tien", 1}},
      {{"kieu_khop", "chinh_xac"}, {"gia_tri", mau}, {"hanh_dong", "xoa"}},
      {{"kieu_khop", "regex"}, {"gia_tri", R"(^\d+$)"}, {"hanh_dong", "xoa"}, {"uu_tien", 40}},
  };
  (void)khop_quy_tac(stem, quy_tac[0]);
  (void)tim_quy_tac(stem, quy_tac);
  const NgayThang ngay{2026, 3, 5};
  (void)ap_dung_quy_tac_len_stem(stem, quy_tac, "{stem}_{stt:3}", 7, 1, "_", ngay);
  const NamePreview xem =
      xem_truoc_ten(stem, ".pdf", quy_tac, "{stem}_" + mau, 0, 1, std::nullopt, "-", ngay);
  bao_neu_sai(xem.trang_thai == TT_OK || xem.trang_thai == TT_CHO || xem.trang_thai == TT_BO_QUA);
  (void)xem_truoc_cum(stem, quy_tac);
  (void)mo_ta_quy_tac(quy_tac, "{stem}", 1, std::nullopt, ngay);
  const KetQuaTaoQuyTac tao = tao_quy_tac_tu_file_mau({stem + ".pdf", mau + ".pdf"});
  for (const Rule& r : tao.quy_tac) (void)khop_quy_tac(stem, r);
  return 0;
}
