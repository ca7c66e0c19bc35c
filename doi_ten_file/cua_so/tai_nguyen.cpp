// Resource look-ups. The executable's own location comes from the operating system, never from the
// working directory or argv[0], which both depend on how the program was started. The installed layout's
// folder is given relative to the executable's (DALVORINE_TAI_NGUYEN_CAI_DAT, from the build), so an
// installed tree still works when it is moved as a whole.
#include "doi_ten_file/cua_so/tai_nguyen.hpp"

#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace dalvorine {

namespace {

fs::path duong_dan_chuong_trinh() {
#ifdef _WIN32
  std::vector<wchar_t> bo_dem(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, bo_dem.data(), static_cast<DWORD>(bo_dem.size()));
    if (n == 0) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    if (n < bo_dem.size()) return fs::path(std::wstring(bo_dem.data(), n));
    bo_dem.resize(bo_dem.size() * 2);
  }
#else
  return fs::read_symlink("/proc/self/exe");
#endif
}

}  // namespace

fs::path thu_muc_goc() {
  return thu_muc_goc(duong_dan_chuong_trinh().parent_path());
}

fs::path thu_muc_goc(const fs::path& thu_muc_chuong_trinh) {
  if (la_file_thuong(duong_dan_web(thu_muc_chuong_trinh))) return thu_muc_chuong_trinh;
  const fs::path cai_dat = (thu_muc_chuong_trinh / fs::path(DALVORINE_TAI_NGUYEN_CAI_DAT)).lexically_normal();
  if (la_file_thuong(duong_dan_web(cai_dat))) return cai_dat;
  // Neither: the missing page is reported where a copy beside the executable would have it.
  return thu_muc_chuong_trinh;
}

fs::path duong_dan_web() {
  return duong_dan_web(thu_muc_goc());
}

fs::path duong_dan_web(const fs::path& goc) {
  return goc / "web" / "index.html";
}

std::optional<fs::path> duong_dan_icon() {
  return duong_dan_icon(thu_muc_goc());
}

std::optional<fs::path> duong_dan_icon(const fs::path& goc) {
  for (const char* ten : {"icon.ico", "icon.png"}) {
    fs::path duong_dan = goc / "icon" / ten;
    if (la_file_thuong(duong_dan)) return duong_dan;
  }
  return std::nullopt;
}

bool la_file_thuong(const fs::path& duong_dan) {
  std::error_code loi;
  return fs::is_regular_file(duong_dan, loi);
}

std::string van_ban_duong_dan(const fs::path& duong_dan) {
  const std::u8string u8 = duong_dan.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace dalvorine
