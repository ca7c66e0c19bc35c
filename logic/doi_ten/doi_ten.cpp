// The rename pass, the only code that changes the disk: ready rows in list order, one existence test and
// one rename that never replaces, inside one folder opened once. Every ready row ends counted or with one
// message line; a name the folder's volume forbids, changes or reserves is refused before any disk call, so
// nothing moves out of the folder and no file lands under a name other than the one its row shows.
#include <algorithm>

#include "logic/doi_ten.hpp"
#include "logic/doi_ten/noi_bo.hpp"

namespace dalvorine {

std::optional<std::string> ly_do_ten_khong_hop_le(std::string_view ten) {
  const auto ly_do = nen_tang::ly_do_theo_danh_sach(nen_tang::kiem_tra_ten(), ten);
  return ly_do ? std::optional<std::string>(*ly_do) : std::nullopt;
}

std::span<const nen_tang::KiemTraTen> kiem_tra_ten_cua_thu_muc(std::string_view thu_muc) {
  nen_tang::LoiHeThong loi;
  const auto mo = nen_tang::mo_thu_muc_doi_ten(std::string(thu_muc), loi);
  return mo ? mo->kiem_tra_ten_cua_o() : nen_tang::kiem_tra_ten();
}

namespace doi_ten_noi_bo {

std::string viet_loi(const nen_tang::LoiHeThong& loi, const std::string& duong_dan,
                     const std::string& duong_dan_2) {
  std::string kq = "[";
  kq.append(nen_tang::TEN_MA_LOI).append(" ").append(std::to_string(loi.ma)).append("] ").append(loi.mo_ta);
  kq.append(": '").append(duong_dan).append("'");
  if (!duong_dan_2.empty()) kq.append(" -> '").append(duong_dan_2).append("'");
  if (!loi.ten_con_lai.empty()) kq.append(" — file đang mang tên tạm ").append(loi.ten_con_lai);
  return kq;
}

std::string dong_da_ton_tai(const ResultRow& h) {
  return h.cu + ": tên mới đã tồn tại (" + h.moi + ")";
}

std::optional<std::string> dong_ten_bi_tu_choi(std::span<const nen_tang::KiemTraTen> kiem_tra,
                                               const ResultRow& h) {
  if (const auto ly_do = nen_tang::ly_do_theo_danh_sach(kiem_tra, h.cu, true))
    return h.cu + ": tên hiện tại không hợp lệ (" + std::string(*ly_do) + ")";
  if (const auto ly_do = nen_tang::ly_do_theo_danh_sach(kiem_tra, h.moi))
    return h.cu + ": tên mới không hợp lệ (" + std::string(*ly_do) + ") (" + h.moi + ")";
  return std::nullopt;
}

std::string dong_loi_hai_duong_dan(const nen_tang::LoiHeThong& loi, std::string_view thu_muc,
                                   const ResultRow& h) {
  return h.cu + ": " +
         viet_loi(loi, nen_tang::duong_dan_hien_thi(thu_muc, h.cu),
                  nen_tang::duong_dan_hien_thi(thu_muc, h.moi));
}

std::string hau_to_hai_ten(const nen_tang::LoiHeThong& loi, std::string_view thu_muc,
                           const std::string& nguon, const std::string& dich, std::string_view ten_dich_la) {
  if (loi.ma_hai_ten == 0) return {};
  return " — file hiện mang cả hai tên, " + nguon + " và " + dich + ", vì không xóa được " +
         std::string(ten_dich_la) + ": " +
         viet_loi({loi.ma_hai_ten, loi.mo_ta_hai_ten}, nen_tang::duong_dan_hien_thi(thu_muc, dich));
}

KetQuaBuoc doi_mot_ten(nen_tang::ThuMucDoiTen& mo, const std::string& nguon, const std::string& dich,
                       std::optional<nen_tang::DinhDanhFile>* dinh_danh) {
  nen_tang::LoiHeThong loi;
  switch (mo.co_muc(dich, loi)) {
    case nen_tang::CoMuc::co:
      // A file system that ignores letter case finds the file itself under x.pdf when it is x.PDF: that
      // rename is what is asked. A new name equal to the old one stays refused.
      if (dich == nguon || !mo.la_chinh_no(nguon, dich)) return {KieuBuoc::da_ton_tai};
      if (dinh_danh) *dinh_danh = mo.dinh_danh(nguon);
      switch (mo.doi_ten_chinh_no(nguon, dich, loi)) {
        case nen_tang::KetQuaDoiChinhNo::xong:
          return {KieuBuoc::xong};
        case nen_tang::KetQuaDoiChinhNo::da_ton_tai:
          return {KieuBuoc::da_ton_tai};
        case nen_tang::KetQuaDoiChinhNo::loi:
          break;
      }
      return {KieuBuoc::loi_hai_duong_dan, std::move(loi)};
    case nen_tang::CoMuc::loi:
      return {KieuBuoc::loi_dich, std::move(loi)};
    case nen_tang::CoMuc::khong:
      break;
  }
  if (dinh_danh) *dinh_danh = mo.dinh_danh(nguon);
  if (mo.doi_ten(nguon, dich, loi)) return {KieuBuoc::xong};
  return {KieuBuoc::loi_hai_duong_dan, std::move(loi)};
}

}  // namespace doi_ten_noi_bo

namespace {

using doi_ten_noi_bo::KieuBuoc;
using doi_ten_noi_bo::viet_loi;

// One ready row: the message line, or none when the file was renamed. Full paths are built only for the
// lines of failed rows.
std::optional<std::string> doi_mot_hang(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                        std::string_view thu_muc, const ResultRow& h,
                                        std::optional<nen_tang::DinhDanhFile>& dinh_danh) {
  if (auto dong =
          doi_ten_noi_bo::dong_ten_bi_tu_choi(mo ? mo->kiem_tra_ten_cua_o() : nen_tang::kiem_tra_ten(), h))
    return dong;
  if (!mo) return h.cu + ": " + viet_loi(loi_mo, nen_tang::duong_dan_hien_thi(thu_muc));
  auto kq = doi_ten_noi_bo::doi_mot_ten(*mo, h.cu, h.moi, &dinh_danh);
  switch (kq.kieu) {
    case KieuBuoc::xong:
      return std::nullopt;
    case KieuBuoc::da_ton_tai:
      return doi_ten_noi_bo::dong_da_ton_tai(h);
    case KieuBuoc::loi_dich:
      return h.cu + ": " + viet_loi(kq.loi, nen_tang::duong_dan_hien_thi(thu_muc, h.moi));
    case KieuBuoc::loi_hai_duong_dan:
      break;
  }
  return doi_ten_noi_bo::dong_loi_hai_duong_dan(kq.loi, thu_muc, h) +
         doi_ten_noi_bo::hau_to_hai_ten(kq.loi, thu_muc, h.cu, h.moi, "tên mới");
}

}  // namespace

namespace doi_ten_noi_bo {

void duyet_hang_san_sang(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                         std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                         const MoiHang& moi_hang) {
  for (const auto& h : ket_qua) {
    if (!la_hang_san_sang(h)) continue;
    std::optional<nen_tang::DinhDanhFile> dinh_danh;
    auto dong = doi_mot_hang(mo, loi_mo, thu_muc, h, dinh_danh);
    moi_hang(h, std::move(dong), dinh_danh);
  }
}

KetQuaDoiTen doi_ten_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                                   const BaoTienDo& tien_do) {
  const std::size_t tong = dem_hang_san_sang(ket_qua);
  KetQuaDoiTen kq;
  std::size_t xong = 0;
  duyet_hang_san_sang(mo, loi_mo, thu_muc, ket_qua,
                      [&](const ResultRow& h, std::optional<std::string>&& dong,
                          const std::optional<nen_tang::DinhDanhFile>& dinh_danh) {
                        if (dong) {
                          kq.loi.push_back(std::move(*dong));
                        } else {
                          ++kq.thanh_cong;
                          kq.da_doi.push_back({h.cu, h.moi, dinh_danh});
                        }
                        if (tien_do) tien_do(++xong, tong);
                      });
  return kq;
}

}  // namespace doi_ten_noi_bo

