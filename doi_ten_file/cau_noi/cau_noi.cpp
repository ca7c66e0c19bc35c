// The bridge table: each page operation by its own name, its arguments read from a JSON list before the
// Api is touched (so unreadable input leaves the state as it was), and every exception turned into an
// answer, which the one writer turns into text. Only the names in this table can be reached; internal
// operations are not in it.
#include "doi_ten_file/cau_noi/cau_noi.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/cau_noi/do_sau_json.hpp"
#include "doi_ten_file/cau_noi/tra_loi.hpp"

namespace dalvorine {

namespace {

// Input from the page that cannot be read at all; the text completes "Dữ liệu không hợp lệ: ".
class LoiDuLieu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using XuLy = std::function<TraLoi(Api&, const Json& doi_so)>;

const Json& doi_so_thu_i(const Json& doi_so, std::size_t i) {
  static const Json rong;
  return i < doi_so.size() ? doi_so[i] : rong;
}

// A file type: any single value (the normaliser reads its text form); a list or map is no type.
const Json& doc_loai(const Json& doi_so) {
  const Json& v = doi_so_thu_i(doi_so, 0);
  if (v.is_array() || v.is_object()) throw LoiDuLieu("loại file phải là một chuỗi.");
  return v;
}

std::string doc_ten_file(const Json& doi_so) {
  const Json& v = doi_so_thu_i(doi_so, 0);
  if (!v.is_string()) throw LoiDuLieu("tên file mẫu phải là một chuỗi.");
  return v.get<std::string>();
}

std::string doc_duong_dan_thu_muc(const Json& doi_so) {
  const Json& v = doi_so_thu_i(doi_so, 0);
  if (!v.is_string()) throw LoiDuLieu("đường dẫn thư mục phải là một chuỗi.");
  return v.get<std::string>();
}

std::vector<std::string> doc_duong_dan(const Json& doi_so) {
  const Json& v = doi_so_thu_i(doi_so, 0);
  if (!v.is_array()) throw LoiDuLieu("danh sách file mẫu phải là một danh sách chuỗi.");
  std::vector<std::string> kq;
  for (const auto& x : v) {
    if (!x.is_string()) throw LoiDuLieu("danh sách file mẫu phải là một danh sách chuỗi.");
    kq.push_back(x.get<std::string>());
  }
  return kq;
}

// A rule-set file: absent or null opens the dialog.
std::optional<std::string> doc_duong_dan_bo_quy_tac(const Json& doi_so) {
  const Json& v = doi_so_thu_i(doi_so, 0);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) throw LoiDuLieu("đường dẫn bộ quy tắc phải là một chuỗi hoặc null.");
  return v.get<std::string>();
}

// The rule list: absent or null reads as empty (the Api answers "Chưa có quy tắc."); each rule is a map.
std::vector<Rule> doc_quy_tac(const Json& doi_so) {
  const Json& v = doi_so_thu_i(doi_so, 0);
  if (v.is_null()) return {};
  if (!v.is_array()) throw LoiDuLieu("danh sách quy tắc phải là một danh sách.");
  std::vector<Rule> kq;
  for (const auto& x : v) {
    if (!x.is_object()) throw LoiDuLieu("mỗi quy tắc phải là một bản ghi.");
    kq.push_back(x);
  }
  return kq;
}

// A record that may be left out: null keeps the stored value, a map replaces it.
const Json& doc_ban_ghi_hoac_null(const Json& doi_so, std::size_t i, const char* ten_ban_ghi) {
  const Json& v = doi_so_thu_i(doi_so, i);
  if (!v.is_null() && !v.is_object())
    throw LoiDuLieu(std::string(ten_ban_ghi) + " phải là một bản ghi hoặc null.");
  return v;
}

const std::vector<std::pair<std::string, XuLy>>& bang_thao_tac() {
  static const std::vector<std::pair<std::string, XuLy>> bang{
      {"lay_trang_thai", [](Api& api, const Json&) { return api.lay_trang_thai(); }},
      {"lay_gioi_thieu", [](Api& api, const Json&) { return api.lay_gioi_thieu(); }},
      {"chon_thu_muc", [](Api& api, const Json&) { return api.chon_thu_muc(); }},
      {"mo_thu_muc", [](Api& api, const Json& d) { return api.mo_thu_muc(doc_duong_dan_thu_muc(d)); }},
      {"dat_loai_file", [](Api& api, const Json& d) { return api.dat_loai_file(doc_loai(d)); }},
      {"quet_tu_dong", [](Api& api, const Json&) { return api.quet_tu_dong(); }},
      {"chon_file_mau", [](Api& api, const Json&) { return api.chon_file_mau(); }},
      {"them_file_mau", [](Api& api, const Json& d) { return api.them_file_mau(doc_duong_dan(d)); }},
      {"xoa_file_mau", [](Api& api, const Json& d) { return api.xoa_file_mau(doc_ten_file(d)); }},
      {"xoa_tat_ca_file_mau", [](Api& api, const Json&) { return api.xoa_tat_ca_file_mau(); }},
      {"cap_nhat_quy_tac",
       [](Api& api, const Json& d) {
         std::vector<Rule> quy_tac = doc_quy_tac(d);
         const Json& cau_hinh = doc_ban_ghi_hoac_null(d, 1, "cấu hình ghép tên");
         const Json& doi_duoi = doc_ban_ghi_hoac_null(d, 2, "cấu hình đổi đuôi");
         return api.cap_nhat_quy_tac(std::move(quy_tac), cau_hinh, doi_duoi);
       }},
      {"cap_nhat_doi_duoi",
       [](Api& api, const Json& d) {
         return api.cap_nhat_doi_duoi(doc_ban_ghi_hoac_null(d, 0, "cấu hình đổi đuôi"));
       }},
      {"lay_tuy_chon_ten", [](Api& api, const Json&) { return api.lay_tuy_chon_ten(); }},
      {"cap_nhat_tuy_chon_ten",
       [](Api& api, const Json& d) {
         return api.cap_nhat_tuy_chon_ten(doc_ban_ghi_hoac_null(d, 0, "tùy chọn tên"));
       }},
      {"quet", [](Api& api, const Json&) { return api.quet(); }},
      {"doi_ten", [](Api& api, const Json&) { return api.doi_ten(); }},
      {"kiem_tra_doi_ten", [](Api& api, const Json&) { return api.kiem_tra_doi_ten(); }},
      {"hoan_tac", [](Api& api, const Json&) { return api.hoan_tac(); }},
      {"lay_nhat_ky_doi_ten", [](Api& api, const Json&) { return api.lay_nhat_ky_doi_ten(); }},
      {"lay_ky_tu_cam", [](Api& a, const Json&) { return a.lay_ky_tu_cam(); }},
      {"mo_website",
       [](Api& api, const Json&) {
         api.mo_website();
         return Json();
       }},
      // Beside the snapshot: what the rules decided, the folder's other types, the edits a fresh
      // derivation would replace.
      {"thong_ke_quy_tac", [](Api& api, const Json&) { return api.thong_ke_quy_tac(); }},
      {"dem_loai_trong_thu_muc", [](Api& api, const Json&) { return api.dem_loai_trong_thu_muc(); }},
      {"dem_quy_tac_da_sua", [](Api& api, const Json&) { return api.dem_quy_tac_da_sua(); }},
      // What-if look-ups for the editors: nothing is kept.
      {"xem_thu_tuy_chon_ten",
       [](Api& api, const Json& d) {
         return api.xem_thu_tuy_chon_ten(doc_ban_ghi_hoac_null(d, 0, "tùy chọn tên"));
       }},
      {"thu_quy_tac", [](Api& api, const Json& d) { return api.thu_quy_tac(doc_quy_tac(d)); }},
      {"cum_cua_ten",
       [](Api& api, const Json& d) {
         const Json& v = doi_so_thu_i(d, 0);
         if (!v.is_string()) throw LoiDuLieu("tên file phải là một chuỗi.");
         return api.cum_cua_ten(v.get_ref<const std::string&>());
       }},
      {"lay_dang_unicode", [](Api& api, const Json&) { return api.lay_dang_unicode(); }},
      // Rule sets saved and opened on purpose (a path, or none for the dialog), and the folder's structures.
      {"luu_bo_quy_tac",
       [](Api& api, const Json& d) { return api.luu_bo_quy_tac(doc_duong_dan_bo_quy_tac(d)); }},
      {"mo_bo_quy_tac",
       [](Api& api, const Json& d) { return TraLoi(api.mo_bo_quy_tac(doc_duong_dan_bo_quy_tac(d))); }},
      {"thong_ke_cau_truc", [](Api& api, const Json&) { return TraLoi(api.thong_ke_cau_truc()); }},
      {"hang_theo_cau_truc",
       [](Api& api, const Json& d) {
         const Json& v = doi_so_thu_i(d, 0);
         if (!v.is_string()) throw LoiDuLieu("dấu ấn cấu trúc phải là một chuỗi.");
         return TraLoi(api.hang_theo_cau_truc(v.get<std::string>()));
       }},
  };
  return bang;
}

ApiResponse that_bai(std::string thong_bao) {
  return ApiResponse::that_bai(std::move(thong_bao));
}

// The operation's answer, or the failure that stands for it; never throws.
TraLoi thuc_hien(Api& api, std::string_view ten, const Json& doi_so) {
  try {
    const auto& bang = bang_thao_tac();
    auto muc = std::find_if(bang.begin(), bang.end(), [&](const auto& m) { return m.first == ten; });
    if (muc == bang.end()) return that_bai("Không có thao tác: " + std::string(ten));
    if (!doi_so.is_null() && !doi_so.is_array()) throw LoiDuLieu("các đối số phải nằm trong một danh sách.");
    // Before any copy: copying a value nested thousands deep would overflow the stack.
    if (long_qua_sau(doi_so)) throw LoiDuLieu("các đối số lồng nhau quá sâu.");
    return muc->second(api, doi_so.is_null() ? Json::array() : doi_so);
  } catch (const LoiDuLieu& e) {
    return that_bai(std::string("Dữ liệu không hợp lệ: ") + e.what());
  } catch (const std::exception& e) {
    return that_bai(std::string("Lỗi không mong đợi: ") + e.what());
  } catch (...) {
    return that_bai("Lỗi không mong đợi: lỗi không rõ nguyên nhân.");
  }
}

}  // namespace

