// Rule sets: everything set up for one kind of folder saved as a document and opened on another folder
// of that kind, with the folder's structures (each checked against the structures the set was saved
// with) so that a person reviews a few dozen structures instead of 100,000 rows, and a run without a
// person can leave the files of structures the set never saw alone.
#include <algorithm>
#include <cctype>

#include "doi_ten_file/api/api.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine {

namespace {

const std::vector<std::string> BO_LOC_BO_QUY_TAC{
    "Bộ quy tắc Dalvorine (*" + std::string(DUOI_BO_QUY_TAC) + ")", "JSON (*.json)"};

// "<folder's name>.dalvorine.json" in the folder, or a plain name where the folder has none.
std::string goi_y_luu(const std::string& thu_muc) {
  std::string ten(thanh_phan_cuoi(thu_muc));
  if (ten.empty() || ten.find(':') != std::string::npos) ten = "bo_quy_tac";
  ten += DUOI_BO_QUY_TAC;
  return thu_muc.empty() ? ten : nen_tang::duong_dan_hien_thi(thu_muc, ten);
}

// A path the user chose: a relative one would name a file beside wherever the program was started.
bool la_duong_dan_day_du(std::string_view p) {
  const bool o_dia = p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' &&
                     (p[2] == '\\' || p[2] == '/');
  return p.starts_with('/') || p.starts_with("\\\\") || o_dia;
}

}  // namespace

bool Api::_la_cau_truc_moi(std::string_view dau_an) const {
  if (!cau_truc_bo_mo_) return false;
  return std::none_of(cau_truc_bo_mo_->begin(), cau_truc_bo_mo_->end(),
                      [&](const CauTrucDaHoc& c) { return c.dau_an == dau_an; });
}

TraLoi Api::luu_bo_quy_tac(const std::optional<std::string>& duong_dan) {
  if (quy_tac.empty()) return _loi("Chưa có quy tắc để lưu.");
  std::string dich;
  if (duong_dan && !duong_dan->empty()) {
    dich = *duong_dan;
    if (!la_duong_dan_day_du(dich)) return _loi("Đường dẫn bộ quy tắc phải là đường dẫn đầy đủ:\n" + dich);
  } else {
    const auto chon = host_.chon_file_luu(goi_y_luu(thu_muc), BO_LOC_BO_QUY_TAC);
    if (!chon || chon->empty()) return _huy();
    dich = *chon;
  }
  // The structures the rules are saved with: those of the files listed now, then those of the opened
  // set that this folder lacks (a set opened on a small folder keeps what it learned on a large one).
  BoQuyTacLuu bo{quy_tac, hau_to_cau_hinh, doi_duoi, loai_file, tuy_chon_ten, {}};
  const std::vector<ThongKeCauTruc> tu_hang = cau_truc_.empty() && !ket_qua.empty()
                                                  ? dalvorine::thong_ke_cau_truc(ket_qua)
                                                  : std::vector<ThongKeCauTruc>{};
  for (const ThongKeCauTruc& t : cau_truc_.empty() ? tu_hang : cau_truc_)
    bo.cau_truc.push_back({t.dau_an, t.mo_ta, t.so_file, t.vi_du});
  if (cau_truc_bo_mo_) {
    for (const CauTrucDaHoc& c : *cau_truc_bo_mo_) {
      const bool co = std::any_of(bo.cau_truc.begin(), bo.cau_truc.end(),
                                  [&](const CauTrucDaHoc& x) { return x.dau_an == c.dau_an; });
      if (!co) bo.cau_truc.push_back(c);
    }
  }
  if (auto loi = luu_bo_quy_tac_vao_file(dich, bo)) return _loi(*loi);
  return Json{{"ok", true}, {"duong_dan", dich}};
}

ApiResponse Api::mo_bo_quy_tac(const std::optional<std::string>& duong_dan,
                               const std::optional<std::string>& thu_muc_moi) {
  return _chan_loi_doc([&] {
    if (!thu_muc_moi && !_thu_muc_hop_le()) return _loi("Thư mục không tồn tại:\n" + thu_muc);
    std::string nguon;
    if (duong_dan && !duong_dan->empty()) {
      nguon = *duong_dan;
    } else {
      const auto chon = host_.chon_file_mo(thu_muc, BO_LOC_BO_QUY_TAC);
      if (!chon || chon->empty()) return _huy();
      nguon = *chon;
    }
    KetQuaDocBoQuyTac doc = mo_bo_quy_tac_tu_file(nguon);
    if (!doc.bo) return _loi(doc.loi);
    BoQuyTacLuu& bo = *doc.bo;
    if (thu_muc_moi) {
      if (!thu_muc_hop_le(*thu_muc_moi)) return _loi("Thư mục không tồn tại:\n" + *thu_muc_moi);
      _dat_thu_muc(*thu_muc_moi);
    }

    // The set's rules stand in place of any derived from samples.
    _xoa_quy_tac();
    loai_file = std::move(bo.loai_file);
    quy_tac = std::move(bo.quy_tac);
    chuan_hoa_quy_tac(quy_tac);
    quy_tac_goc_ = quy_tac;
    _dong_bo_hau_to(Json(bo.hau_to_cau_hinh));
    doi_duoi = bo.doi_duoi;
    tuy_chon_ten = std::move(bo.tuy_chon_ten);
    cau_truc_bo_mo_ = std::move(bo.cau_truc);
    _quet();

    // One sample per structure, the first file of each in listing order, as the automatic scan picks
    // them; the first is the main sample the page previews.
    std::unordered_set<std::string_view> vi_du;
    for (const ThongKeCauTruc& t : cau_truc_) vi_du.insert(t.vi_du);
    for (ResultRow& h : ket_qua) {
      if (!vi_du.count(h.cu)) continue;
      h.la_mau = true;
      file_mau.push_back(h.cu);
    }
    file_mau_chon = file_mau;
    so_file_quet = static_cast<std::int64_t>(file_mau.size());
    if (!file_mau.empty()) {
      const TenVaDuoiXem tach = tach_duoi_xem(file_mau.front());
      stem_mau = tach.stem;
      ext_mau = tach.ext;
    }

    // The set's types stay even where this folder has no file of them: its rules were made for them.
    Json ghi_chu = Json::array();
    for (const std::string& loai : loai_file) {
      const std::vector<std::string> mot{loai};
      const bool co = std::any_of(ket_qua.begin(), ket_qua.end(),
                                  [&](const ResultRow& h) { return file_khop_loai(h.cu, mot); });
      if (!co) ghi_chu.push_back("Thư mục không có file " + mo_ta_loai_file(mot) + " nào.");
    }
    ApiResponse tl = _ok();
    tl.them["duong_dan"] = nguon;
    tl.them["ghi_chu"] = std::move(ghi_chu);
    return tl;
  });
}