bool la_hang_san_sang(const ResultRow& r) {
  return r.trang_thai == TT_OK || r.trang_thai == TT_TRUNG;
}

std::size_t dem_hang_san_sang(const std::vector<ResultRow>& ket_qua) {
  return static_cast<std::size_t>(std::count_if(ket_qua.begin(), ket_qua.end(), la_hang_san_sang));
}

std::size_t dem_trang_thai(const std::vector<ResultRow>& ket_qua, std::string_view trang_thai) {
  return static_cast<std::size_t>(std::count_if(
      ket_qua.begin(), ket_qua.end(), [&](const ResultRow& h) { return h.trang_thai == trang_thai; }));
}

KetQuaDoiTen thuc_hien_doi_ten(std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                               const BaoTienDo& tien_do) {
  nen_tang::LoiHeThong loi_mo;
  std::unique_ptr<nen_tang::ThuMucDoiTen> mo;
  // Without a ready row the folder is not even opened.
  if (std::any_of(ket_qua.begin(), ket_qua.end(), la_hang_san_sang))
    mo = nen_tang::mo_thu_muc_doi_ten(std::string(thu_muc), loi_mo);
  return doi_ten_noi_bo::doi_ten_trong_thu_muc(mo.get(), loi_mo, thu_muc, ket_qua, tien_do);
}

}  // namespace dalvorine
