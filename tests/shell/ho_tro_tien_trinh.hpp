// Child processes for the tests that must not change the test process itself: running the JSON-lines
// shell in another working directory, and running a scenario as an unprivileged user (root reads every
// folder whatever its mode, so an unreadable folder can only be shown to someone else).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dalvorine::test {

inline constexpr unsigned NGUOI_DUNG_THUONG = 65534;  // nobody

// Output of a child, and why it could not run when it could not.
struct KetQuaCon {
  std::string dau_ra;
  std::string ly_do_bo_qua;  // non-empty: the child could not do what the test needs
  int ma_thoat = -1;
};

// Runs `chuong_trinh` with `dau_vao` on its standard input, in the working directory `thu_muc`; its
// standard output is read until it ends. A relative `chuong_trinh` is found from the test program's folder.
// `doi_so`: the command-line arguments (UTF-8).
inline KetQuaCon chay_chuong_trinh(const std::string& chuong_trinh, const std::string& thu_muc,
                                   const std::string& dau_vao, const std::vector<std::string>& doi_so = {});

// Runs `kich_ban` in a child as an unprivileged user (when the tests run as root) and returns what it
// returned; where that cannot be done, `ly_do_bo_qua` says why.
inline KetQuaCon chay_khong_quyen_root(const std::function<std::string()>& kich_ban);

}  // namespace dalvorine::test

#ifdef _WIN32
#include "tests/shell/ho_tro_tien_trinh_windows.hpp"
#else
#include "tests/shell/ho_tro_tien_trinh_posix.hpp"
#endif
