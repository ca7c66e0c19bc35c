// Construction of the Api and the internal operations that every page operation is built from: the
// automatic scan, the scan, the refresh, the template rebuild. They report nothing themselves: a folder
// that is not valid leaves an empty result list, and the statistics line tells the user why.
#include "doi_ten_file/api/api.hpp"

#include "logic/bang.hpp"

namespace dalvorine {

std::string thu_muc_mac_dinh() {
  return lay_thu_muc_lam_viec();
}

std::string thong_bao_khong_doc_duoc(std::string_view thu_muc) {
  return "Không đọc được nội dung thư mục:\n" + std::string(thu_muc);
}

Api::Api(Host& host) : Api(host, thu_muc_mac_dinh()) {}

Api::Api(Host& host, std::string_view thu_muc_bat_dau) : host_(host) {
  thu_muc = chuan_hoa_duong_dan_thu_muc(thu_muc_bat_dau);
  _khoi_tao();
}

void Api::_khoi_tao() {
  loai_file = {std::string(LOAI_FILE_MAC_DINH)};
  tu_dong_quet = false;
  so_file_quet = 0;
  file_mau.clear();
  file_mau_chon.clear();
  file_mau_bo_qua.clear();
  stem_mau.clear();
  ext_mau.clear();
  quy_tac.clear();
  hau_to_cuoi.clear();
  stt_bat_dau = 1;
  hau_to_cau_hinh = hau_to_cau_hinh_mac_dinh();
  doi_duoi = chuan_hoa_doi_duoi(nullptr);
  _xoa_ket_qua();
  quy_tac_goc_.clear();
  _dong_bo_hau_to();
  // The window must open even when the start folder cannot be listed: it then opens empty.
  try {
    if (_thu_muc_hop_le()) {
      _tu_dong_quet();
    } else {
      _cap_nhat_ket_qua();
    }
  } catch (const LoiDocThuMuc&) {
    _xoa_ket_qua();
  }
}

bool Api::_thu_muc_hop_le() const {
  return thu_muc_hop_le(thu_muc);
}

std::string Api::_dat_thu_muc(std::string_view path) {
  thu_muc = chuan_hoa_duong_dan_thu_muc(path);
  return thu_muc;
}

std::unordered_set<std::string> Api::_tap_file_mau_goi_y() const {
  return {file_mau.begin(), file_mau.end()};
}

void Api::_xoa_ket_qua() {
  ket_qua.clear();
  thong_ke_quy_tac_.clear();
  cau_truc_.clear();
}

void Api::_liet_ke() {
  thong_ke_quy_tac_.clear();
  cau_truc_.clear();
  ket_qua = liet_ke_file_thu_muc(thu_muc, loai_file);
}

// The counts are emptied first: a scan that fails leaves none that would belong to an older list.
CaiDatQuet Api::_cai_dat_quet() const {
  return {quy_tac,
          hau_to_cuoi,
          stt_bat_dau,
          _tap_file_mau_goi_y(),
          loai_file,
          doi_duoi,
          hau_to_cau_hinh.phan_cach,
          host_.hom_nay(),
          tuy_chon_ten};
}

void Api::_quet() {
  thong_ke_quy_tac_.clear();
  cau_truc_.clear();
  ket_qua = quet_thu_muc(thu_muc, _cai_dat_quet(), &thong_ke_quy_tac_, &cau_truc_);
}

void Api::_quet(const std::vector<std::string>& ten_file) {
  thong_ke_quy_tac_.clear();
  cau_truc_.clear();
  ket_qua = quet_ten_file(ten_file, _cai_dat_quet(), &thong_ke_quy_tac_, thu_muc, &cau_truc_);
}

void Api::_liet_ke(const std::vector<std::string>& ten_file) {
  _xoa_ket_qua();
  ket_qua.reserve(ten_file.size());
  for (const auto& ten : ten_file) ket_qua.push_back({ten, std::string(MOI_CHUA_CO), std::string(TT_CHO)});
}

void Api::_cap_nhat_ket_qua() {
  if (!_thu_muc_hop_le()) {
    _xoa_ket_qua();
  } else if (!quy_tac.empty()) {
    _quet();
  } else {
    _liet_ke();
  }
}

void Api::_xoa_quy_tac() {
  file_mau.clear();
  file_mau_chon.clear();
  file_mau_bo_qua.clear();
  quy_tac.clear();
  quy_tac_goc_.clear();
  cau_truc_bo_mo_.reset();
  stem_mau.clear();
  ext_mau.clear();
  tu_dong_quet = false;
  so_file_quet = 0;
}

bool Api::_tu_dong_quet() {
  if (!_thu_muc_hop_le()) {
    _xoa_ket_qua();
    return false;
  }
  KetQuaTuDong kq = tu_dong_tao_quy_tac_tu_thu_muc(thu_muc, loai_file);
  cau_truc_bo_mo_.reset();  // the rules are derived afresh: no opened set stands any more
  so_file_quet = static_cast<std::int64_t>(kq.tat_ca.size());
  if (kq.tat_ca.empty()) {  // no files of the selected types
    _xoa_quy_tac();
    _liet_ke();
    return false;
  }
  tu_dong_quet = true;
  file_mau_chon = std::move(kq.tat_ca);
  file_mau = std::move(kq.dai_dien);
  file_mau_bo_qua = std::move(kq.bo_qua);
  // file_mau_chon is the listing that the derivation has just made: the result list is built from it.
  if (kq.quy_tac.empty()) {  // files, but no rule could be derived from them
    quy_tac.clear();
    quy_tac_goc_.clear();
    stem_mau.clear();
    ext_mau.clear();
    _liet_ke(file_mau_chon);
    return false;
  }
  quy_tac = std::move(kq.quy_tac);
  quy_tac_goc_ = quy_tac;
  stem_mau = kq.mau_chinh ? kq.mau_chinh->stem : std::string();
  ext_mau = kq.mau_chinh ? kq.mau_chinh->ext : std::string();
  _quet(file_mau_chon);
  return true;
}

void Api::_xuly_doi_loai_file() {
  if (!_thu_muc_hop_le()) {
    _xoa_ket_qua();
    so_file_quet = 0;
    return;
  }
  _tu_dong_quet();
}

void Api::_xuly_doi_thu_muc() {
  if (!_thu_muc_hop_le()) {
    _xoa_ket_qua();
    return;
  }
  loai_file = goi_y_loai_file(thu_muc, Json(loai_file));
  _tu_dong_quet();
}

void Api::_dong_bo_hau_to(const Json& cau_hinh) {
  if (!cau_hinh.is_null()) hau_to_cau_hinh = chuan_hoa_hau_to_cau_hinh(cau_hinh);
  MauTen mau = tao_mau_tu_cau_hinh(hau_to_cau_hinh);
  hau_to_cuoi = std::move(mau.mau);
  stt_bat_dau = mau.stt_bat_dau;
}

ApiResponse Api::_chan_loi_doc(const std::function<ApiResponse()>& thao_tac) {
  try {
    return thao_tac();
  } catch (const LoiDocThuMuc&) {
    _xoa_ket_qua();
    return _loi(thong_bao_khong_doc_duoc(thu_muc));
  }
}

}  // namespace dalvorine
