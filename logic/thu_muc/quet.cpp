// The folder scan: every listed file gets a row with its previewed new name and status, in listing order;
// then new names that collide with a kept name become "TRÙNG" as they are, and groups of rows sharing one
// new name get a collision index each. Reads names only, changes nothing on disk.
#include <functional>
#include <type_traits>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/cau_truc.hpp"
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

// How the rows that the preview marked "OK" share new names: for each such row its group (rows with the
// same new name, numbered in order of first appearance) and whether its new name is the current name of a
// row that stays as it is ("BỎ QUA"). The rows are only read here, and the tables that look at their names
// in place end with this function, before any name is rewritten.
struct NhomTenMoi {
  std::vector<std::size_t> nhom_cua;  // per row; meaningful for "OK" rows only
  std::vector<std::size_t> so_thanh_vien;
  std::vector<bool> trung_ten_giu;
};

NhomTenMoi nhom_theo_ten_moi(const std::vector<ResultRow>& hang) {
  std::unordered_set<std::string_view> ten_giu;
  for (const auto& h : hang)
    if (h.trang_thai == TT_BO_QUA) ten_giu.insert(h.cu);

  NhomTenMoi kq;
  kq.nhom_cua.assign(hang.size(), 0);
  kq.trung_ten_giu.assign(hang.size(), false);
  // The group of a new name is found in an open-addressing table of group numbers, at most half full,
  // each group known by its first row: a scan groups every row of a folder, with no allocation per name.
  constexpr std::size_t TRONG = static_cast<std::size_t>(-1);
  std::size_t co = 16;
  while (co < 2 * hang.size()) co *= 2;
  std::vector<std::size_t> o(co, TRONG);
  std::vector<std::size_t> hang_dau;  // per group
  const std::hash<std::string_view> bam;
  for (std::size_t i = 0; i < hang.size(); ++i) {
    const ResultRow& h = hang[i];
    if (h.trang_thai != TT_OK) continue;
    kq.trung_ten_giu[i] = ten_giu.count(h.moi) > 0;
    std::size_t vt = bam(h.moi) & (co - 1);
    while (o[vt] != TRONG && hang[hang_dau[o[vt]]].moi != h.moi) vt = (vt + 1) & (co - 1);
    if (o[vt] == TRONG) {
      o[vt] = hang_dau.size();
      hang_dau.push_back(i);
      kq.so_thanh_vien.push_back(0);
    }
    kq.nhom_cua[i] = o[vt];
    ++kq.so_thanh_vien[o[vt]];
  }
  return kq;
}

// A new name that is the current name of a file that stays becomes "TRÙNG" as it is; the rows of a group
// of two or more that are still "OK" get the index of their place in the group.
void giai_quyet_trung(std::vector<ResultRow>& hang, std::string_view phan_cach) {
  const NhomTenMoi nhom = nhom_theo_ten_moi(hang);
  std::string phan_cach_so = chuan_hoa_phan_cach(Json(std::string(phan_cach)));
  if (phan_cach_so.empty()) phan_cach_so = "_";
  std::vector<std::size_t> da_danh_so(nhom.so_thanh_vien.size(), 0);
  for (std::size_t i = 0; i < hang.size(); ++i) {
    ResultRow& h = hang[i];
    if (h.trang_thai != TT_OK) continue;
    if (nhom.trung_ten_giu[i]) {
      h.trang_thai = std::string(TT_TRUNG);
      continue;
    }
    const std::size_t g = nhom.nhom_cua[i];
    if (nhom.so_thanh_vien[g] < 2) continue;
    // Rows of a group are visited in list order, so the count so far is the row's place in its group.
    h.moi = them_chi_so(h.moi, phan_cach_so, ++da_danh_so[g]);
    h.trang_thai = std::string(TT_TRUNG);
  }
}

// Each name's last-modified time, read from the folder only when an option needs it (none otherwise).
std::vector<std::optional<nen_tang::ThoiDiemSua>> doc_thoi_diem_sua(const std::vector<std::string_view>& ten,
                                                                    const CaiDatQuet& cd,
                                                                    std::string_view thu_muc) {
  std::vector<std::optional<nen_tang::ThoiDiemSua>> kq;
  if (cd.tuy_chon.thu_tu_danh_so != "ngay_sua" && cd.tuy_chon.nguon_ngay != "ngay_sua") return kq;
  const std::string chuan = chuan_hoa_duong_dan_thu_muc(thu_muc);
  kq.reserve(ten.size());
  for (const auto t : ten)
    kq.push_back(chuan.empty() ? std::nullopt : nen_tang::thoi_diem_sua(chuan, std::string(t)));
  return kq;
}

