// Taking the user's edits (rules, name template, extension change), rescanning on demand and the
// rename itself. The rename works from the result list the user saw; whatever happens after the pass,
// its answer carries the count and every line, so the user always learns what was done on disk.
#include <algorithm>

#include "doi_ten_file/api/api.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

// How finely the rename pass's progress reaches the host. The window carries every report to the page
// as a message of its own, and a report per file would be 100,000 messages for a large folder: a step
// of 1/SO_BUOC_TIEN_DO of the pass, and its end, are enough for a progress bar.
constexpr std::size_t SO_BUOC_TIEN_DO = 200;

}  // namespace

BaoTienDo Api::_bao_tien_do(std::string viec) {
  return [this, viec = std::move(viec), buoc_da_bao = std::size_t{0}](std::size_t xong,
                                                                      std::size_t tat_ca) mutable {
    const std::size_t buoc = tat_ca == 0 ? SO_BUOC_TIEN_DO : xong * SO_BUOC_TIEN_DO / tat_ca;
    if (buoc == buoc_da_bao && xong != tat_ca) return;
    buoc_da_bao = buoc;
    host_.bao_tien_do(viec, xong, tat_ca);
  };
}

ApiResponse Api::cap_nhat_quy_tac(std::vector<Rule> quy_tac_moi, const Json& hau_to_cau_hinh_moi,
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

ApiResponse Api::cap_nhat_doi_duoi(const Json& doi_duoi_moi) {
  return _chan_loi_doc([&] {
    doi_duoi = chuan_hoa_doi_duoi(doi_duoi_moi);
    if (!quy_tac.empty() && _thu_muc_hop_le()) _quet();
    return _ok();
  });
}

Json Api::lay_tuy_chon_ten() const {
  return Json{{"ok", true}, {"tuy_chon", tuy_chon_ten}};
}

Json Api::lay_dang_unicode() const {
  std::vector<std::string_view> ten;
  ten.reserve(ket_qua.size());
  for (const ResultRow& h : ket_qua) ten.push_back(h.cu);
  Json hang = Json::array();
  for (const DauHieuDang& d : tim_ten_khac_dang(ten))
    hang.push_back(Json{{"cu", ket_qua[d.vi_tri].cu}, {"to_hop", d.to_hop}, {"dau_thanh", d.dau_thanh}});
  return Json{{"ok", true}, {"hang", std::move(hang)}};
}

ApiResponse Api::cap_nhat_tuy_chon_ten(const Json& tuy_chon_moi) {
  return _chan_loi_doc([&] {
    std::vector<std::string> ghi_chu;
    tuy_chon_ten = chuan_hoa_tuy_chon_ten(tuy_chon_moi, &ghi_chu);
    _cap_nhat_ket_qua();
    ApiResponse tl = _ok();
    if (!ghi_chu.empty()) tl.them["ghi_chu"] = ghi_chu;
    return tl;
  });
}

ApiResponse Api::quet() {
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

TraLoi Api::thong_ke_quy_tac() const {
  if (quy_tac.empty()) return _loi("Chưa có quy tắc.");
  if (!_thu_muc_hop_le()) return _loi("Thư mục không tồn tại:\n" + thu_muc);
  // The folder could not be read at the last scan: there are no counts that would match the rows.
  if (thong_ke_quy_tac_.size() != quy_tac.size())
    return _loi("Chưa có kết quả quét với các quy tắc hiện tại — bấm “Quét lại”.");
  return ThongKeCacQuyTac{thong_ke_quy_tac_};
}

TraLoi Api::dem_quy_tac_da_sua() const {
  return SoQuyTacDaSua{static_cast<std::int64_t>(dem_quy_tac_khac(quy_tac, quy_tac_goc_))};
}

std::string Api::_ly_do_khong_doi_ten() const {
  if (const std::size_t so_cho = dem_trang_thai(ket_qua, TT_CHO); so_cho > 0) {
    return "Có " + std::to_string(so_cho) +
           " file thiếu nội dung thay thế — kiểm tra cột Hành động = Thay thế.";
  }
  if (const std::size_t so_bo_qua = dem_trang_thai(ket_qua, TT_BO_QUA); so_bo_qua > 0) {
    return std::to_string(so_bo_qua) +
           " file không cần đổi (tên mới trùng tên cũ hoặc bị xóa hết cụm). Kiểm tra lại quy tắc.";
  }
  return "Không có file cần đổi tên.";
}

ApiResponse Api::doi_ten() {
  // The pass picks the ready rows of the list itself, in list order.
  const auto tong = static_cast<std::int64_t>(dem_hang_san_sang(ket_qua));
  if (tong == 0) return _loi(_ly_do_khong_doi_ten());
  KetQuaDoiTen kq = thuc_hien_doi_ten(thu_muc, ket_qua, _bao_tien_do("doi_ten"));
  if (!kq.da_doi.empty()) nhat_ky_doi_ten.push_back({thu_muc, std::move(kq.da_doi)});
  return _tra_loi_sau_luot(std::move(kq), tong);
}

ApiResponse Api::_tra_loi_sau_luot(KetQuaDoiTen kq, std::int64_t tong) {
  // The renames are done and stay done until undone: a rescan that fails must not hide them. The result
  // list is emptied instead (its rows no longer describe the folder) and the reason is added to the lines.
  try {
    _quet();
  } catch (const LoiDocThuMuc&) {
    _xoa_ket_qua();
    kq.loi.push_back("Đã đổi tên nhưng không đọc lại được nội dung thư mục:\n" + thu_muc);
  } catch (const std::exception& e) {
    ket_qua.clear();
    kq.loi.push_back(std::string("Đã đổi tên nhưng quét lại thư mục gặp lỗi không mong đợi: ") + e.what());
  }
  return ApiResponse::thanh_cong(
      _trang_thai(),
      Json{{"thanh_cong", kq.thanh_cong}, {"tong", tong}, {"tong_chon", tong}, {"loi", std::move(kq.loi)}});
}

}  // namespace dalvorine
