// The state snapshot, the statistics line, the description of the automatic scan, the rename plan and the
// About answer. Building a snapshot changes nothing and never fails on a folder that cannot be listed: its
// type counts then read as 0. The snapshot views the state's lists; the writer (tra_loi.hpp) writes them.
#include <system_error>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/cai_dat.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

// The catalogue with counts; a folder that exists but cannot be counted reads as holding no file, so
// that the snapshot can always be built.
Json loai_file_options(const std::string& thu_muc) {
  std::vector<std::pair<std::string, std::int64_t>> dem;
  try {
    dem = dem_file_theo_loai(thu_muc);
  } catch (const LoiDocThuMuc&) {
  } catch (const std::system_error&) {
  }
  return lay_loai_file_voi_so_luong(dem);
}

std::int64_t dem_trang_thai(const std::vector<ResultRow>& ket_qua, std::string_view trang_thai) {
  std::int64_t n = 0;
  for (const auto& dong : ket_qua) n += dong.trang_thai == trang_thai ? 1 : 0;
  return n;
}

}  // namespace

StateSnapshot Api::lay_trang_thai() const {
  return _trang_thai();
}

Json Api::lay_gioi_thieu() const {
  Json kq = tao_gioi_thieu();
  kq["website"] = WEBSITE;
  return kq;
}

void Api::mo_website() {
  host_.mo_dia_chi_web(std::string(WEBSITE));
}

std::string Api::_ten_loai() const {
  return mo_ta_loai_file(loai_file);
}

RenamePlanSummary Api::_doi_ten_ke_hoach() const {
  const auto n = static_cast<std::int64_t>(dem_hang_san_sang(ket_qua));
  return RenamePlanSummary{n, n, n > 0};
}

std::string Api::_thong_ke() const {
  if (quy_tac.empty()) {
    const std::int64_t n = so_file_quet != 0 ? so_file_quet : static_cast<std::int64_t>(ket_qua.size());
    const std::string so = std::to_string(n);
    if (n != 0 && tu_dong_quet)
      return "Đã quét " + so + " file (" + _ten_loai() + ") — không tách được quy tắc tự động";
    if (n != 0) return so + " file (" + _ten_loai() + ") — chưa có quy tắc";
    if (_thu_muc_hop_le()) return "Không có file thuộc loại đã chọn — chọn loại khác";
    return "Không đọc được thư mục — thử chọn lại";
  }
  const std::int64_t so_ok = dem_trang_thai(ket_qua, TT_OK);
  const std::int64_t so_trung = dem_trang_thai(ket_qua, TT_TRUNG);
  std::string dong = "Sẽ đổi: " + std::to_string(so_ok + so_trung) + " | Trùng: " + std::to_string(so_trung) +
                     " | Chờ: " + std::to_string(dem_trang_thai(ket_qua, TT_CHO)) +
                     " | Bỏ qua: " + std::to_string(dem_trang_thai(ket_qua, TT_BO_QUA));
  if (tu_dong_quet && so_file_quet != 0) dong = "Quét " + std::to_string(so_file_quet) + " file · " + dong;
  return dong;
}

std::string Api::_mo_ta_quet_tu_dong() const {
  if (!tu_dong_quet || so_file_quet == 0) return "";
  std::string mo_ta = "Đã quét " + std::to_string(so_file_quet) + " file (" + _ten_loai() + ") · " +
                      std::to_string(file_mau.size()) + " cấu trúc";
  if (!quy_tac.empty()) mo_ta += " · " + std::to_string(quy_tac.size()) + " quy tắc";
  if (!file_mau_bo_qua.empty())
    mo_ta += " · bỏ qua " + std::to_string(file_mau_bo_qua.size()) + " file trùng cấu trúc";
  if (quy_tac.empty()) mo_ta += " · chưa tạo được quy tắc";
  return mo_ta;
}

StateSnapshot Api::_trang_thai() const {
  // One date for the whole snapshot, so that every text in it shows the same day.
  const NgayThang ngay = host_.hom_nay();
  StateSnapshot s;
  s.co_quy_tac = !quy_tac.empty();
  s.thu_muc = thu_muc;
  s.loai_file = loai_file;
  s.loai_file_options = loai_file_options(thu_muc);
  s.tu_dong_quet = tu_dong_quet;
  s.so_file_quet = so_file_quet;
  s.mo_ta_quet_tu_dong = _mo_ta_quet_tu_dong();
  s.file_mau = file_mau;
  s.file_mau_chon = file_mau_chon;
  s.file_mau_bo_qua = file_mau_bo_qua;
  if (!stem_mau.empty()) s.mo_ta_cau_truc_mau = mo_ta_cau_truc(stem_mau);
  s.stem_mau = stem_mau;
  s.ext_mau = ext_mau;
  s.quy_tac = quy_tac;
  s.hau_to_cuoi = hau_to_cuoi;
  s.stt_bat_dau = stt_bat_dau;
  s.hau_to_cau_hinh = hau_to_cau_hinh;
  s.doi_duoi = doi_duoi;
  if (s.co_quy_tac) {
    s.mo_ta_quy_tac = mo_ta_quy_tac(quy_tac, hau_to_cuoi, stt_bat_dau, doi_duoi, ngay);
    s.mo_ta_quy_tac_goc = mo_ta_quy_tac(quy_tac, "", 1, doi_duoi, ngay);
  }
  // The sample preview cleans the name with the default separator, whatever the configuration says.
  if (!stem_mau.empty() && s.co_quy_tac) {
    s.xem_truoc_mau = xem_truoc_ten(stem_mau, ext_mau, BoQuyTac(quy_tac), hau_to_cuoi, 0, stt_bat_dau,
                                    doi_duoi, "_", ngay, tuy_chon_ten)
                          .ten_moi;
    s.xem_cum_mau = xem_truoc_cum(stem_mau, quy_tac);
  }
  s.ket_qua = ket_qua;
  s.thong_ke = _thong_ke();
  s.doi_ten_ke_hoach = _doi_ten_ke_hoach();
  return s;
}

ApiResponse Api::_ok() const {
  return ApiResponse::thanh_cong(_trang_thai());
}

ApiResponse Api::_loi(std::string thong_bao) {
  return ApiResponse::that_bai(std::move(thong_bao));
}

ApiResponse Api::_huy() {
  return ApiResponse::huy();
}

}  // namespace dalvorine
