// Timing one step of the benchmark: the wall time, and the CPU time the process spent on it (user and
// system). On a shared machine the wall time also holds the waits for a CPU that other work took; the
// CPU time does not, so the ratios of CPU times stay readable when the machine is busy.
#pragma once

#include <time.h>

#include <chrono>

#include "logic/van_ban.hpp"

namespace dalvorine::bench {

struct ThoiGian {
  double ms = 0;
  double cpu_ms = 0;
};

inline double cpu_ms_bay_gio() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename F>
ThoiGian do_thoi_gian(F&& lam) {
  const double cpu_dau = cpu_ms_bay_gio();
  const auto dau = std::chrono::steady_clock::now();
  lam();
  const auto cuoi = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(cuoi - dau).count(), cpu_ms_bay_gio() - cpu_dau};
}

// Appends a step's times to `ban_ghi`: its lists "ms" and "cpu_ms".
inline void them_thoi_gian(Json& ban_ghi, const ThoiGian& t) {
  ban_ghi["ms"].push_back(t.ms);
  ban_ghi["cpu_ms"].push_back(t.cpu_ms);
}

}  // namespace dalvorine::bench
