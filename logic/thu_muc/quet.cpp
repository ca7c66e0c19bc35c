// The folder scan: every listed file gets a row with its previewed new name and status, in listing order;
// then new names that collide with a kept name become "TRÙNG" as they are, and groups of rows sharing one
// new name get a collision index each. Reads names only, changes nothing on disk.
#include <type_traits>
#include <unordered_map>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/noi_bo.hpp"

namespace dalvorine {

namespace {

// At least four digits; 10000 and beyond are written in full.
std::string viet_chi_so_trung(std::size_t vi_tri) {
  std::string so = std::to_string(vi_tri);
  if (so.size() < 4) so.insert(0, 4 - so.size(), '0');
  return so;
}

// The index goes before the extension of the whole text, so a name holding a path separator keeps it (and
// the rename refuses it) instead of silently shrinking to its last piece.
std::string them_chi_so(const std::string& moi, const std::string& phan_cach, std::size_t vi_tri) {
  const std::size_t dai_duoi = tach_duoi(moi).ext.size();
  return moi.substr(0, moi.size() - dai_duoi) + phan_cach + viet_chi_so_trung(vi_tri) +
         moi.substr(moi.size() - dai_duoi);
}

void giai_quyet_trung(std::vector<ResultRow>& hang, std::string_view phan_cach) {
  // Names are looked at in place: the sets refer to the rows' own texts, which the first pass leaves as
  // they are, and each row remembers its group, so the second pass (which rewrites names) looks up none.
  std::unordered_set<std::string_view> ten_giu;
  for (const auto& h : hang)
    if (h.trang_thai == TT_BO_QUA) ten_giu.insert(h.cu);

  struct Nhom {
    std::size_t so_thanh_vien = 0;
    std::size_t da_danh_so = 0;
  };
  std::unordered_map<std::string_view, Nhom> nhom;
  nhom.reserve(hang.size());
  std::vector<Nhom*> nhom_cua(hang.size(), nullptr);
  for (std::size_t i = 0; i < hang.size(); ++i) {
    ResultRow& h = hang[i];
    if (h.trang_thai != TT_OK) continue;
    if (ten_giu.count(h.moi)) h.trang_thai = std::string(TT_TRUNG);
    nhom_cua[i] = &nhom[h.moi];
    ++nhom_cua[i]->so_thanh_vien;
  }

  std::string phan_cach_so = chuan_hoa_phan_cach(Json(std::string(phan_cach)));
  if (phan_cach_so.empty()) phan_cach_so = "_";
  for (std::size_t i = 0; i < hang.size(); ++i) {
    ResultRow& h = hang[i];
    if (h.trang_thai != TT_OK) continue;
    Nhom& n = *nhom_cua[i];
    if (n.so_thanh_vien < 2) continue;
    // Rows of a group are visited in list order, so the count so far is the row's place in its group.
    h.moi = them_chi_so(h.moi, phan_cach_so, ++n.da_danh_so);
    h.trang_thai = std::string(TT_TRUNG);
  }
}

// One row per name, in order, then the collisions. A list the caller hands over as modifiable is a
// listing made for this scan alone: its names are moved into their rows; a const list is copied from.
template <typename DanhSach>
std::vector<ResultRow> quet_cac_ten(DanhSach& ten_file, const std::vector<Rule>& quy_tac,
                                    std::string_view hau_to_mau, std::int64_t stt_bat_dau,
                                    const std::unordered_set<std::string>& file_mau_goi_y,
                                    const std::optional<ExtensionChange>& doi_duoi,
                                    std::string_view phan_cach, std::optional<NgayThang> ngay,
                                    std::vector<ThongKeQuyTac>* thong_ke) {
  std::vector<ResultRow> hang;
  const BoQuyTac bo_quy_tac(quy_tac);
  if (ten_file.empty()) {
    if (thong_ke) *thong_ke = bo_quy_tac.thong_ke();  // nothing decided, but a pattern may not compile
    return hang;
  }
  hang.reserve(ten_file.size());

  const bool co_stt = co_stt_trong_mau(hau_to_mau);
  const bool doi_duoi_bat = doi_duoi && doi_duoi->bat;
  std::int64_t chi_so = 0;
  for (auto& ten : ten_file) {
    const TenVaDuoiXem tach = tach_duoi_xem(ten);
    NamePreview xem = xem_truoc_ten(tach.stem, tach.ext, bo_quy_tac, hau_to_mau, chi_so, stt_bat_dau,
                                    doi_duoi, phan_cach, ngay);
    // Everything that looks at the name (through `tach` too) is done before it may be moved.
    const bool la_mau = file_mau_goi_y.count(ten) > 0;
    const bool doi =
        doi_duoi_bat && chu_thuong(ap_dung_doi_duoi(tach.ext, *doi_duoi)) != chu_thuong(tach.ext);
    if constexpr (!std::is_const_v<DanhSach>)
      hang.push_back({std::move(ten), std::move(xem.ten_moi), std::move(xem.trang_thai)});
    else
      hang.push_back({ten, std::move(xem.ten_moi), std::move(xem.trang_thai)});
    hang.back().la_mau = la_mau;
    hang.back().doi_duoi = doi;
    bo_quy_tac.ket_thuc_file();
    if (co_stt) ++chi_so;
  }
  if (thong_ke) *thong_ke = bo_quy_tac.thong_ke();
  giai_quyet_trung(hang, phan_cach);
  return hang;
}

}  // namespace

std::vector<ResultRow> quet_thu_muc(std::string_view thu_muc, const std::vector<Rule>& quy_tac,
                                    std::string_view hau_to_mau, std::int64_t stt_bat_dau,
                                    const std::unordered_set<std::string>& file_mau_goi_y,
                                    const std::vector<std::string>& loai_file,
                                    const std::optional<ExtensionChange>& doi_duoi,
                                    std::string_view phan_cach, std::optional<NgayThang> ngay,
                                    std::vector<ThongKeQuyTac>* thong_ke) {
  std::vector<std::string> ten_file = thu_muc_noi_bo::file_theo_thu_tu(thu_muc, loai_file);
  return quet_cac_ten(ten_file, quy_tac, hau_to_mau, stt_bat_dau, file_mau_goi_y, doi_duoi, phan_cach, ngay,
                      thong_ke);
}

std::vector<ResultRow> quet_ten_file(const std::vector<std::string>& ten_file,
                                     const std::vector<Rule>& quy_tac, std::string_view hau_to_mau,
                                     std::int64_t stt_bat_dau,
                                     const std::unordered_set<std::string>& file_mau_goi_y,
                                     const std::optional<ExtensionChange>& doi_duoi,
                                     std::string_view phan_cach, std::optional<NgayThang> ngay,
                                     std::vector<ThongKeQuyTac>* thong_ke) {
  return quet_cac_ten(ten_file, quy_tac, hau_to_mau, stt_bat_dau, file_mau_goi_y, doi_duoi, phan_cach, ngay,
                      thong_ke);
}

}  // namespace dalvorine
