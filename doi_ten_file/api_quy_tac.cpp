// Taking the user's edits (rules, name template, extension change), rescanning on demand and the
// rename itself. The rename works from the result list the user saw; whatever happens after the pass,
// its answer carries the count and every line, so the user always learns what was done on disk.
#include "doi_ten_file/api.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

// How finely the rename pass's progress reaches the host (see Api::doi_ten).
constexpr std::size_t SO_BUOC_TIEN_DO = 200;

}  // namespace

Json Api::cap_nhat_quy_tac(std::vector<Rule> quy_tac_moi, const Json& hau_to_cau_hinh_moi,
                           const Json& doi_duoi_moi) {
  return _chan_loi_doc([&] {
    if (quy_tac_moi.empty()) return _loi("Chưa có quy tắc.");
    chuan_hoa_quy_tac(quy_tac_moi);
    quy_tac = std::move(quy_tac_moi);
    if (!hau_to_cau_hinh_moi.is_null()) _dong_bo_hau_to(hau_to_cau_hinh_moi);
    if (!doi_duoi_moi.is_null()) doi_duoi = chuan_hoa_doi_duoi(doi_duoi_moi);
    _quet();
    return _ok();
  });
}

Json Api::cap_nhat_doi_duoi(const Json& doi_duoi_moi) {
  return _chan_loi_doc([&] {
    doi_duoi = chuan_hoa_doi_duoi(doi_duoi_moi);
    if (!quy_tac.empty() && _thu_muc_hop_le()) _quet();
    return _ok();
  });
}

Json Api::quet() {
  return _chan_loi_doc([&] {
    if (quy_tac.empty()) {
      if (_thu_muc_hop_le() && _tu_dong_quet()) return _ok();
      return _loi("Chưa có quy tắc — chọn thư mục và loại file.");
    }
    if (!_thu_muc_hop_le()) return _loi("Thư mục không tồn tại:\n" + thu_muc);
    _quet();
    return _ok();
  });
}

Json Api::thong_ke_quy_tac() const {
  if (quy_tac.empty()) return _loi("Chưa có quy tắc.");
  if (!_thu_muc_hop_le()) return _loi("Thư mục không tồn tại:\n" + thu_muc);
  // The folder could not be read at the last scan: there are no counts that would match the rows.
  if (thong_ke_quy_tac_.size() != quy_tac.size())
    return _loi("Chưa có kết quả quét với các quy tắc hiện tại — bấm “Quét lại”.");
  Json tra_loi = Json::object();
  tra_loi["ok"] = true;
  tra_loi["quy_tac"] = thong_ke_quy_tac_;
  return tra_loi;
}

Json Api::dem_quy_tac_da_sua() const {
  Json tra_loi = Json::object();
  tra_loi["ok"] = true;
  tra_loi["so_quy_tac_da_sua"] = dem_quy_tac_khac(quy_tac, quy_tac_goc_);
  return tra_loi;
}

Json Api::doi_ten() {
  // The pass picks the ready rows of the list itself, in order: no copy of a 100,000-row list is needed.
  const std::size_t so_san_sang = _so_file_can_doi_ten();
  if (so_san_sang == 0) {
    std::int64_t so_cho = 0;
    std::int64_t so_bo_qua = 0;
    for (const auto& dong : ket_qua) {
      so_cho += dong.trang_thai == TT_CHO ? 1 : 0;
      so_bo_qua += dong.trang_thai == TT_BO_QUA ? 1 : 0;
    }
    if (so_cho > 0) {
      return _loi("Có " + std::to_string(so_cho) +
                  " file thiếu nội dung thay thế — kiểm tra cột Hành động = Thay thế.");
    }
    if (so_bo_qua > 0) {
      return _loi(std::to_string(so_bo_qua) +
                  " file không cần đổi (tên mới trùng tên cũ hoặc bị xóa hết cụm). Kiểm tra lại quy tắc.");
    }
    return _loi("Không có file cần đổi tên.");
  }

  const auto tong = static_cast<std::int64_t>(so_san_sang);
  // The window carries every report to the page as a message of its own: a report per file would be
  // 100,000 messages for a large folder. The host hears of every step of 1/SO_BUOC_TIEN_DO of the pass,
  // and of its end, which is enough for a progress bar.
  std::size_t buoc_da_bao = 0;
  KetQuaDoiTen kq = thuc_hien_doi_ten(thu_muc, ket_qua, [&](std::size_t xong, std::size_t tat_ca) {
    const std::size_t buoc = tat_ca == 0 ? SO_BUOC_TIEN_DO : xong * SO_BUOC_TIEN_DO / tat_ca;
    if (buoc == buoc_da_bao && xong != tat_ca) return;
    buoc_da_bao = buoc;
    host_.bao_tien_do("doi_ten", xong, tat_ca);
  });
  // The renames are done and cannot be taken back: a rescan that fails must not hide them. The
  // result list is emptied instead (its rows no longer describe the folder) and the reason is added
  // to the lines.
  try {
    _quet();
  } catch (const LoiDocThuMuc&) {
    _xoa_ket_qua();
    kq.loi.push_back("Đã đổi tên nhưng không đọc lại được nội dung thư mục:\n" + thu_muc);
  }
  Json tra_loi = Json::object();
  tra_loi["ok"] = true;
  tra_loi["thanh_cong"] = kq.thanh_cong;
  tra_loi["tong"] = tong;
  tra_loi["tong_chon"] = tong;
  tra_loi["loi"] = kq.loi;
  tra_loi["data"] = _trang_thai();
  return tra_loi;
}

}  // namespace dalvorine
