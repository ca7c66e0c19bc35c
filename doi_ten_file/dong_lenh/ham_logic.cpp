// Assembles the "fn:" table and reads positional arguments for the handlers.
#include "doi_ten_file/dong_lenh/ham_logic.hpp"

namespace dalvorine {

// The table is a function-local static filled by a lambda that runs once, on the first call; every
// later call returns that same map. Each subsystem assigns through operator[], so if two
// subsystems registered the same name, the one registered later would replace the earlier one.
const BangHamLogic& bang_ham_logic() {
  static const BangHamLogic bang = [] {
    BangHamLogic b;
    dang_ky_ham_phan_tich(b);
    dang_ky_ham_ghep_ten(b);
    dang_ky_ham_thu_muc(b);
    return b;
  }();
  return bang;
}

// Out-of-range indexes and non-list arguments give a reference to one static null that lives for
// the whole program, so callers cannot tell a left-out argument from an explicit null. For
// example, with the arguments ["a"] and i = 1, the result is null.
const Json& doi_so_thu(const Json& doi_so, std::size_t i) {
  static const Json rong;
  if (!doi_so.is_array() || i >= doi_so.size()) return rong;
  return doi_so[i];
}

bool co_doi_so(const Json& doi_so, std::size_t i) {
  return doi_so.is_array() && i < doi_so.size();
}

// The error counts from 1 to match the positions a caller sees: a 5 at i = 0 gives "argument 1
// must be a text". Null or absent falls back to mac_dinh, and only when one was given.
std::string doc_van_ban(const Json& doi_so, std::size_t i, std::optional<std::string> mac_dinh) {
  const Json& v = doi_so_thu(doi_so, i);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null() && mac_dinh) return *mac_dinh;
  throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a text");
}

std::int64_t doc_so(const Json& doi_so, std::size_t i, std::optional<std::int64_t> mac_dinh) {
  const Json& v = doi_so_thu(doi_so, i);
  // A number is taken only when doc_so_nguyen gives a value for it; any other number falls through
  // and gets the same error as a non-number.
  if (v.is_number()) {
    if (auto so = doc_so_nguyen(v)) return *so;
  }
  if (v.is_null() && mac_dinh) return *mac_dinh;
  throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a number");
}

std::vector<std::string> doc_danh_sach_van_ban(const Json& doi_so, std::size_t i, bool cho_phep_vang) {
  const Json& v = doi_so_thu(doi_so, i);
  // With cho_phep_vang, null or absent means an empty list. A single element that is not a text
  // refuses the whole argument.
  if (v.is_null() && cho_phep_vang) return {};
  if (!v.is_array()) throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a list of texts");
  std::vector<std::string> kq;
  for (const auto& x : v) {
    if (!x.is_string()) throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a list of texts");
    kq.push_back(x.get<std::string>());
  }
  return kq;
}

std::vector<Json> doc_danh_sach_ban_ghi(const Json& doi_so, std::size_t i, bool cho_phep_vang) {
  const Json& v = doi_so_thu(doi_so, i);
  if (v.is_null() && cho_phep_vang) return {};
  if (!v.is_array()) throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a list of maps");
  std::vector<Json> kq;
  for (const auto& x : v) {
    if (!x.is_object()) throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a list of maps");
    // Each map is copied into the result, which keeps the order it had in the list.
    kq.push_back(x);
  }
  return kq;
}

std::optional<NgayThang> doc_ngay(const Json& doi_so, std::size_t i) {
  const Json& v = doi_so_thu(doi_so, i);
  // No default is needed here, because null or absent already means "no date". A text that
  // doc_ngay_iso refuses gets the same error as a non-text.
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) {
    if (auto ngay = doc_ngay_iso(v.get<std::string>())) return ngay;
  }
  throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a date YYYY-MM-DD");
}

}  // namespace dalvorine
