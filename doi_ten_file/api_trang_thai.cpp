// The state snapshot (37 keys, always in the same order), the statistics line, the description of the
// automatic scan, the rename plan and the About record. Building a snapshot changes nothing and never
// fails on a folder that cannot be listed: its type counts then read as 0. On the text road the snapshot's
// three long lists go straight from the state to text, byte for byte as the JSON road writes them.
#include <algorithm>
#include <system_error>

#include "doi_ten_file/api.hpp"
#include "doi_ten_file/cai_dat.hpp"
#include "doi_ten_file/ghi_json_nhanh.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

Json muc_nhan(std::string_view value, std::string_view label) {
  return Json{{"value", value}, {"label", label}};
}

template <std::size_t N>
Json danh_sach_muc_nhan(const std::array<MucNhan, N>& bang) {
  Json kq = Json::array();
  for (const auto& m : bang) kq.push_back(muc_nhan(m.value, m.label));
  return kq;
}

Json dinh_dang_ngay_options() {
  Json kq = Json::array();
  for (const auto key : DINH_DANG_NGAY) kq.push_back(muc_nhan(key, key));
  return kq;
}

Json loai_file_nhom() {
  Json kq = Json::object();
  for (const auto& m : NHOM_LOAI_FILE) kq[std::string(m.value)] = m.label;
  return kq;
}

// The catalogue with counts; a folder that exists but cannot be counted reads as holding no file, so
// that the snapshot can always be built.
Json loai_file_options(const std::string& thu_muc) {
  try {
    return lay_loai_file_voi_so_luong(thu_muc);
  } catch (const LoiDocThuMuc&) {
  } catch (const std::system_error&) {
  }
  Json kq = Json::array();
  for (const auto& muc : LOAI_FILE_PHO_BIEN) {
    Json j = muc;
    j["so_luong"] = 0;
    kq.push_back(std::move(j));
  }
  return kq;
}

// Where a deferred snapshot stands in an answer. Page input is read from JSON text, which never yields a
// binary value, so nothing from the page can be taken for this mark.
constexpr std::uint64_t LOAI_DAU_TRANG_THAI = 0xDA1;

Json dau_trang_thai() {
  return Json::binary({}, LOAI_DAU_TRANG_THAI);
}

bool la_dau_trang_thai(const Json& v) {
  return v.is_binary() && v.get_binary().has_subtype() && v.get_binary().subtype() == LOAI_DAU_TRANG_THAI;
}

std::int64_t dem_trang_thai(const std::vector<ResultRow>& ket_qua, std::string_view trang_thai) {
  std::int64_t n = 0;
  for (const auto& dong : ket_qua) n += dong.trang_thai == trang_thai ? 1 : 0;
  return n;
}

}  // namespace

Json tao_gioi_thieu() {
  return Json{{"name", TEN_PHAN_MEM},        {"code", MA_SAN_PHAM},    {"version", PHIEN_BAN},
              {"tagline", KHAU_HIEU},        {"copyright", BAN_QUYEN}, {"author", TAC_GIA},
              {"eula_short", THONG_BAO_NGAN}};
}

