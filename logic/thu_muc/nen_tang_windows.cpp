// The file-system seam on Windows. Names cross between UTF-16 and the program's UTF-8 losslessly (a lone
// surrogate is kept in WTF-8 form, so every enumerated name can be renamed by what was read); every Win32
// call takes a path made absolute by the system's own rules and then put in the long form ("\\?\C:\...",
// "\\?\UNC\server\share\..."), so that neither MAX_PATH nor the Win32 layer's changes to names (a trailing
// dot, a device name) stand between a name and its entry. The rename is MoveFileExW without
// MOVEFILE_REPLACE_EXISTING, which never replaces an existing entry.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/thu_muc/cu_phap_duong_dan.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine::nen_tang {

namespace {

// UTF-8 (WTF-8: surrogates encoded alone are accepted) -> UTF-16. An invalid byte becomes U+FFFD.
std::wstring sang_utf16(std::string_view s) {
  std::wstring kq;
  kq.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t dai = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = dai == 1 ? b : dai == 2 ? (b & 0x1F) : dai == 3 ? (b & 0x0F) : (b & 0x07);
    bool hop_le = dai != 0 && i + dai <= s.size();
    for (std::size_t k = 1; hop_le && k < dai; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      hop_le = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (!hop_le || c > 0x10FFFF) {
      kq.push_back(L'\xFFFD');
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      kq.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      kq.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    } else {
      kq.push_back(static_cast<wchar_t>(c));
    }
    i += dai;
  }
  return kq;
}

void them_utf8(std::string& kq, char32_t c) {
  if (c < 0x80) {
    kq.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    kq.push_back(static_cast<char>(0xC0 | (c >> 6)));
    kq.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    kq.push_back(static_cast<char>(0xE0 | (c >> 12)));
    kq.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    kq.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    kq.push_back(static_cast<char>(0xF0 | (c >> 18)));
    kq.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    kq.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    kq.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-16 -> UTF-8, a lone surrogate written as its own three bytes (WTF-8).
std::string sang_utf8(std::wstring_view s) {
  std::string kq;
  kq.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
      ++i;
    }
    them_utf8(kq, c);
  }
  return kq;
}

LoiHeThong loi_tu_ma(DWORD ma) {
  wchar_t* bo_dem = nullptr;
  const DWORD dai = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      ma, 0, reinterpret_cast<wchar_t*>(&bo_dem), 0, nullptr);
  std::string mo_ta = dai ? sang_utf8(std::wstring_view(bo_dem, dai)) : "Windows error " + std::to_string(ma);
  if (bo_dem) LocalFree(bo_dem);
  // FormatMessage ends its sentence with a period and a line break; the message line goes on after it.
  while (!mo_ta.empty() &&
         (mo_ta.back() == '\r' || mo_ta.back() == '\n' || mo_ta.back() == ' ' || mo_ta.back() == '.'))
    mo_ta.pop_back();
  return {static_cast<int>(ma), mo_ta, {}};
}

// ERROR_DIRECTORY_NOT_SUPPORTED, "An operation is not supported on a directory." (not in every SDK).
constexpr DWORD MA_LA_THU_MUC = 336;

bool co_nul(std::string_view s) {
  return s.find('\0') != std::string_view::npos;
}

// One separator between them: a long-form path takes a doubled one literally.
std::wstring noi(const std::wstring& thu_muc, std::wstring_view ten) {
  std::wstring kq = thu_muc;
  if (!kq.empty() && kq.back() != L'\\') kq.push_back(L'\\');
  return kq.append(ten);
}

std::wstring noi(const std::wstring& thu_muc, const std::string& ten) {
  return noi(thu_muc, sang_utf16(ten));
}

std::string gach_nguoc(std::string_view s) {
  std::string kq(s);
  for (char& c : kq)
    if (c == '/') c = '\\';
  return kq;
}

// The absolute form the Win32 layer itself would make of the path ("." and ".." by text, a drive's own
// folder for "C:x", the current drive for "\\x"); none when the system refuses it.
std::optional<std::wstring> day_du(const std::string& duong_dan) {
  const std::wstring w = sang_utf16(dang_thuong_windows(gach_nguoc(duong_dan)));
  std::wstring kq(MAX_PATH, L'\0');
  for (;;) {
    const DWORD dai = GetFullPathNameW(w.c_str(), static_cast<DWORD>(kq.size()), kq.data(), nullptr);
    if (dai == 0) return std::nullopt;
    if (dai < kq.size()) {
      kq.resize(dai);
      return kq;
    }
    kq.resize(dai);
  }
}

