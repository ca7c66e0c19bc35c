// The table of core functions that the JSON-lines shell exposes as "fn:<name>" for tests and tools.
// Each subsystem registers its own functions (ham_phan_tich.cpp, ham_ghep_ten.cpp, ham_thu_muc.cpp).
// Arguments are positional in a JSON list; trailing defaults may be left out. Records go out with their
// keys in the documented order; a function that answers several things answers a list of them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logic/ghep_ten.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// Arguments that do not fit the function: the shell answers {"error": ...}.
class LoiDoiSo : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct NguCanhHam {
  std::optional<NgayThang> hom_nay;  // set by the shell's @today control; none = the clock
};

using HamLogic = std::function<Json(const Json& doi_so, const NguCanhHam& ngu_canh)>;
using BangHamLogic = std::map<std::string, HamLogic, std::less<>>;

void dang_ky_ham_phan_tich(BangHamLogic& bang);
void dang_ky_ham_ghep_ten(BangHamLogic& bang);
void dang_ky_ham_thu_muc(BangHamLogic& bang);

// All of them, keyed by the bare function name (without "fn:").
const BangHamLogic& bang_ham_logic();

// --- reading positional arguments; each throws LoiDoiSo when the value does not fit ---

// The i-th argument, or null when it was left out.
const Json& doi_so_thu(const Json& doi_so, std::size_t i);
bool co_doi_so(const Json& doi_so, std::size_t i);
// A text argument (null/absent allowed only when a default is given).
std::string doc_van_ban(const Json& doi_so, std::size_t i,
                        std::optional<std::string> mac_dinh = std::nullopt);
std::int64_t doc_so(const Json& doi_so, std::size_t i, std::optional<std::int64_t> mac_dinh = std::nullopt);
std::vector<std::string> doc_danh_sach_van_ban(const Json& doi_so, std::size_t i, bool cho_phep_vang = false);
// A list of maps (rules): each element must be a map.
std::vector<Json> doc_danh_sach_ban_ghi(const Json& doi_so, std::size_t i, bool cho_phep_vang = false);
// A date "YYYY-MM-DD", or none when absent/null.
std::optional<NgayThang> doc_ngay(const Json& doi_so, std::size_t i);

}  // namespace dalvorine