Json Api::lay_trang_thai() const {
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

Json Api::_doi_ten_ke_hoach() const {
  const auto n = static_cast<std::int64_t>(_so_file_can_doi_ten());
  return Json{{"so_file_san_sang", n}, {"so_file_se_doi", n}, {"co_the_doi_ten", n > 0}};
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

Json Api::_trang_thai() const {
  // One date for the whole snapshot, so that every text in it shows the same day.
  const NgayThang ngay = host_.hom_nay();
  const bool co_quy_tac = !quy_tac.empty();
  std::string xem_truoc_mau;
  Json xem_cum_mau = Json::array();
  if (!stem_mau.empty() && co_quy_tac) {
    xem_truoc_mau =
        xem_truoc_ten(stem_mau, ext_mau, quy_tac, hau_to_cuoi, 0, stt_bat_dau, doi_duoi, "_", ngay).ten_moi;
    xem_cum_mau = xem_truoc_cum(stem_mau, quy_tac);
  }
  const Json about = tao_gioi_thieu();

  Json s = Json::object();
  s["ten_phan_mem"] = TEN_PHAN_MEM;
  s["ban_quyen"] = about["copyright"];
  s["website"] = WEBSITE;
  s["phien_ban"] = about["version"];
  s["tagline"] = about["tagline"];
  s["eula_short"] = about["eula_short"];
  s["about"] = about;
  s["thu_muc"] = thu_muc;
  s["loai_file"] = loai_file;
  s["loai_file_options"] = loai_file_options(thu_muc);
  s["loai_file_nhom"] = loai_file_nhom();
  s["tu_dong_quet"] = tu_dong_quet;
  s["so_file_quet"] = so_file_quet;
  s["mo_ta_quet_tu_dong"] = _mo_ta_quet_tu_dong();
  s["file_mau"] = file_mau;
  // On the text road the three long lists are written from the state by _ghi_trang_thai.
  s["file_mau_chon"] = hoan_trang_thai_ ? Json::array() : Json(file_mau_chon);
  s["file_mau_bo_qua"] = hoan_trang_thai_ ? Json::array() : Json(file_mau_bo_qua);
  s["mo_ta_cau_truc_mau"] = stem_mau.empty() ? std::string() : mo_ta_cau_truc(stem_mau);
  s["stem_mau"] = stem_mau;
  s["ext_mau"] = ext_mau;
  s["quy_tac"] = quy_tac;
  s["hau_to_cuoi"] = hau_to_cuoi;
  s["stt_bat_dau"] = stt_bat_dau;
  s["hau_to_cau_hinh"] = hau_to_cau_hinh;
  s["doi_duoi"] = doi_duoi;
  s["doi_duoi_options"] = lay_doi_duoi_options();
  s["dinh_dang_ngay_options"] = dinh_dang_ngay_options();
  s["hanh_dong_options"] = danh_sach_muc_nhan(HANH_DONG);
  s["kieu_khop_options"] = danh_sach_muc_nhan(KIEU_KHOP);
  s["mo_ta_quy_tac"] = co_quy_tac ? mo_ta_quy_tac(quy_tac, hau_to_cuoi, stt_bat_dau, doi_duoi, ngay) : "";
  s["mo_ta_quy_tac_goc"] = co_quy_tac ? mo_ta_quy_tac(quy_tac, "", 1, doi_duoi, ngay) : "";
  s["xem_truoc_mau"] = xem_truoc_mau;
  s["xem_cum_mau"] = std::move(xem_cum_mau);
  s["ket_qua"] = hoan_trang_thai_ ? Json::array() : Json(ket_qua);
  s["thong_ke"] = _thong_ke();
  s["co_quy_tac"] = co_quy_tac;
  s["doi_ten_ke_hoach"] = _doi_ten_ke_hoach();
  if (!hoan_trang_thai_) return s;
  trang_thai_hoan_ = std::move(s);
  return dau_trang_thai();
}

std::string Api::tra_loi_van_ban(const std::function<Json()>& thao_tac) {
  // Whatever happens, the JSON road is back afterwards and no deferred snapshot outlives its answer.
  struct TraLai {
    Api& api;
    ~TraLai() {
      api.hoan_trang_thai_ = false;
      api.trang_thai_hoan_ = Json();
    }
  } tra_lai{*this};
  hoan_trang_thai_ = true;
  trang_thai_hoan_ = Json();
  const Json tra_loi = thao_tac();
  hoan_trang_thai_ = false;
  std::string ra;
  _ghi_tra_loi(ra, tra_loi);
  return ra;
}

void Api::_ghi_tra_loi(std::string& ra, const Json& tra_loi) const {
  if (la_dau_trang_thai(tra_loi)) return _ghi_trang_thai(ra);
  // A snapshot stands either as the whole answer (lay_trang_thai) or under a key of the envelope.
  const bool co_dau = tra_loi.is_object() && std::any_of(tra_loi.begin(), tra_loi.end(), la_dau_trang_thai);
  if (!co_dau) return ghi_gia_tri_json(ra, tra_loi);
  ra += '{';
  for (auto it = tra_loi.begin(); it != tra_loi.end(); ++it) {
    if (it != tra_loi.begin()) ra += ',';
    ghi_chuoi_json(ra, it.key());
    ra += ':';
    if (la_dau_trang_thai(it.value()))
      _ghi_trang_thai(ra);
    else
      ghi_gia_tri_json(ra, it.value());
  }
  ra += '}';
}

void Api::_ghi_trang_thai(std::string& ra) const {
  std::size_t uoc_tinh = 4096;
  for (const auto& h : ket_qua) uoc_tinh += h.cu.size() + h.moi.size() + 64;
  for (const auto& t : file_mau_chon) uoc_tinh += t.size() + 3;
  for (const auto& t : file_mau_bo_qua) uoc_tinh += t.size() + 3;
  ra.reserve(ra.size() + uoc_tinh);
  ra += '{';
  for (auto it = trang_thai_hoan_.begin(); it != trang_thai_hoan_.end(); ++it) {
    if (it != trang_thai_hoan_.begin()) ra += ',';
    ghi_chuoi_json(ra, it.key());
    ra += ':';
    if (it.key() == "file_mau_chon")
      ghi_danh_sach_chuoi_json(ra, file_mau_chon);
    else if (it.key() == "file_mau_bo_qua")
      ghi_danh_sach_chuoi_json(ra, file_mau_bo_qua);
    else if (it.key() == "ket_qua")
      ghi_ket_qua_json(ra, ket_qua);
    else
      ghi_gia_tri_json(ra, it.value());
  }
  ra += '}';
}

Json Api::_ok() const {
  return Json{{"ok", true}, {"data", _trang_thai()}};
}

Json Api::_loi(std::string thong_bao) {
  return Json{{"ok", false}, {"error", std::move(thong_bao)}};
}

Json Api::_huy() {
  return Json{{"ok", false}};
}

}  // namespace dalvorine
