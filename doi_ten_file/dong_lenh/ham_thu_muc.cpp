// "fn:" handlers of the shell for folder handling: paths, file types, listing, the scan and the rename pass.
// Loose values go to the normalisers as they came; records the functions take are read strictly and a value
// that does not fit is refused with LoiDoiSo rather than guessed.
#include <unordered_set>

#include "doi_ten_file/dong_lenh/ham_logic.hpp"
#include "logic/doi_ten.hpp"
#include "logic/thu_muc.hpp"

namespace dalvorine {

namespace {

std::string doc_khoa_van_ban(const Json& ban_ghi, const char* khoa, std::size_t i) {
  const auto it = ban_ghi.find(khoa);
  if (it == ban_ghi.end() || it->is_null()) return std::string();
  if (!it->is_string())
    throw LoiDoiSo("argument " + std::to_string(i + 1) + ": \"" + khoa + "\" of a row must be a text");
  return it->get<std::string>();
}

std::vector<ResultRow> doc_hang(const Json& doi_so, std::size_t i) {
  std::vector<ResultRow> kq;
  for (const auto& ban_ghi : doc_danh_sach_ban_ghi(doi_so, i)) {
    ResultRow h{doc_khoa_van_ban(ban_ghi, "cu", i), doc_khoa_van_ban(ban_ghi, "moi", i),
                doc_khoa_van_ban(ban_ghi, "trang_thai", i)};
    h.la_mau = gia_tri_dung(ban_ghi.value("la_mau", Json()));
    h.doi_duoi = gia_tri_dung(ban_ghi.value("doi_duoi", Json()));
    kq.push_back(std::move(h));
  }
  return kq;
}

std::optional<ExtensionChange> doc_doi_duoi(const Json& doi_so, std::size_t i) {
  const Json& v = doi_so_thu(doi_so, i);
  if (v.is_null()) return std::nullopt;
  if (!v.is_object()) throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a map or null");
  return chuan_hoa_doi_duoi(v);
}

std::vector<std::string> doc_loai(const Json& doi_so, std::size_t i) {
  return chuan_hoa_danh_sach_loai_file(doi_so_thu(doi_so, i));
}

Json json_loai_file(const FileTypeEntry* muc) {
  return muc ? Json(*muc) : Json();
}

void dang_ky_duong_dan_va_loai(BangHamLogic& bang) {
  bang["chuan_hoa_duong_dan_thu_muc"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_duong_dan_thu_muc(doi_so_thu(a, 0)));
  };
  bang["thu_muc_hop_le"] = [](const Json& a, const NguCanhHam&) {
    return Json(thu_muc_hop_le(doc_van_ban(a, 0)));
  };
  bang["chuan_hoa_loai_file"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_loai_file(doi_so_thu(a, 0)));
  };
  bang["chuan_hoa_danh_sach_loai_file"] = [](const Json& a, const NguCanhHam&) {
    return Json(doc_loai(a, 0));
  };
  bang["file_khop_loai"] = [](const Json& a, const NguCanhHam&) {
    return Json(file_khop_loai(doc_van_ban(a, 0), doc_loai(a, 1)));
  };
  bang["dem_file_theo_loai"] = [](const Json& a, const NguCanhHam&) {
    Json kq = Json::object();
    for (const auto& [loai, so] : dem_file_theo_loai(doc_van_ban(a, 0))) kq[loai] = so;
    return kq;
  };
  bang["goi_y_loai_file"] = [](const Json& a, const NguCanhHam&) {
    return Json(goi_y_loai_file(doc_van_ban(a, 0), doi_so_thu(a, 1)));
  };
  bang["mo_ta_loai_file"] = [](const Json& a, const NguCanhHam&) {
    return Json(mo_ta_loai_file(doc_loai(a, 0)));
  };
  bang["lay_loai_file_voi_so_luong"] = [](const Json& a, const NguCanhHam&) {
    return lay_loai_file_voi_so_luong(doc_van_ban(a, 0));
  };
  bang["tim_loai_file"] = [](const Json& a, const NguCanhHam&) {
    return json_loai_file(tim_loai_file(doi_so_thu(a, 0)));
  };
}

void dang_ky_liet_ke_quet_doi_ten(BangHamLogic& bang) {
  bang["liet_ke_file_thu_muc"] = [](const Json& a, const NguCanhHam&) {
    return Json(liet_ke_file_thu_muc(doc_van_ban(a, 0), doc_loai(a, 1)));
  };
  bang["danh_sach_ten_file_thu_muc"] = [](const Json& a, const NguCanhHam&) {
    return Json(danh_sach_ten_file_thu_muc(doc_van_ban(a, 0), doc_loai(a, 1)));
  };
  // [thu_muc, quy_tac, hau_to_mau="", stt_bat_dau=1, file_mau=null, loai_file=null, doi_duoi=null,
  // phan_cach="_"]
  bang["quet_thu_muc"] = [](const Json& a, const NguCanhHam& ngu_canh) {
    CaiDatQuet cd;
    cd.quy_tac = doc_danh_sach_ban_ghi(a, 1, true);
    cd.hau_to_mau = doc_van_ban(a, 2, "");
    cd.stt_bat_dau = doc_so(a, 3, 1);
    const auto mau = doc_danh_sach_van_ban(a, 4, true);
    cd.file_mau_goi_y = {mau.begin(), mau.end()};
    cd.loai_file = doc_loai(a, 5);
    cd.doi_duoi = doc_doi_duoi(a, 6);
    cd.phan_cach = doc_van_ban(a, 7, "_");
    // The shell stands above the host seam: without @today the template writes the clock's date.
    cd.ngay = ngu_canh.hom_nay.value_or(hom_nay());
    return Json(quet_thu_muc(doc_van_ban(a, 0), cd));
  };
  // [thu_muc, rows] -> [count, lines]
  bang["thuc_hien_doi_ten"] = [](const Json& a, const NguCanhHam&) {
    const auto kq = thuc_hien_doi_ten(doc_van_ban(a, 0), doc_hang(a, 1));
    return Json::array({kq.thanh_cong, kq.loi});
  };
  // [thu_muc, rows] -> [count, lines]: what thuc_hien_doi_ten would answer, each line as it would read it.
  bang["du_doan_doi_ten"] = [](const Json& a, const NguCanhHam&) {
    const auto kq = du_doan_doi_ten(doc_van_ban(a, 0), doc_hang(a, 1));
    Json dong = Json::array();
    for (const auto& h : kq.se_loi) dong.push_back(h.cu + ": " + h.ly_do);
    return Json::array({kq.se_doi, std::move(dong)});
  };
}

}  // namespace

void dang_ky_ham_thu_muc(BangHamLogic& bang) {
  dang_ky_duong_dan_va_loai(bang);
  dang_ky_liet_ke_quet_doi_ten(bang);
}

}  // namespace dalvorine
