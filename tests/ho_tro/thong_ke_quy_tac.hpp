// The record one rule's outcome of a scan is written as, built for expectations in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/van_ban.hpp"

namespace dalvorine::test {

inline Json ban_ghi(std::int64_t so_file, std::vector<std::string> vi_du, std::string canh_bao = "",
                    Json che_boi = nullptr) {
  return Json{{"so_file", so_file},
              {"vi_du", std::move(vi_du)},
              {"canh_bao", std::move(canh_bao)},
              {"che_boi", std::move(che_boi)}};
}

}  // namespace dalvorine::test