Json Api::thong_ke_cau_truc() const {
  const std::vector<ThongKeCauTruc> tu_hang = cau_truc_.empty() && !ket_qua.empty()
                                                  ? dalvorine::thong_ke_cau_truc(ket_qua)
                                                  : std::vector<ThongKeCauTruc>{};
  Json ds = Json::array();
  for (const ThongKeCauTruc& t : cau_truc_.empty() ? tu_hang : cau_truc_) {
    Json cum = Json::array();
    for (const auto& [noi_dung, so] : t.cum_khong_khop)
      cum.push_back(Json{{"noi_dung", noi_dung}, {"so_file", so}});
    ds.push_back(Json{{"dau_an", t.dau_an},
                      {"mo_ta", t.mo_ta},
                      {"so_file", t.so_file},
                      {"vi_du", t.vi_du},
                      {"ten_moi", t.ten_moi},
                      {"moi", _la_cau_truc_moi(t.dau_an)},
                      {"cum_khong_khop", std::move(cum)}});
  }
  return Json{{"ok", true}, {"cau_truc", std::move(ds)}};
}

Json Api::hang_theo_cau_truc(const std::string& dau_an) const {
  Json hang = Json::array();
  for (std::size_t i = 0; i < ket_qua.size(); ++i)
    if (dau_an_cau_truc(tach_duoi_xem(ket_qua[i].cu).stem) == dau_an) hang.push_back(i);
  return Json{{"ok", true}, {"hang", std::move(hang)}};
}

std::vector<ResultRow> Api::_hang_bo_quy_tac(bool cho_cau_truc_moi, std::int64_t& giu_lai) const {
  giu_lai = 0;
  const bool co_moi = std::any_of(cau_truc_.begin(), cau_truc_.end(),
                                  [&](const ThongKeCauTruc& t) { return _la_cau_truc_moi(t.dau_an); });
  if (cho_cau_truc_moi || !co_moi) return ket_qua;
  std::vector<ResultRow> hang;
  hang.reserve(ket_qua.size());
  for (const ResultRow& h : ket_qua) {
    if (la_hang_san_sang(h) && _la_cau_truc_moi(dau_an_cau_truc(tach_duoi_xem(h.cu).stem))) {
      ++giu_lai;
      continue;
    }
    hang.push_back(h);
  }
  return hang;
}

Json Api::ke_hoach_bo_quy_tac(bool cho_cau_truc_moi) const {
  std::int64_t giu = 0;
  const std::vector<ResultRow> hang = _hang_bo_quy_tac(cho_cau_truc_moi, giu);
  DuDoanDoiTen du_doan;
  if (dem_hang_san_sang(hang) > 0) {
    try {
      du_doan = du_doan_doi_ten(thu_muc, hang);
    } catch (const LoiDocThuMuc&) {
      return Json{{"ok", false}, {"error", thong_bao_khong_doc_duoc(thu_muc)}};
    }
  }
  Json se_loi = Json::array();
  for (auto& h : du_doan.se_loi)
    se_loi.push_back(Json{{"cu", std::move(h.cu)}, {"moi", std::move(h.moi)}, {"ly_do", std::move(h.ly_do)}});
  return Json{
      {"ok", true}, {"se_doi", du_doan.se_doi}, {"se_loi", std::move(se_loi)}, {"giu_cau_truc_moi", giu}};
}

ApiResponse Api::doi_ten_bo_quy_tac(bool cho_cau_truc_moi) {
  std::int64_t giu = 0;
  const std::vector<ResultRow> hang = _hang_bo_quy_tac(cho_cau_truc_moi, giu);
  const auto tong = static_cast<std::int64_t>(dem_hang_san_sang(hang));
  if (tong == 0) {
    if (giu > 0) return _loi("Chỉ có file thuộc cấu trúc mới — không đổi tên file nào.");
    return _loi(_ly_do_khong_doi_ten());
  }
  KetQuaDoiTen kq = thuc_hien_doi_ten(thu_muc, hang, _bao_tien_do("doi_ten"));
  if (!kq.da_doi.empty()) nhat_ky_doi_ten.push_back({thu_muc, std::move(kq.da_doi)});
  ApiResponse tl = _tra_loi_sau_luot(std::move(kq), tong);
  tl.them["giu_cau_truc_moi"] = giu;
  return tl;
}

}  // namespace dalvorine
