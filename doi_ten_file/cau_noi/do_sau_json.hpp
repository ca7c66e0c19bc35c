// A bound on how deeply input JSON may nest. Parsing and destroying a value never recurse, but copying and
// writing one do, so a value nested many thousands deep would overflow the stack at the first copy; the
// bridge and the shell refuse such input before anything copies it. The depth is measured without
// recursion. Real page arguments nest 4 deep (list of rules, rule, field value).
#pragma once

#include <cstddef>

#include "logic/van_ban.hpp"

namespace dalvorine {

inline constexpr std::size_t DO_SAU_JSON_TOI_DA = 64;

// Whether `j` nests deeper than `toi_da` levels (a scalar is level 0, [] and {} are level 1).
bool long_qua_sau(const Json& j, std::size_t toi_da = DO_SAU_JSON_TOI_DA);

}  // namespace dalvorine