// One row per name, in the numbering order, then the collisions. A list the caller hands over as
// modifiable is a listing made for this scan alone: its names are moved into their rows; a const list is
// copied from.
template <typename DanhSach>
std::vector<ResultRow> quet_cac_ten(DanhSach& ten_file, const CaiDatQuet& cd, std::string_view thu_muc,
                                    std::vector<ThongKeQuyTac>* thong_ke,
                                    std::vector<ThongKeCauTruc>* cau_truc) {
  std::vector<ResultRow> hang;
  const BoQuyTac bo_quy_tac(cd.quy_tac);
  if (ten_file.empty()) {
    if (thong_ke) *thong_ke = bo_quy_tac.thong_ke();  // nothing decided, but a pattern may not compile
    if (cau_truc) cau_truc->clear();
    return hang;
  }
  hang.reserve(ten_file.size());

  // The listing order needs neither an order of its own nor the files' times.
  const bool ngay_theo_file = cd.tuy_chon.nguon_ngay == "ngay_sua";
  std::vector<std::optional<nen_tang::ThoiDiemSua>> thoi_diem;
  std::vector<std::size_t> thu_tu;
  if (ngay_theo_file || cd.tuy_chon.thu_tu_danh_so != "ten") {
    const std::vector<std::string_view> ten_xem(ten_file.begin(), ten_file.end());
    thoi_diem = doc_thoi_diem_sua(ten_xem, cd, thu_muc);
    thu_tu = thu_muc_noi_bo::thu_tu_danh_so(ten_xem, cd.tuy_chon.thu_tu_danh_so, thoi_diem);
  }

  const bool co_stt = co_stt_trong_mau(cd.hau_to_mau);
  const bool doi_duoi_bat = cd.doi_duoi && cd.doi_duoi->bat;
  std::int64_t chi_so = 0;
  GomCauTruc gom;
  for (std::size_t k = 0; k < ten_file.size(); ++k) {
    const std::size_t i = thu_tu.empty() ? k : thu_tu[k];
    auto& ten = ten_file[i];
    // A file whose time cannot be read is dated like the rest of the scan.
    NgayThang ngay = cd.ngay;
    if (ngay_theo_file && thoi_diem[i]) ngay = {thoi_diem[i]->nam, thoi_diem[i]->thang, thoi_diem[i]->ngay};
    const TenVaDuoiXem tach = tach_duoi_xem(ten);
    NamePreview xem = xem_truoc_ten(tach.stem, tach.ext, bo_quy_tac, cd.hau_to_mau, chi_so, cd.stt_bat_dau,
                                    cd.doi_duoi, cd.phan_cach, ngay, cd.tuy_chon);
    // Everything that looks at the name (through `tach` too) is done before it may be moved.
    const bool la_mau = cd.file_mau_goi_y.count(ten) > 0;
    if (cau_truc) gom.them(tach.stem, hang.size(), &bo_quy_tac);
    const bool doi =
        doi_duoi_bat && chu_thuong(ap_dung_doi_duoi(tach.ext, *cd.doi_duoi)) != chu_thuong(tach.ext);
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
  giai_quyet_trung(hang, cd.phan_cach);
  if (cau_truc) *cau_truc = gom.ket_qua(hang);
  return hang;
}

}  // namespace

std::vector<ResultRow> quet_thu_muc(std::string_view thu_muc, const CaiDatQuet& cai_dat,
                                    std::vector<ThongKeQuyTac>* thong_ke,
                                    std::vector<ThongKeCauTruc>* cau_truc) {
  std::vector<std::string> ten_file = thu_muc_noi_bo::file_theo_thu_tu(thu_muc, cai_dat.loai_file);
  return quet_cac_ten(ten_file, cai_dat, thu_muc, thong_ke, cau_truc);
}

std::vector<ResultRow> quet_ten_file(const std::vector<std::string>& ten_file, const CaiDatQuet& cai_dat,
                                     std::vector<ThongKeQuyTac>* thong_ke, std::string_view thu_muc,
                                     std::vector<ThongKeCauTruc>* cau_truc) {
  return quet_cac_ten(ten_file, cai_dat, thu_muc, thong_ke, cau_truc);
}

}  // namespace dalvorine
