// What the rules are learnt from: the folder, the selected file types, the automatic scan on demand and
// samples chosen by hand. Each failure leaves exactly the state its message promises: most leave
// everything as it was; "Không đọc được thư mục" and "Không tách được cụm từ file mẫu." have already
// stored part of the change, which the page sees at its next lay_trang_thai.
#include <algorithm>
#include <unordered_set>

#include "doi_ten_file/api/api.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

std::vector<std::string> bo_trung(const std::vector<std::string>& ds) {
  std::vector<std::string> kq;
  std::unordered_set<std::string> da_co;
  for (const auto& ten : ds) {
    if (da_co.insert(ten).second) kq.push_back(ten);
  }
  return kq;
}

std::string thong_bao_khong_ton_tai(const std::string& thu_muc) {
  return "Thư mục không tồn tại:\n" + thu_muc;
}

// "{label} (*.{ext})": the catalogue's label, or the type in capitals for a type it does not list.
std::vector<std::string> bo_loc_hop_thoai(const std::vector<std::string>& loai_file) {
  std::vector<std::string> kq;
  for (const auto& loai : loai_file) {
    const FileTypeEntry* muc = tim_loai_file(loai);
    const std::string nhan = muc ? std::string(muc->label) : chu_hoa(loai);
    kq.push_back(nhan + " (*." + loai + ")");
  }
  return kq;
}

}  // namespace

// The folder stored at once, even when it turns out not to be one; the message names it as given.
ApiResponse Api::_mo_thu_muc(const std::string& raw) {
  _dat_thu_muc(raw);
  if (!_thu_muc_hop_le()) return _loi("Không đọc được thư mục:\n" + raw);
  _xuly_doi_thu_muc();
  return _ok();
}

ApiResponse Api::chon_thu_muc() {
  return _chan_loi_doc([&] {
    const auto tra_loi = host_.chon_thu_muc(thu_muc);
    if (!tra_loi || tra_loi->empty()) return _huy();
    return _mo_thu_muc(tra_loi->front());
  });
}

// A typed or dropped path, unlike the dialog's answer, may be a typo: one that is not a folder changes
// nothing, so the user keeps the folder and rows they had and corrects the path in the box.
ApiResponse Api::mo_thu_muc(const std::string& duong_dan) {
  return _chan_loi_doc([&] {
    if (!thu_muc_hop_le(chuan_hoa_duong_dan_thu_muc(std::string_view(duong_dan)))) {
      return _loi("Không đọc được thư mục:\n" + duong_dan);
    }
    return _mo_thu_muc(duong_dan);
  });
}

ApiResponse Api::dat_loai_file(const Json& loai) {
  return _chan_loi_doc([&] {
    const std::string moi = chuan_hoa_loai_file(loai);
    if (moi.empty()) return _loi("Chưa chọn loại file.");
    if (!_thu_muc_hop_le()) return _loi(thong_bao_khong_ton_tai(thu_muc));
    std::vector<std::string> chon = chuan_hoa_danh_sach_loai_file(Json(loai_file));
    const auto vi_tri = std::find(chon.begin(), chon.end(), moi);
    if (vi_tri != chon.end()) {
      if (chon.size() <= 1) return _loi("Phải chọn ít nhất một loại file.");
      chon.erase(vi_tri);
    } else {
      chon.push_back(moi);
    }
    loai_file = std::move(chon);
    _xuly_doi_loai_file();
    return _ok();
  });
}

ApiResponse Api::quet_tu_dong() {
  return _chan_loi_doc([&] {
    if (!_thu_muc_hop_le()) return _loi(thong_bao_khong_ton_tai(thu_muc));
    if (_tu_dong_quet()) return _ok();
    if (so_file_quet > 0) {
      return _loi("Đã quét " + std::to_string(so_file_quet) + " file (" + _ten_loai() +
                  ") nhưng không tách được quy tắc tự động.");
    }
    return _loi("Không có file (" + _ten_loai() + ") trong thư mục.");
  });
}

