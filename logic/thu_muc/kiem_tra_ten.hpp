// The checks a file name must pass on each platform, as data: one ordered list per platform, each entry a
// test and the Vietnamese reason shown when the name fails it. Both lists are defined everywhere (so that
// each can be tested anywhere); the file-system seam chooses the one of the volume that holds the folder
// (a USB stick or a Windows share refuses on Linux what Windows refuses).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace dalvorine::nen_tang {

struct KiemTraTen {
  bool (*vi_pham)(std::string_view ten);  // true when the name fails the check
  std::string_view ly_do;
  // Whether a current name failing it is refused too: it would reach outside the folder or name
  // something other than a file. Names a system changes or reserves can still be renamed away from.
  bool ca_ten_hien_tai;
};

// Linux and the other POSIX systems forbid only an empty name, "." and "..", "/" and NUL.
extern const std::span<const KiemTraTen> KIEM_TRA_TEN_POSIX;
// Windows also forbids "\", control characters and < > : " | ? *, strips a trailing dot or space (the
// file would land under another name) and reserves device names (CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM0-COM9, LPT0-LPT9, also with an extension and with the superscript digits 1 2 3).
extern const std::span<const KiemTraTen> KIEM_TRA_TEN_WINDOWS;

// The reason of the first check of `danh_sach` that the name fails, or none. `ten_hien_tai` walks only
// the checks that also refuse a current name.
std::optional<std::string_view> ly_do_theo_danh_sach(std::span<const KiemTraTen> danh_sach,
                                                     std::string_view ten, bool ten_hien_tai = false);

// This platform's list (chosen by the file-system seam the build selects).
std::span<const KiemTraTen> kiem_tra_ten();

}  // namespace dalvorine::nen_tang
