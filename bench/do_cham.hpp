// Patterns that are slow on some names (nested repeats such as "^(\w+\s?)+$" or "^(a+)+$"): the scan of a
// large folder in which some names are slow for such a pattern, measured through the bridge as the page
// calls it, and what one slow name costs the matcher under the work bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/van_ban.hpp"

namespace dalvorine::bench {

// `so` distinct names on which nested repeats are slow: 30 letters "a", "!" and a number.
std::vector<std::string> ten_cham(std::size_t so);

// `so_lan` runs over `thu_muc`: per pattern (none, then each slow pattern put first in front of the
// derived rules, "thay" → "DOC"), the time of cap_nhat_quy_tac (the rescan and its answer) and of the
// thong_ke_quy_tac that the page asks for next; and the time one slow name takes the matcher.
Json do_cham(const std::string& thu_muc, int so_lan);

}  // namespace dalvorine::bench
