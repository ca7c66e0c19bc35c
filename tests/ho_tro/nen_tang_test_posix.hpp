// The POSIX side of the tests' platform helpers (included by nen_tang_test.hpp).
#pragma once

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace dalvorine::test {

inline constexpr bool LA_WINDOWS = false;
inline constexpr char PHAN_CACH = '/';

// Error numbers the tests expect.
inline constexpr int LOI_KHONG_CO = ENOENT;
inline constexpr int LOI_DA_CO = EEXIST;

// A system error as the program's lines show it: "[Errno 2] No such file or directory".
inline std::string loi_he_thong(int ma) {
  return "[Errno " + std::to_string(ma) + "] " + std::strerror(ma);
}

// A piece of a name that the system allows but that is not valid Unicode (a byte that is not UTF-8), and
// how the page shows it (one U+FFFD).
inline const std::string KY_TU_LA = "\xFF";
inline const std::string KY_TU_LA_HIEN = "\xEF\xBF\xBD";

// Names are bytes on both sides.
inline std::filesystem::path duong_dan_he_thong(const std::string& duong_dan) {
  return std::filesystem::path(duong_dan);
}
inline std::string ten_tu_he_thong(const std::filesystem::path& p) {
  return p.native();
}

// The root of the file system, and home folders as "~" and "~user" name them.
inline const std::string GOC = "/";
inline std::optional<std::string> thu_muc_nha_cua_toi() {
  const char* nha = std::getenv("HOME");
  if (!nha || !*nha) return std::nullopt;
  return nha;
}
inline std::optional<std::string> thu_muc_nha_cua(const std::string& nguoi_dung) {
  const passwd* p = getpwnam(nguoi_dung.c_str());
  if (!p) return std::nullopt;
  return p->pw_dir;
}

// A named pipe at the path (an entry that is neither a file nor a folder).
inline bool tao_fifo(const std::string& duong_dan) {
  return mkfifo(duong_dan.c_str(), 0600) == 0;
}

inline bool la_root() {
  return geteuid() == 0;
}
inline bool dat_che_do(const std::string& duong_dan, unsigned che_do) {
  return chmod(duong_dan.c_str(), static_cast<mode_t>(che_do)) == 0;
}
inline bool dat_chu(const std::string& duong_dan, unsigned nguoi_dung) {
  return chown(duong_dan.c_str(), nguoi_dung, nguoi_dung) == 0;
}

}  // namespace dalvorine::test
