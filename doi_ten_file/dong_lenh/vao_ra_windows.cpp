// Windows opens the standard streams in text mode, where a 0x1A byte ends the input and "\n" is written as
// "\r\n"; the shell's requests and answers are bytes.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// shellapi.h needs the declarations of windows.h first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "doi_ten_file/dong_lenh/vao_ra.hpp"

namespace dalvorine {

void dat_vao_ra_nhi_phan() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> doi_so_dong_lenh(int /*argc*/, char** /*argv*/) {
  std::vector<std::string> kq;
  int so = 0;
  wchar_t** ds = CommandLineToArgvW(GetCommandLineW(), &so);
  if (!ds) return kq;
  for (int i = 1; i < so; ++i) {
    const int dai = WideCharToMultiByte(CP_UTF8, 0, ds[i], -1, nullptr, 0, nullptr, nullptr);
    std::string mot(dai > 0 ? static_cast<std::size_t>(dai) : 1, '\0');
    if (dai > 0) WideCharToMultiByte(CP_UTF8, 0, ds[i], -1, mot.data(), dai, nullptr, nullptr);
    mot.resize(mot.size() - 1);  // the final NUL
    kq.push_back(std::move(mot));
  }
  LocalFree(ds);
  return kq;
}

}  // namespace dalvorine

#endif  // _WIN32
