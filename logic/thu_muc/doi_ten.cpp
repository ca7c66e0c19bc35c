// The rename pass, the only code that changes the disk: ready rows in list order, one existence test and
// one rename that never replaces, inside one folder opened once. Every ready row ends counted or with one
// message line; a name that is not a plain entry name is refused before any disk call, so nothing moves
// out of the folder.
#include <algorithm>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/noi_bo.hpp"

namespace dalvorine {

namespace {

// Why a name cannot be an entry of the folder itself, or none when it can.
std::optional<std::string_view> ly_do_ten_sai(std::string_view ten) {
  if (ten.empty()) return "tên rỗng";
  if (ten == "." || ten == "..") return "không phải tên file";
  const bool o_dia = ten.size() >= 2 && ten[1] == ':' &&
                     ((ten[0] >= 'A' && ten[0] <= 'Z') || (ten[0] >= 'a' && ten[0] <= 'z'));
  if (o_dia || ten.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return "chứa dấu phân cách thư mục hoặc ký tự cấm";
  return std::nullopt;
}

std::string noi_duong_dan(std::string_view thu_muc, std::string_view ten) {
  std::string kq(thu_muc);
  if (!kq.empty() && kq.back() != '/' && kq.back() != nen_tang::PHAN_CACH_DUONG_DAN)
    kq += nen_tang::PHAN_CACH_DUONG_DAN;
  return kq + std::string(ten);
}

// "[Errno 2] No such file or directory: 'old' -> 'new'", the paths concerned quoted.
std::string viet_loi(const nen_tang::LoiHeThong& loi, const std::string& duong_dan,
                     const std::string& duong_dan_2 = {}) {
  std::string kq = "[" + std::string(nen_tang::TEN_MA_LOI) + " " + std::to_string(loi.ma) + "] " + loi.mo_ta +
                   ": '" + duong_dan + "'";
  if (!duong_dan_2.empty()) kq += " -> '" + duong_dan_2 + "'";
  return kq;
}

// One ready row; returns the message line, or none when the file was renamed.
std::optional<std::string> doi_mot_hang(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                        std::string_view thu_muc, const ResultRow& h) {
  if (const auto ly_do = ly_do_ten_sai(h.cu))
    return h.cu + ": tên hiện tại không hợp lệ (" + std::string(*ly_do) + ")";
  if (const auto ly_do = ly_do_ten_sai(h.moi))
    return h.cu + ": tên mới không hợp lệ (" + std::string(*ly_do) + ") (" + h.moi + ")";
  if (!mo) return h.cu + ": " + viet_loi(loi_mo, std::string(thu_muc));

  // The full paths appear only in the lines of failed rows, and are built only for them.
  nen_tang::LoiHeThong loi;
  switch (mo->co_muc(h.moi, loi)) {
    case nen_tang::CoMuc::co:
      return h.cu + ": tên mới đã tồn tại (" + h.moi + ")";
    case nen_tang::CoMuc::loi:
      return h.cu + ": " + viet_loi(loi, noi_duong_dan(thu_muc, h.moi));
    case nen_tang::CoMuc::khong:
      break;
  }
  if (mo->doi_ten(h.cu, h.moi, loi)) return std::nullopt;
  std::string dong = h.cu + ": " + viet_loi(loi, noi_duong_dan(thu_muc, h.cu), noi_duong_dan(thu_muc, h.moi));
  if (loi.ma_hai_ten != 0) {
    dong += " — file hiện mang cả hai tên, " + h.cu + " và " + h.moi + ", vì không xóa được tên mới: " +
            viet_loi({loi.ma_hai_ten, loi.mo_ta_hai_ten}, noi_duong_dan(thu_muc, h.moi));
  }
  return dong;
}

}  // namespace

namespace thu_muc_noi_bo {

KetQuaDoiTen doi_ten_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                                   const BaoTienDo& tien_do) {
  const std::size_t tong = dem_hang_san_sang(ket_qua);
  KetQuaDoiTen kq;
  std::size_t xong = 0;
  for (const auto& h : ket_qua) {
    if (!la_hang_san_sang(h)) continue;
    if (auto dong = doi_mot_hang(mo, loi_mo, thu_muc, h))
      kq.loi.push_back(std::move(*dong));
    else
      ++kq.thanh_cong;
    if (tien_do) tien_do(++xong, tong);
  }
  return kq;
}

}  // namespace thu_muc_noi_bo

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
  return thu_muc_noi_bo::doi_ten_trong_thu_muc(mo.get(), loi_mo, thu_muc, ket_qua, tien_do);
}

}  // namespace dalvorine
