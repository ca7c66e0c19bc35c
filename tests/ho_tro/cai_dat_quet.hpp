// The scan's settings for tests: these rules and types, the other settings at their defaults (set more on
// the record), and a fixed date, since the core reads no clock.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/thu_muc.hpp"

namespace dalvorine::test {

inline CaiDatQuet cai_dat_quet(std::vector<Rule> quy_tac, std::vector<std::string> loai_file) {
  CaiDatQuet cd;
  cd.quy_tac = std::move(quy_tac);
  cd.loai_file = std::move(loai_file);
  cd.ngay = {2026, 3, 5};
  return cd;
}

}  // namespace dalvorine::test
