// Undo of one rename pass: newest rename first, each file moved back only while the entry under its new
// name is still the very file the pass moved (its identity, taken at rename time) and its old name is free,
// through the pass's own step, whose rename never replaces. Whatever stands in the way is left alone and gets
// a line, so an undo can lose or overwrite nothing.
#include "logic/doi_ten.hpp"
#include "logic/doi_ten/noi_bo.hpp"

namespace dalvorine {

namespace {

using doi_ten_noi_bo::viet_loi;

// One rename taken back; the line when it was not.
std::optional<std::string> tra_mot_cap(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                       std::string_view thu_muc, const CapDoiTen& c) {
  const std::string dau = c.moi + " → " + c.cu + ": ";
  const auto hai_duong_dan = [&](const nen_tang::LoiHeThong& loi) {
    return dau + viet_loi(loi, nen_tang::duong_dan_hien_thi(thu_muc, c.moi),
                          nen_tang::duong_dan_hien_thi(thu_muc, c.cu));
  };
  const std::string khong_phai = dau + "file đang mang tên " + c.moi + " không phải file đã được đổi tên";
  if (!mo) return dau + viet_loi(loi_mo, nen_tang::duong_dan_hien_thi(thu_muc));
  if (!c.dinh_danh) return dau + "không xác định được file đã đổi tên, nên không đổi lại";
  const auto bay_gio = mo->dinh_danh(c.moi);
  if (!bay_gio) return dau + "không còn file nào mang tên " + c.moi;
  if (*bay_gio != *c.dinh_danh) return khong_phai;

  const auto kq = doi_ten_noi_bo::doi_mot_ten(*mo, c.moi, c.cu);
  switch (kq.kieu) {
    case doi_ten_noi_bo::KieuBuoc::xong:
      break;
    case doi_ten_noi_bo::KieuBuoc::da_ton_tai:
      return dau + "tên cũ đã có mục khác dùng (" + c.cu + ")";
    case doi_ten_noi_bo::KieuBuoc::loi_dich:
      return dau + viet_loi(kq.loi, nen_tang::duong_dan_hien_thi(thu_muc, c.cu));
    case doi_ten_noi_bo::KieuBuoc::loi_hai_duong_dan:
      return hai_duong_dan(kq.loi) + doi_ten_noi_bo::hau_to_hai_ten(kq.loi, thu_muc, c.moi, c.cu, "tên cũ");
  }
  // Another file may have taken the new name in the instant between the look and the rename: it is the
  // one that moved, and it goes back under the name it had.
  const auto sau = mo->dinh_danh(c.cu);
  if (!sau || *sau == *c.dinh_danh) return std::nullopt;
  nen_tang::LoiHeThong loi_tra;
  if (mo->doi_ten(c.cu, c.moi, loi_tra)) return khong_phai;
  return dau + "một file khác vừa thế chỗ " + c.moi + " và đã bị đổi sang tên " + c.cu +
         "; không đưa nó về được: " + viet_loi(loi_tra, nen_tang::duong_dan_hien_thi(thu_muc, c.moi));
}

}  // namespace

namespace doi_ten_noi_bo {

KetQuaDoiTen hoan_tac_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                    std::string_view thu_muc, const std::vector<CapDoiTen>& cap,
                                    const BaoTienDo& tien_do) {
  KetQuaDoiTen kq;
  std::size_t xong = 0;
  for (auto it = cap.rbegin(); it != cap.rend(); ++it) {
    if (auto dong = tra_mot_cap(mo, loi_mo, thu_muc, *it)) {
      kq.loi.push_back(std::move(*dong));
    } else {
      ++kq.thanh_cong;
      kq.da_doi.push_back(*it);
    }
    if (tien_do) tien_do(++xong, cap.size());
  }
  return kq;
}

}  // namespace doi_ten_noi_bo

KetQuaDoiTen hoan_tac_doi_ten(std::string_view thu_muc, const std::vector<CapDoiTen>& cap,
                              const BaoTienDo& tien_do) {
  nen_tang::LoiHeThong loi_mo;
  std::unique_ptr<nen_tang::ThuMucDoiTen> mo;
  if (!cap.empty()) mo = nen_tang::mo_thu_muc_doi_ten(std::string(thu_muc), loi_mo);
  return doi_ten_noi_bo::hoan_tac_trong_thu_muc(mo.get(), loi_mo, thu_muc, cap, tien_do);
}

}  // namespace dalvorine
