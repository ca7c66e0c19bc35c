// The rename pass, the only code that changes the disk: ready rows in list order, one existence test and
// one rename that never replaces, inside one folder opened once. Every ready row ends counted or with one
// message line; a name the platform forbids, changes or reserves is refused before any disk call, so
// nothing moves out of the folder and no file lands under a name other than the one its row shows.
#include <algorithm>

#include "logic/doi_ten.hpp"
#include "logic/doi_ten/noi_bo.hpp"

namespace dalvorine {

std::optional<std::string> ly_do_ten_khong_hop_le(std::string_view ten) {
  const auto ly_do = nen_tang::ly_do_theo_danh_sach(nen_tang::kiem_tra_ten(), ten);
  return ly_do ? std::optional<std::string>(*ly_do) : std::nullopt;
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

std::optional<std::string> dong_ten_bi_tu_choi(const ResultRow& h) {
  if (const auto ly_do = nen_tang::ly_do_theo_danh_sach(nen_tang::kiem_tra_ten(), h.cu, true))
    return h.cu + ": tên hiện tại không hợp lệ (" + std::string(*ly_do) + ")";
  if (const auto ly_do = ly_do_ten_khong_hop_le(h.moi))
    return h.cu + ": tên mới không hợp lệ (" + *ly_do + ") (" + h.moi + ")";
  return std::nullopt;
}

std::string dong_loi_hai_duong_dan(const nen_tang::LoiHeThong& loi, std::string_view thu_muc,
                                   const ResultRow& h) {
  return h.cu + ": " +
         viet_loi(loi, nen_tang::duong_dan_hien_thi(thu_muc, h.cu),
                  nen_tang::duong_dan_hien_thi(thu_muc, h.moi));
}

}  // namespace doi_ten_noi_bo

namespace {

using doi_ten_noi_bo::dong_da_ton_tai;
using doi_ten_noi_bo::dong_loi_hai_duong_dan;
using doi_ten_noi_bo::viet_loi;

// One ready row; returns the message line, or none when the file was renamed. `dinh_danh` is set to the
// identity of the file about to be renamed.
std::optional<std::string> doi_mot_hang(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                        std::string_view thu_muc, const ResultRow& h,
                                        std::optional<nen_tang::DinhDanhFile>& dinh_danh) {
  if (auto dong = doi_ten_noi_bo::dong_ten_bi_tu_choi(h)) return dong;
  if (!mo) return h.cu + ": " + viet_loi(loi_mo, nen_tang::duong_dan_hien_thi(thu_muc));

  // The full paths appear only in the lines of failed rows, and are built only for them.
  nen_tang::LoiHeThong loi;
  switch (mo->co_muc(h.moi, loi)) {
    case nen_tang::CoMuc::co:
      // A file system that ignores letter case finds the file itself under x.pdf when it is x.PDF: that
      // rename is what the row asks for. A new name equal to the old one stays refused.
      if (h.moi == h.cu || !mo->la_chinh_no(h.cu, h.moi)) return dong_da_ton_tai(h);
      dinh_danh = mo->dinh_danh(h.cu);
      switch (mo->doi_ten_chinh_no(h.cu, h.moi, loi)) {
        case nen_tang::KetQuaDoiChinhNo::xong:
          return std::nullopt;
        case nen_tang::KetQuaDoiChinhNo::da_ton_tai:
          return dong_da_ton_tai(h);
        case nen_tang::KetQuaDoiChinhNo::loi:
          break;
      }
      return dong_loi_hai_duong_dan(loi, thu_muc, h);
    case nen_tang::CoMuc::loi:
      return h.cu + ": " + viet_loi(loi, nen_tang::duong_dan_hien_thi(thu_muc, h.moi));
    case nen_tang::CoMuc::khong:
      break;
  }
  dinh_danh = mo->dinh_danh(h.cu);
  if (mo->doi_ten(h.cu, h.moi, loi)) return std::nullopt;
  std::string dong = dong_loi_hai_duong_dan(loi, thu_muc, h);
  if (loi.ma_hai_ten != 0) {
    dong += " — file hiện mang cả hai tên, " + h.cu + " và " + h.moi + ", vì không xóa được tên mới: " +
            viet_loi({loi.ma_hai_ten, loi.mo_ta_hai_ten}, nen_tang::duong_dan_hien_thi(thu_muc, h.moi));
  }
  return dong;
}

}  // namespace

namespace doi_ten_noi_bo {

KetQuaDoiTen doi_ten_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                                   const BaoTienDo& tien_do) {
  const std::size_t tong = dem_hang_san_sang(ket_qua);
  KetQuaDoiTen kq;
  std::size_t xong = 0;
  for (const auto& h : ket_qua) {
    if (!la_hang_san_sang(h)) continue;
    std::optional<nen_tang::DinhDanhFile> dinh_danh;
    if (auto dong = doi_mot_hang(mo, loi_mo, thu_muc, h, dinh_danh)) {
      kq.loi.push_back(std::move(*dong));
    } else {
      ++kq.thanh_cong;
      kq.da_doi.push_back({h.cu, h.moi, dinh_danh});
    }
    if (tien_do) tien_do(++xong, tong);
  }
  return kq;
}

}  // namespace doi_ten_noi_bo

bool la_hang_san_sang(const ResultRow& r) {
  return r.trang_thai == TT_OK || r.trang_thai == TT_TRUNG;
}

std::size_t dem_hang_san_sang(const std::vector<ResultRow>& ket_qua) {
  return static_cast<std::size_t>(std::count_if(ket_qua.begin(), ket_qua.end(), la_hang_san_sang));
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