// The path as every Win32 call here takes it: absolute, then in the long form.
std::wstring dang_goi(const std::string& duong_dan) {
  const auto w = day_du(duong_dan);
  if (!w) return sang_utf16(gach_nguoc(duong_dan));
  return sang_utf16(dang_dai_windows(sang_utf8(*w)));
}

// The attributes of what the path finally names, links and junctions followed.
bool thuoc_tinh_cuoi(const std::wstring& duong_dan, DWORD& thuoc_tinh, DWORD& ma_loi) {
  thuoc_tinh = GetFileAttributesW(duong_dan.c_str());
  if (thuoc_tinh == INVALID_FILE_ATTRIBUTES) {
    ma_loi = GetLastError();
    return false;
  }
  if (!(thuoc_tinh & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  HANDLE h = CreateFileW(duong_dan.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ma_loi = GetLastError();
    return false;
  }
  BY_HANDLE_FILE_INFORMATION thong_tin;
  const bool duoc = GetFileInformationByHandle(h, &thong_tin) != 0;
  ma_loi = duoc ? 0 : GetLastError();
  CloseHandle(h);
  if (duoc) thuoc_tinh = thong_tin.dwFileAttributes;
  return duoc;
}

bool la_vang_mat(DWORD ma) {
  return ma == ERROR_FILE_NOT_FOUND || ma == ERROR_PATH_NOT_FOUND || ma == ERROR_CANT_RESOLVE_FILENAME ||
         ma == ERROR_CANT_ACCESS_FILE;
}

bool la_file_thuong(DWORD thuoc_tinh) {
  return !(thuoc_tinh & FILE_ATTRIBUTE_DIRECTORY) && !(thuoc_tinh & FILE_ATTRIBUTE_DEVICE);
}

// The one enumeration of a folder: every entry but "." and "..", in the order the file system gives, to
// `moi_muc`, which answers false to stop after it has put its error in `loi`. An empty drive root has no
// entry at all. The search handle is closed on every way out, an exception from `moi_muc` included.
bool doc_thu_muc(const std::wstring& thu_muc, LoiHeThong& loi,
                 const std::function<bool(const WIN32_FIND_DATAW&)>& moi_muc) {
  WIN32_FIND_DATAW du_lieu;
  HANDLE h = FindFirstFileExW(noi(thu_muc, std::wstring_view(L"*")).c_str(), FindExInfoBasic, &du_lieu,
                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD ma = GetLastError();
    if (ma == ERROR_FILE_NOT_FOUND) return true;
    loi = loi_tu_ma(ma);
    return false;
  }
  const std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)> dong(h, FindClose);
  do {
    const std::wstring_view ten = du_lieu.cFileName;
    if (ten == L"." || ten == L"..") continue;
    if (!moi_muc(du_lieu)) return false;
  } while (FindNextFileW(h, &du_lieu));
  const DWORD ma = GetLastError();
  if (ma != ERROR_NO_MORE_FILES) {
    loi = loi_tu_ma(ma);
    return false;
  }
  return true;
}

class ThuMucMoWindows final : public ThuMucDoiTen {
 public:
  explicit ThuMucMoWindows(std::wstring thu_muc) : thu_muc_(std::move(thu_muc)) {}

  CoMuc co_muc(const std::string& ten, LoiHeThong& loi) override {
    if (co_nul(ten)) {
      loi = loi_tu_ma(ERROR_INVALID_NAME);
      return CoMuc::loi;
    }
    if (auto qua_dai = loi_ten_qua_dai(ten)) {
      loi = std::move(*qua_dai);
      return CoMuc::loi;
    }
    if (GetFileAttributesW(noi(thu_muc_, ten).c_str()) != INVALID_FILE_ATTRIBUTES) return CoMuc::co;
    const DWORD ma = GetLastError();
    if (ma == ERROR_FILE_NOT_FOUND) return CoMuc::khong;
    loi = loi_tu_ma(ma);
    return CoMuc::loi;
  }

  bool doi_ten(const std::string& cu, const std::string& moi, LoiHeThong& loi) override {
    if (co_nul(cu) || co_nul(moi)) {
      loi = loi_tu_ma(ERROR_INVALID_NAME);
      return false;
    }
    const std::wstring nguon = noi(thu_muc_, cu);
    // Only files are renamed: a folder that has taken a listed file's name since the scan stays put.
    const DWORD thuoc_tinh = GetFileAttributesW(nguon.c_str());
    if (thuoc_tinh == INVALID_FILE_ATTRIBUTES) {
      loi = loi_tu_ma(GetLastError());
      return false;
    }
    if (thuoc_tinh & FILE_ATTRIBUTE_DIRECTORY) {
      loi = loi_tu_ma(MA_LA_THU_MUC);
      return false;
    }
    if (MoveFileExW(nguon.c_str(), noi(thu_muc_, moi).c_str(), 0)) return true;
    loi = loi_tu_ma(GetLastError());
    return false;
  }

  bool la_chinh_no(const std::string& cu, const std::string& moi) override {
    BY_HANDLE_FILE_INFORMATION a, b;
    return !co_nul(cu) && !co_nul(moi) && doc_dinh_danh(cu, a) && doc_dinh_danh(moi, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
  }

  std::optional<DinhDanhFile> dinh_danh(const std::string& ten) override {
    BY_HANDLE_FILE_INFORMATION a;
    if (co_nul(ten) || !doc_dinh_danh(ten, a)) return std::nullopt;
    return DinhDanhFile{
        a.dwVolumeSerialNumber, (static_cast<std::uint64_t>(a.nFileIndexHigh) << 32) | a.nFileIndexLow,
        (static_cast<std::uint64_t>(a.ftCreationTime.dwHighDateTime) << 32) | a.ftCreationTime.dwLowDateTime};
  }

  // NTFS renames a file to another spelling of its own name in one step. A file system that takes that
  // rename for done without changing the spelling (Wine over a Unix folder does) gets the file moved to a
  // temporary name and then to the new one, each step refusing to replace.
  KetQuaDoiChinhNo doi_ten_chinh_no(const std::string& cu, const std::string& moi, LoiHeThong& loi) override {
    if (co_nul(cu) || co_nul(moi)) {
      loi = loi_tu_ma(ERROR_INVALID_NAME);
      return KetQuaDoiChinhNo::loi;
    }
    // Only files are renamed, also from one spelling of a name to another.
    const DWORD thuoc_tinh = GetFileAttributesW(noi(thu_muc_, cu).c_str());
    if (thuoc_tinh == INVALID_FILE_ATTRIBUTES) return that_bai(GetLastError(), loi);
    if (thuoc_tinh & FILE_ATTRIBUTE_DIRECTORY) return that_bai(MA_LA_THU_MUC, loi);
    if (!MoveFileExW(noi(thu_muc_, cu).c_str(), noi(thu_muc_, moi).c_str(), 0))
      return that_bai(GetLastError(), loi);
    if (ten_tren_dia(moi) == moi) return KetQuaDoiChinhNo::xong;
    std::string tam;
    for (int lan = 0;; ++lan) {
      tam = ".dalvorine-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(so_tam_++);
      if (MoveFileExW(noi(thu_muc_, cu).c_str(), noi(thu_muc_, tam).c_str(), 0)) break;
      const DWORD ma = GetLastError();
      if ((ma != ERROR_ALREADY_EXISTS && ma != ERROR_FILE_EXISTS) || lan == 99) return that_bai(ma, loi);
    }
    if (MoveFileExW(noi(thu_muc_, tam).c_str(), noi(thu_muc_, moi).c_str(), 0)) return KetQuaDoiChinhNo::xong;
    const KetQuaDoiChinhNo kq = that_bai(GetLastError(), loi);
    if (!MoveFileExW(noi(thu_muc_, tam).c_str(), noi(thu_muc_, cu).c_str(), 0)) {
      if (kq == KetQuaDoiChinhNo::da_ton_tai) loi = loi_tu_ma(ERROR_ALREADY_EXISTS);
      loi.ten_con_lai = tam;
      return KetQuaDoiChinhNo::loi;
    }
    return kq;
  }

  // The volume's own limit on one name, in UTF-16 units (255 on NTFS and exFAT), asked once per folder;
  // the pass's look-up of the new name meets it first, so the plan and the pass refuse alike.
  std::optional<LoiHeThong> loi_ten_qua_dai(const std::string& ten) override {
    if (dai_toi_da_ == 0) {
      DWORD dai = 0;
      HANDLE h = CreateFileW(thu_muc_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        if (!GetVolumeInformationByHandleW(h, nullptr, 0, nullptr, &dai, nullptr, nullptr, 0)) dai = 0;
        CloseHandle(h);
      }
      dai_toi_da_ = dai > 0 ? dai : 255;
    }
    if (sang_utf16(ten).size() <= dai_toi_da_) return std::nullopt;
    return loi_tu_ma(ERROR_FILENAME_EXCED_RANGE);
  }

  // FindFirstFileExW gives no file number: each entry counts as its own file (a hard link to another
  // listed name, rare on Windows, is then seen as a different file).
  bool liet_ke(LoiHeThong& loi, const std::function<void(const MucThuMuc&)>& moi_muc) override {
    std::uint64_t so = 0;
    return doc_thu_muc(thu_muc_, loi, [&](const WIN32_FIND_DATAW& du_lieu) {
      const std::string utf8 = sang_utf8(du_lieu.cFileName);
      moi_muc({utf8, (du_lieu.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, DinhDanhFile{0, ++so, 0}});
      return true;
    });
  }

 private:
  static KetQuaDoiChinhNo that_bai(DWORD ma, LoiHeThong& loi) {
    if (ma == ERROR_ALREADY_EXISTS || ma == ERROR_FILE_EXISTS) return KetQuaDoiChinhNo::da_ton_tai;
    loi = loi_tu_ma(ma);
    return KetQuaDoiChinhNo::loi;
  }

  // The entry's name as the file system spells it; empty when it cannot be found.
  std::string ten_tren_dia(const std::string& ten) const {
    WIN32_FIND_DATAW du_lieu;
    HANDLE h = FindFirstFileExW(noi(thu_muc_, ten).c_str(), FindExInfoBasic, &du_lieu, FindExSearchNameMatch,
                                nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    FindClose(h);
    return sang_utf8(du_lieu.cFileName);
  }

  // The volume and file number of the entry itself (a link or junction not followed).
  bool doc_dinh_danh(const std::string& ten, BY_HANDLE_FILE_INFORMATION& thong_tin) const {
    HANDLE h = CreateFileW(noi(thu_muc_, ten).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool duoc = GetFileInformationByHandle(h, &thong_tin) != 0;
    CloseHandle(h);
    return duoc;
  }

  std::wstring thu_muc_;
  unsigned so_tam_ = 0;
  std::size_t dai_toi_da_ = 0;
};

// What GetFinalPathNameByHandleW makes of an existing path: its real spelling with links and junctions
// followed, in the ordinary form; none when it cannot be opened.
std::optional<std::string> duong_dan_that(const std::string& duong_dan) {
  HANDLE h =
      CreateFileW(dang_goi(duong_dan).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring kq(MAX_PATH, L'\0');
  DWORD dai = 0;
  for (;;) {
    dai = GetFinalPathNameByHandleW(h, kq.data(), static_cast<DWORD>(kq.size()),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (dai == 0 || dai < kq.size()) break;
    kq.resize(dai);
  }
  CloseHandle(h);
  if (dai == 0) return std::nullopt;
  kq.resize(dai);
  return dang_thuong_windows(sang_utf8(kq));
}

}  // namespace

const std::string_view TEN_MA_LOI = "WinError";
const bool BO_QUA_HOA_THUONG_MAC_DINH = true;

LoiHeThong loi_khong_co_muc() {
  return loi_tu_ma(ERROR_FILE_NOT_FOUND);
}

LoiHeThong loi_la_thu_muc() {
  return loi_tu_ma(MA_LA_THU_MUC);
}

LoiHeThong loi_da_ton_tai() {
  return loi_tu_ma(ERROR_ALREADY_EXISTS);
}

bool la_phan_cach(char c) {
  return c == '/' || c == '\\';
}

std::string duong_dan_hien_thi(std::string_view thu_muc, std::string_view ten) {
  std::string kq = gach_nguoc(thu_muc);
  if (ten.empty()) return kq;
  if (!kq.empty() && kq.back() != '\\') kq += '\\';
  return kq.append(ten);
}

std::span<const KiemTraTen> kiem_tra_ten() {
  return KIEM_TRA_TEN_WINDOWS;
}

std::optional<std::string> thu_muc_lam_viec() {
  const DWORD can = GetCurrentDirectoryW(0, nullptr);
  if (can == 0) return std::nullopt;
  std::wstring kq(can, L'\0');
  const DWORD dai = GetCurrentDirectoryW(can, kq.data());
  if (dai == 0 || dai >= can) return std::nullopt;
  kq.resize(dai);
  return dang_thuong_windows(sang_utf8(kq));
}

std::optional<std::string> duong_dan_chinh_tac(const std::string& duong_dan) {
  if (co_nul(duong_dan)) return std::nullopt;
  // The Win32 layer settles "." and ".." by text before any link is looked at, so the absolute form is
  // already what Windows itself would open; what is left is to follow links in the part that exists.
  const auto w = day_du(duong_dan);
  if (!w) return std::nullopt;
  const std::string tuyet_doi = tu_vung_windows(sang_utf8(*w));
  const std::size_t dai_goc = do_dai_goc_windows(tuyet_doi);
  // [0, cat) is looked up, what follows it is kept as text: first the whole path, then up to each
  // separator from the right, last the root alone.
  for (std::size_t cat = tuyet_doi.size();;) {
    if (const auto that = duong_dan_that(tuyet_doi.substr(0, std::max(cat, dai_goc))))
      return tu_vung_windows(*that + "\\" + tuyet_doi.substr(std::min(cat, tuyet_doi.size())));
    if (cat <= dai_goc) return tuyet_doi;  // nothing of it can be reached (a share that does not answer)
    const auto vi_tri = tuyet_doi.rfind('\\', cat - 1);
    cat = vi_tri == std::string::npos || vi_tri < dai_goc ? dai_goc : vi_tri;
  }
}

std::string duong_dan_tu_vung(std::string_view duong_dan) {
  return tu_vung_windows(duong_dan);
}

std::optional<std::string> thu_muc_nha(std::string_view ten_nguoi_dung) {
  std::wstring nha;
  if (const wchar_t* ho_so = _wgetenv(L"USERPROFILE"); ho_so && *ho_so) {
    nha = ho_so;
  } else {
    const wchar_t* o_dia = _wgetenv(L"HOMEDRIVE");
    const wchar_t* duong = _wgetenv(L"HOMEPATH");
    if (!duong || !*duong) return std::nullopt;
    nha = std::wstring(o_dia ? o_dia : L"") + duong;
  }
  if (ten_nguoi_dung.empty()) return sang_utf8(nha);
  // Another user's home sits beside our own.
  const auto vi_tri = nha.find_last_of(L"\\/");
  if (vi_tri == std::wstring::npos) return std::nullopt;
  return sang_utf8(nha.substr(0, vi_tri + 1)) + std::string(ten_nguoi_dung);
}

bool la_thu_muc(const std::string& duong_dan) {
  DWORD thuoc_tinh = 0, ma = 0;
  return !co_nul(duong_dan) && thuoc_tinh_cuoi(dang_goi(duong_dan), thuoc_tinh, ma) &&
         (thuoc_tinh & FILE_ATTRIBUTE_DIRECTORY);
}

bool la_file_trong(const std::string& thu_muc, const std::string& ten) {
  DWORD thuoc_tinh = 0, ma = 0;
  return !co_nul(thu_muc) && !co_nul(ten) && thuoc_tinh_cuoi(noi(dang_goi(thu_muc), ten), thuoc_tinh, ma) &&
         la_file_thuong(thuoc_tinh);
}

// A handle opened for attributes only (links followed): the file's content is never read, and the file
// stays free for others meanwhile.
std::optional<ThoiDiemSua> thoi_diem_sua(const std::string& thu_muc, const std::string& ten) {
  if (co_nul(thu_muc) || co_nul(ten)) return std::nullopt;
  HANDLE h = CreateFileW(noi(dang_goi(thu_muc), ten).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)> dong(h, CloseHandle);
  FILETIME sua;
  SYSTEMTIME utc, dia_phuong;
  if (!GetFileTime(h, nullptr, nullptr, &sua) || !FileTimeToSystemTime(&sua, &utc) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &dia_phuong))
    return std::nullopt;
  // FILETIME counts 100-nanosecond steps from 1601; 1970 is 11644473600 seconds later.
  const std::int64_t buoc = (static_cast<std::int64_t>(sua.dwHighDateTime) << 32) | sua.dwLowDateTime;
  return ThoiDiemSua{(buoc - 116444736000000000LL) * 100, dia_phuong.wYear, dia_phuong.wMonth,
                     dia_phuong.wDay};
}

bool duyet(const std::string& thu_muc, LoiHeThong& loi,
           const std::function<void(std::string_view ten, bool la_file)>& moi_muc) {
  if (co_nul(thu_muc)) {
    loi = loi_tu_ma(ERROR_INVALID_NAME);
    return false;
  }
  const std::wstring goc = dang_goi(thu_muc);
  return doc_thu_muc(goc, loi, [&](const WIN32_FIND_DATAW& du_lieu) {
    const std::wstring_view ten = du_lieu.cFileName;
    DWORD thuoc_tinh = du_lieu.dwFileAttributes;
    bool la_file = la_file_thuong(thuoc_tinh);
    if (thuoc_tinh & FILE_ATTRIBUTE_REPARSE_POINT) {
      DWORD ma = 0;
      if (thuoc_tinh_cuoi(noi(goc, ten), thuoc_tinh, ma)) {
        la_file = la_file_thuong(thuoc_tinh);
      } else if (la_vang_mat(ma)) {
        la_file = false;
      } else {
        loi = loi_tu_ma(ma);
        return false;
      }
    }
    // Marked hidden and system by Windows (desktop.ini, Thumbs.db): the system's own, never a document.
    const DWORD an_he_thong = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if ((du_lieu.dwFileAttributes & an_he_thong) == an_he_thong) la_file = false;
    moi_muc(sang_utf8(ten), la_file);
    return true;
  });
}

std::unique_ptr<ThuMucDoiTen> mo_thu_muc_doi_ten(const std::string& thu_muc, LoiHeThong& loi, CachDoiTen) {
  if (co_nul(thu_muc)) {
    loi = loi_tu_ma(ERROR_INVALID_NAME);
    return nullptr;
  }
  std::wstring goc = dang_goi(thu_muc);
  DWORD thuoc_tinh = 0, ma = 0;
  if (!thuoc_tinh_cuoi(goc, thuoc_tinh, ma)) {
    loi = loi_tu_ma(ma);
    return nullptr;
  }
  if (!(thuoc_tinh & FILE_ATTRIBUTE_DIRECTORY)) {
    loi = loi_tu_ma(ERROR_DIRECTORY);
    return nullptr;
  }
  return std::make_unique<ThuMucMoWindows>(std::move(goc));
}

namespace {

HANDLE mo_file(const std::wstring& duong_dan, DWORD quyen, DWORD cach_tao) {
  return CreateFileW(duong_dan.c_str(), quyen, FILE_SHARE_READ, nullptr, cach_tao, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

bool doc_tai_lieu(const std::string& duong_dan, std::size_t toi_da, std::string& noi_dung, LoiHeThong& loi) {
  if (co_nul(duong_dan)) {
    loi = loi_tu_ma(ERROR_INVALID_NAME);
    return false;
  }
  const std::wstring w = dang_goi(duong_dan);
  DWORD thuoc_tinh = 0, ma = 0;
  if (!thuoc_tinh_cuoi(w, thuoc_tinh, ma)) {
    loi = loi_tu_ma(ma);
    return false;
  }
  if (thuoc_tinh & FILE_ATTRIBUTE_DIRECTORY) {
    loi = loi_tu_ma(MA_LA_THU_MUC);
    return false;
  }
  const HANDLE h = mo_file(w, GENERIC_READ, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) {
    loi = loi_tu_ma(GetLastError());
    return false;
  }
  noi_dung.clear();
  char bo_dem[65536];
  ma = 0;
  for (;;) {
    DWORD doc = 0;
    if (!ReadFile(h, bo_dem, sizeof bo_dem, &doc, nullptr)) {
      ma = GetLastError();
      break;
    }
    if (doc == 0) break;
    if (noi_dung.size() + doc > toi_da) {
      ma = ERROR_FILE_TOO_LARGE;
      break;
    }
    noi_dung.append(bo_dem, doc);
  }
  CloseHandle(h);
  if (ma != 0) {
    loi = loi_tu_ma(ma);
    return false;
  }
  return true;
}

namespace {

// The temporary name of a document written by process `pid`, attempt `lan`: beside the target.
std::wstring ten_tam_tai_lieu(const std::wstring& dich, DWORD pid, int lan) {
  return dich + L".tmp" + std::to_wstring(pid) + L"-" + std::to_wstring(lan);
}

// The process id in a temporary name of the document named `ten`, 0 when `ten_muc` is not one.
DWORD pid_cua_ten_tam(std::wstring_view ten_muc, std::wstring_view ten) {
  if (ten_muc.size() <= ten.size() + 4 || ten_muc.substr(0, ten.size()) != ten ||
      ten_muc.substr(ten.size(), 4) != L".tmp")
    return 0;
  ten_muc.remove_prefix(ten.size() + 4);
  const auto gach = ten_muc.find(L'-');
  const auto la_so = [](std::wstring_view s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of(L"0123456789") == std::wstring_view::npos;
  };
  if (gach == std::wstring_view::npos || !la_so(ten_muc.substr(0, gach)) || !la_so(ten_muc.substr(gach + 1)))
    return 0;
  return static_cast<DWORD>(std::stoul(std::wstring(ten_muc.substr(0, gach))));
}

bool tien_trinh_con_chay(DWORD pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  DWORD ma = 0;
  const bool chay = !GetExitCodeProcess(h, &ma) || ma == STILL_ACTIVE;
  CloseHandle(h);
  return chay;
}

// Removes what a save killed between the write and the move left beside the document: temporary files of
// ours whose process no longer runs. A save still under way in another process is left alone.
void don_tam_con_sot(const std::wstring& dich) {
  const auto cat = dich.find_last_of(L'\\');
  if (cat == std::wstring::npos) return;
  const std::wstring thu_muc = dich.substr(0, cat + 1);
  const std::wstring ten = dich.substr(cat + 1);
  std::vector<std::wstring> bo;
  LoiHeThong loi;
  doc_thu_muc(thu_muc, loi, [&](const WIN32_FIND_DATAW& du_lieu) {
    const DWORD pid = pid_cua_ten_tam(du_lieu.cFileName, ten);
    if (pid == 0 || pid == GetCurrentProcessId() || tien_trinh_con_chay(pid)) return true;
    if (!(du_lieu.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      bo.push_back(thu_muc + du_lieu.cFileName);
    return true;
  });
  for (const auto& duong_dan : bo) DeleteFileW(duong_dan.c_str());
}

}  // namespace

bool ghi_tai_lieu(const std::string& duong_dan, std::string_view noi_dung, LoiHeThong& loi) {
  if (co_nul(duong_dan) || duong_dan.empty() || la_phan_cach(duong_dan.back())) {
    loi = loi_tu_ma(ERROR_INVALID_NAME);
    return false;
  }
  const std::wstring dich = dang_goi(duong_dan);
  // A name of our own beside the target, never an existing entry (CREATE_NEW).
  std::wstring tam;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int lan = 0; h == INVALID_HANDLE_VALUE && lan < 100; ++lan) {
    tam = ten_tam_tai_lieu(dich, GetCurrentProcessId(), lan);
    h = mo_file(tam, GENERIC_WRITE, CREATE_NEW);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    loi = loi_tu_ma(GetLastError());
    return false;
  }
  DWORD ma = 0;
  while (ma == 0 && !noi_dung.empty()) {
    const DWORD muon = static_cast<DWORD>(std::min<std::size_t>(noi_dung.size(), 1 << 20));
    DWORD da_ghi = 0;
    if (!WriteFile(h, noi_dung.data(), muon, &da_ghi, nullptr) || da_ghi == 0)
      ma = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    noi_dung.remove_prefix(da_ghi);
  }
  if (ma == 0 && !FlushFileBuffers(h)) ma = GetLastError();
  CloseHandle(h);
  // Replacing our own document, never a renamed file of the user: the one place a move may replace.
  if (ma == 0 && !MoveFileExW(tam.c_str(), dich.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    ma = GetLastError();
  if (ma != 0) {
    DeleteFileW(tam.c_str());
    loi = loi_tu_ma(ma);
    return false;
  }
  don_tam_con_sot(dich);
  return true;
}

}  // namespace dalvorine::nen_tang

#endif  // _WIN32