CauNoi::CauNoi(Api& api) : api_(api) {}

const std::vector<std::string>& CauNoi::ten_thao_tac() {
  static const std::vector<std::string> ten = [] {
    std::vector<std::string> kq;
    for (const auto& [t, xu_ly] : bang_thao_tac()) kq.push_back(t);
    return kq;
  }();
  return ten;
}

void CauNoi::goi(std::string_view ten, const Json& doi_so, std::string& ra,
                 std::optional<ChupTrongTraLoi>* chup) {
  const std::size_t dau = ra.size();
  try {
    ghi_tra_loi(ra, thuc_hien(api_, ten, doi_so), chup);
  } catch (const std::exception& e) {  // out of memory while writing a very large answer
    ra.resize(dau);
    ghi_tra_loi(ra, that_bai(std::string("Lỗi không mong đợi: ") + e.what()), chup);
  }
}

std::string CauNoi::goi_van_ban(std::string_view ten, std::string_view doi_so_json,
                                std::optional<ChupTrongTraLoi>* chup) {
  std::string ra;
  Json doi_so = nullptr;
  if (doi_so_json.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    doi_so = Json::parse(doi_so_json, nullptr, false);
    if (doi_so.is_discarded()) {
      ghi_tra_loi(ra, that_bai("Dữ liệu không hợp lệ: các đối số không phải JSON."), chup);
      return ra;
    }
  }
  goi(ten, doi_so, ra, chup);
  return ra;
}

}  // namespace dalvorine
