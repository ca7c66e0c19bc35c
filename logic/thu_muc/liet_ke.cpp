// Listing a folder: one enumeration, files only (links followed; Office owner files and, on Windows, hidden
// system files are not documents and are left out), the selection applied, then one stable
// sort by lower-cased name in code point order, so the result list has the same order everywhere. A folder
// that exists but cannot be read raises LoiDocThuMuc rather than looking empty.
#include <algorithm>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/noi_bo.hpp"

namespace dalvorine {

LoiDocThuMuc::LoiDocThuMuc(std::string thu_muc, int ma_loi, const std::string& mo_ta)
    : std::runtime_error("Không đọc được thư mục \"" + thu_muc + "\": [" + std::string(nen_tang::TEN_MA_LOI) +
                         " " + std::to_string(ma_loi) + "] " + mo_ta),
      thu_muc_(std::move(thu_muc)),
      ma_loi_(ma_loi) {}

namespace thu_muc_noi_bo {

bool la_file_chu_so_huu(std::string_view ten) {
  return ten.size() > 2 && ten.substr(0, 2) == "~$";
}

void duyet_muc(const std::string& thu_muc,
               const std::function<void(std::string_view ten, bool la_file)>& moi_muc) {
  nen_tang::LoiHeThong loi;
  // An owner file ("~$…", made by Office beside a document it has open) is an entry, so it still blocks
  // a name, but not a file to list, count or rename: renaming it breaks the program holding it.
  const bool ok = nen_tang::duyet(thu_muc, loi, [&](std::string_view ten, bool la_file) {
    moi_muc(ten, la_file && !la_file_chu_so_huu(ten));
  });
  if (!ok) throw LoiDocThuMuc(thu_muc, loi.ma, loi.mo_ta);
}

void sap_xep_theo_ten(std::vector<std::string>& ten) {
  // UTF-8 compared byte by byte is code point order. Each name is lower-cased once, all into one buffer,
  // and the sort moves small (key, place) pairs; equal keys keep their listing order.
  std::string khoa;
  std::vector<std::size_t> ket_thuc;  // where each name's key ends in `khoa`
  ket_thuc.reserve(ten.size());
  for (const auto& t : ten) {
    noi_chu_thuong(khoa, t);
    ket_thuc.push_back(khoa.size());
  }
  struct Muc {
    std::string_view khoa;
    std::size_t vi_tri;
  };
  std::vector<Muc> muc;
  muc.reserve(ten.size());
  for (std::size_t i = 0, dau = 0; i < ten.size(); dau = ket_thuc[i++])
    muc.push_back({std::string_view(khoa).substr(dau, ket_thuc[i] - dau), i});
  std::sort(muc.begin(), muc.end(), [](const Muc& a, const Muc& b) {
    const int so_sanh = a.khoa.compare(b.khoa);
    return so_sanh != 0 ? so_sanh < 0 : a.vi_tri < b.vi_tri;
  });
  std::vector<std::string> kq;
  kq.reserve(ten.size());
  for (const Muc& m : muc) kq.push_back(std::move(ten[m.vi_tri]));
  ten = std::move(kq);
}

std::vector<std::string> file_theo_thu_tu(std::string_view thu_muc, const std::vector<std::string>& loai) {
  const BoLocLoai bo_loc(loai);
  const std::string chuan = chuan_hoa_duong_dan_thu_muc(thu_muc);
  if (bo_loc.rong() || chuan.empty() || !nen_tang::la_thu_muc(chuan)) return {};
  // Filtering before sorting keeps the same relative order and sorts fewer names; only the names kept
  // are copied out of the enumeration.
  std::vector<std::string> ten;
  duyet_muc(chuan, [&](std::string_view t, bool la_file) {
    if (la_file && bo_loc.khop(t)) ten.emplace_back(t);
  });
  sap_xep_theo_ten(ten);
  return ten;
}

}  // namespace thu_muc_noi_bo

std::vector<ResultRow> liet_ke_file_thu_muc(std::string_view thu_muc,
                                            const std::vector<std::string>& loai_file) {
  std::vector<ResultRow> kq;
  for (auto& ten : thu_muc_noi_bo::file_theo_thu_tu(thu_muc, loai_file))
    kq.push_back({std::move(ten), std::string(MOI_CHUA_CO), std::string(TT_CHO)});
  return kq;
}

std::vector<std::string> danh_sach_ten_file_thu_muc(std::string_view thu_muc,
                                                    const std::vector<std::string>& loai_file) {
  return thu_muc_noi_bo::file_theo_thu_tu(thu_muc, loai_file);
}

void to_json(Json& j, const ResultRow& r) {
  j = Json{{"cu", r.cu}, {"moi", r.moi}, {"trang_thai", r.trang_thai}};
  if (r.la_mau) j["la_mau"] = true;
  if (r.doi_duoi) j["doi_duoi"] = true;
}

}  // namespace dalvorine
