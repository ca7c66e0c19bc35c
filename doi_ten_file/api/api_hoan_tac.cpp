// The rename plan checked before it runs, and the renames of this session taken back after. The check
// only reads the folder; the undo log lives in the Api object alone, so nothing is written for it and
// nothing of it outlives the window.
#include <string_view>

#include "doi_ten_file/api/api.hpp"
#include "logic/thu_muc/kiem_tra_ten.hpp"

namespace dalvorine {

TraLoi Api::kiem_tra_doi_ten() const {
  if (dem_hang_san_sang(ket_qua) == 0) return _loi(_ly_do_khong_doi_ten());
  DuDoanDoiTen du_doan;
  try {
    du_doan = du_doan_doi_ten(thu_muc, ket_qua);
  } catch (const LoiDocThuMuc&) {
    return _loi(thong_bao_khong_doc_duoc(thu_muc));
  }
  Json se_loi = Json::array();
  for (auto& h : du_doan.se_loi)
    se_loi.push_back(Json{{"cu", std::move(h.cu)}, {"moi", std::move(h.moi)}, {"ly_do", std::move(h.ly_do)}});
  return Json{{"ok", true}, {"se_doi", du_doan.se_doi}, {"se_loi", std::move(se_loi)}};
}

ApiResponse Api::hoan_tac() {
  if (nhat_ky_doi_ten.empty()) return _loi("Không có lượt đổi tên nào để hoàn tác.");
  // The pass leaves the log before the disk is touched: whatever happens, it is not undone twice.
  const LuotDoiTen luot = std::move(nhat_ky_doi_ten.back());
  nhat_ky_doi_ten.pop_back();
  KetQuaDoiTen kq = hoan_tac_doi_ten(luot.thu_muc, luot.cap, _bao_tien_do("hoan_tac"));
  return _tra_loi_sau_luot(std::move(kq), static_cast<std::int64_t>(luot.cap.size()));
}

Json Api::lay_nhat_ky_doi_ten() const {
  Json cap = Json::array();
  if (!nhat_ky_doi_ten.empty()) {
    for (const auto& c : nhat_ky_doi_ten.back().cap) cap.push_back(Json{{"cu", c.cu}, {"moi", c.moi}});
  }
  return Json{{"ok", true}, {"cap", std::move(cap)}};
}

Json Api::lay_ky_tu_cam() const {
  // The printable characters of the "\x01".."\x7f" range that fail on their own the checks of the volume
  // that holds the current folder (a USB stick refuses on Linux what Windows refuses).
  const auto kiem_tra = kiem_tra_ten_cua_thu_muc(thu_muc);
  Json ky_tu = Json::array();
  for (char c = 0x21; c < 0x7f; ++c) {
    const std::string ten = std::string("a") + c + "b";
    if (nen_tang::ly_do_theo_danh_sach(kiem_tra, ten)) ky_tu.push_back(std::string(1, c));
  }
  return Json{{"ok", true}, {"ky_tu_cam", std::move(ky_tu)}};
}

}  // namespace dalvorine