TraLoi Api::dem_loai_trong_thu_muc() const {
  if (!_thu_muc_hop_le()) return _loi(thong_bao_khong_ton_tai(thu_muc));
  try {
    return LoaiNgoaiDanhMuc{dem_loai_ngoai_danh_muc(thu_muc)};
  } catch (const LoiDocThuMuc&) {
    return _loi(thong_bao_khong_doc_duoc(thu_muc));
  }
}

std::vector<std::string> Api::_parse_ten_file(const std::vector<std::string>& items) const {
  if (!_thu_muc_hop_le()) return {};
  std::vector<std::string> kq;
  for (const auto& item : items) {
    if (item.empty()) continue;
    const std::string ten(thanh_phan_cuoi(item));
    // A NUL would cut the name short at the system call and test a different file than the one named.
    if (ten.empty() || ten.find('\0') != std::string::npos) continue;
    if (!la_file_trong_thu_muc(thu_muc, ten)) continue;
    if (!file_khop_loai(ten, loai_file)) continue;
    kq.push_back(ten);
  }
  return bo_trung(kq);
}

ApiResponse Api::_ap_dung_file_mau(const std::vector<std::string>& ten_files) {
  if (!_thu_muc_hop_le()) return _loi(thong_bao_khong_ton_tai(thu_muc));
  file_mau_chon = bo_trung(ten_files);
  DaiDienVaBoQua tach = loc_file_mau_dai_dien(file_mau_chon);
  file_mau = std::move(tach.dai_dien);
  file_mau_bo_qua = std::move(tach.bo_qua);
  KetQuaTaoQuyTac tao = tao_quy_tac_tu_file_mau(file_mau);
  quy_tac = std::move(tao.quy_tac);
  quy_tac_goc_ = quy_tac;
  cau_truc_bo_mo_.reset();
  if (quy_tac.empty()) return _loi("Không tách được cụm từ file mẫu.");
  stem_mau = tao.mau_chinh ? tao.mau_chinh->stem : std::string();
  ext_mau = tao.mau_chinh ? tao.mau_chinh->ext : std::string();
  tu_dong_quet = false;
  so_file_quet = static_cast<std::int64_t>(file_mau_chon.size());
  _quet();
  return _ok();
}

ApiResponse Api::chon_file_mau() {
  return _chan_loi_doc([&] {
    if (!_thu_muc_hop_le()) return _loi(thong_bao_khong_ton_tai(thu_muc));
    const auto tra_loi = host_.chon_nhieu_file(thu_muc, bo_loc_hop_thoai(loai_file));
    if (!tra_loi || tra_loi->empty()) return _huy();
    std::vector<std::string> ten;
    for (const auto& duong_dan : *tra_loi) ten.emplace_back(thanh_phan_cuoi(duong_dan));
    const std::vector<std::string> dung_duoc = _parse_ten_file(ten);
    if (dung_duoc.empty()) return _loi("Không có file (" + _ten_loai() + ") hợp lệ trong thư mục đã chọn.");
    return _ap_dung_file_mau(dung_duoc);
  });
}

ApiResponse Api::them_file_mau(const std::vector<std::string>& duong_dan) {
  return _chan_loi_doc([&] {
    const std::vector<std::string> moi = _parse_ten_file(duong_dan);
    if (moi.empty()) {
      return _loi("File không thuộc (" + _ten_loai() + ") hoặc không nằm trong thư mục đang chọn.");
    }
    std::vector<std::string> ds = file_mau;
    ds.insert(ds.end(), moi.begin(), moi.end());
    return _ap_dung_file_mau(bo_trung(ds));
  });
}

ApiResponse Api::xoa_file_mau(const std::string& ten) {
  return _chan_loi_doc([&] {
    std::vector<std::string> con_lai;
    for (const auto& t : file_mau_chon) {
      if (t != ten) con_lai.push_back(t);
    }
    if (!con_lai.empty()) return _ap_dung_file_mau(con_lai);
    return xoa_tat_ca_file_mau();
  });
}

ApiResponse Api::xoa_tat_ca_file_mau() {
  return _chan_loi_doc([&] {
    if (_thu_muc_hop_le()) {
      _tu_dong_quet();
    } else {
      _xoa_quy_tac();
      _cap_nhat_ket_qua();
    }
    return _ok();
  });
}

}  // namespace dalvorine
