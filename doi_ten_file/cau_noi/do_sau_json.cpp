// The nesting test of do_sau_json.hpp: an explicit stack instead of recursion, stopping at the first
// value past the bound, so that the test itself is safe on any input.
#include "doi_ten_file/cau_noi/do_sau_json.hpp"

#include <utility>
#include <vector>

namespace dalvorine {

bool long_qua_sau(const Json& j, std::size_t toi_da) {
  std::vector<std::pair<const Json*, std::size_t>> cho;
  cho.emplace_back(&j, 0);
  while (!cho.empty()) {
    const auto [v, muc] = cho.back();
    cho.pop_back();
    if (!v->is_structured()) continue;
    if (muc + 1 > toi_da) return true;
    for (const auto& con : *v)
      if (con.is_structured()) cho.emplace_back(&con, muc + 1);
  }
  return false;
}

}  // namespace dalvorine
