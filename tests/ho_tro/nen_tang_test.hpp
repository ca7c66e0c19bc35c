// What differs between the platforms the tests run on, in one place: how a path of the program's UTF-8
// (WTF-8 on Windows) becomes a path of the system and back, the separator, how a system error reads in a
// message line, and the POSIX facilities a test may need (modes, owners), which Windows lacks. Tests that
// need what a platform cannot do skip with one of the reasons below.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "tests/ho_tro/nen_tang_test_windows.hpp"
#else
#include "tests/ho_tro/nen_tang_test_posix.hpp"
#endif

namespace dalvorine::test {

// `ten` inside the folder `thu_muc`, joined as the program joins them in its message lines.
inline std::string noi_duong_dan(const std::string& thu_muc, const std::string& ten) {
  return thu_muc + PHAN_CACH + ten;
}

// Why a test does not run on Windows.
inline constexpr std::string_view KHONG_CO_QUYEN_POSIX =
    "Windows has no POSIX modes or users (and Wine enforces no access control)";
inline constexpr std::string_view KHONG_CO_LIEN_KET =
    "Wine: Unix symbolic links are invisible to Win32 and Win32 links cannot be made";
inline constexpr std::string_view KHONG_LUU_DUOC_TEN_LA =
    "Wine keeps names as UTF-8 on the Unix side and cannot store a lone surrogate (Windows can)";

}  // namespace dalvorine::test

// Skips the test on Windows with the given reason.
#define DALVORINE_CHI_POSIX(ly_do)                              \
  do {                                                          \
    if (::dalvorine::test::LA_WINDOWS) GTEST_SKIP() << (ly_do); \
  } while (false)
