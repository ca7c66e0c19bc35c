// The Windows side of the tests' platform helpers (included by nen_tang_test.hpp). Names cross between
// the program's WTF-8 and UTF-16 here as they do in the program's seam, lone surrogates included, so that
// tests can make and read names that only Windows allows.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dalvorine::test {

inline constexpr bool LA_WINDOWS = true;
inline constexpr char PHAN_CACH = '\\';

inline constexpr int LOI_KHONG_CO = ERROR_FILE_NOT_FOUND;
inline constexpr int LOI_DA_CO = ERROR_ALREADY_EXISTS;

// WTF-8 -> UTF-16: a surrogate encoded alone in three bytes becomes that surrogate. Tests pass valid input.
inline std::wstring sang_utf16(std::string_view s) {
  std::wstring kq;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t dai = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = dai == 1 ? b : dai == 2 ? (b & 0x1F) : dai == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < dai && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
    if (c >= 0x10000) {
      kq.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
      kq.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      kq.push_back(static_cast<wchar_t>(c));
    }
    i += dai;
  }
  return kq;
}

// UTF-16 -> WTF-8: a lone surrogate is written as its own three bytes.
inline std::string sang_utf8(std::wstring_view s) {
  std::string kq;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[++i]) - 0xDC00);
    if (c < 0x80) {
      kq.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      kq += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      kq += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      kq += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
             static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return kq;
}

// A system error as the program's lines show it: "[WinError 2] " and the system's own text for it,
// without the period and line break that end it.
inline std::string loi_he_thong(int ma) {
  wchar_t* bo_dem = nullptr;
  const DWORD dai = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(ma), 0, reinterpret_cast<wchar_t*>(&bo_dem), 0, nullptr);
  std::string mo_ta = dai ? sang_utf8(std::wstring_view(bo_dem, dai)) : "";
  if (bo_dem) LocalFree(bo_dem);
  while (!mo_ta.empty() && std::string_view(" \r\n.").find(mo_ta.back()) != std::string_view::npos)
    mo_ta.pop_back();
  return "[WinError " + std::to_string(ma) + "] " + mo_ta;
}

// A piece of a name that Windows allows but that is not valid Unicode (a lone surrogate, U+D800 in WTF-8),
// and how the page shows it (one U+FFFD for each of its three bytes).
inline const std::string KY_TU_LA = "\xED\xA0\x80";
inline const std::string KY_TU_LA_HIEN = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";

inline std::filesystem::path duong_dan_he_thong(const std::string& duong_dan) {
  return std::filesystem::path(sang_utf16(duong_dan));
}
inline std::string ten_tu_he_thong(const std::filesystem::path& p) {
  return sang_utf8(p.native());
}

// The root of a drive, and home folders as "~" and "~user" name them: the user's profile; no other user's
// home is looked up.
inline const std::string GOC = "C:\\";
inline std::optional<std::string> thu_muc_nha_cua_toi() {
  const wchar_t* nha = _wgetenv(L"USERPROFILE");
  if (!nha || !*nha) return std::nullopt;
  return sang_utf8(nha);
}
inline std::optional<std::string> thu_muc_nha_cua(const std::string&) {
  return std::nullopt;
}

// Nobody is root and there are no POSIX modes or owners: tests that need them skip before using these.
inline bool la_root() {
  return false;
}
// Windows has no named pipes in folders.
inline bool tao_fifo(const std::string&) {
  return false;
}
inline bool dat_che_do(const std::string&, unsigned) {
  return false;
}
inline bool dat_chu(const std::string&, unsigned) {
  return false;
}

}  // namespace dalvorine::test
