// What-if look-ups for the page's editors: the sample's name under name options being arranged, how many
// files a rule about to be made would change, and the parts of any row's name. They run the real preview
// and scan on the current state with at most one thing swapped, and keep nothing.
#include <unordered_map>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/ngay_mau.hpp"

namespace dalvorine {

Json Api::xem_thu_tuy_chon_ten(const Json& tuy_chon) const {
  std::vector<std::string> ghi_chu;
  const TuyChonTen t = chuan_hoa_tuy_chon_ten(tuy_chon, &ghi_chu);
  std::string ten_moi;
  if (!stem_mau.empty() && !quy_tac.empty())
    ten_moi = xem_truoc_ten(stem_mau, ext_mau, BoQuyTac(quy_tac), hau_to_cuoi, 0, stt_bat_dau, doi_duoi, "_",
                            ngay_cua_mau(thu_muc, stem_mau + ext_mau, host_.hom_nay(), t), t)
                  .ten_moi;
  return Json{{"ok", true}, {"xem_truoc_mau", std::move(ten_moi)}, {"ghi_chu", std::move(ghi_chu)}};
}

Json Api::thu_quy_tac(std::vector<Rule> quy_tac_thu) const {
  if (!_thu_muc_hop_le()) return Json{{"ok", false}, {"error", "Thư mục không tồn tại:\n" + thu_muc}};
  chuan_hoa_quy_tac(quy_tac_thu);
  CaiDatQuet cd = _cai_dat_quet();
  cd.quy_tac = std::move(quy_tac_thu);
  std::vector<ResultRow> thu;
  try {
    thu = quet_thu_muc(thu_muc, cd);
  } catch (const LoiDocThuMuc&) {
    return Json{{"ok", false}, {"error", thong_bao_khong_doc_duoc(thu_muc)}};
  }
  // Rows are matched by name: a file listed now but not at the last scan counts as changed.
  std::unordered_map<std::string_view, const ResultRow*> cu;
  for (const auto& h : ket_qua) cu.emplace(h.cu, &h);
  std::int64_t so = 0;
  for (const auto& h : thu) {
    const auto it = cu.find(h.cu);
    if (it == cu.end() || it->second->moi != h.moi || it->second->trang_thai != h.trang_thai) ++so;
  }
  return Json{{"ok", true}, {"so_file_doi", so}};
}

Json Api::cum_cua_ten(std::string_view ten) const {
  return Json{{"ok", true}, {"cum", xem_truoc_cum(tach_duoi_xem(ten).stem, quy_tac)}};
}

}  // namespace dalvorine
