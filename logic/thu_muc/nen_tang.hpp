// The file-system seam of folder handling: home folders, the folder test, enumerating one folder (names as
// exact bytes) and a folder opened once per rename pass whose rename never replaces an existing entry.
// Plain standard C++ only, so that the Windows side can be checked by a cross compiler without ICU or JSON.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalvorine::nen_tang {

// A failed system call: the system's error number and its own message for it.
struct LoiHeThong {
  int ma = 0;
  std::string mo_ta;
  // Only when a rename failed half-way and could not be undone, the file now bearing both its old and its
  // new name: the error number and message of that undo (0 and empty otherwise).
  int ma_hai_ten = 0;
  std::string mo_ta_hai_ten = {};
};

// How error numbers are introduced in message lines ("[Errno 2]", "[WinError 2]").
#ifdef _WIN32
inline constexpr std::string_view TEN_MA_LOI = "WinError";
inline constexpr char PHAN_CACH_DUONG_DAN = '\\';
#else
inline constexpr std::string_view TEN_MA_LOI = "Errno";
inline constexpr char PHAN_CACH_DUONG_DAN = '/';
#endif

// The home folder of the current user (empty name) or of the named user; none when it cannot be found.
std::optional<std::string> thu_muc_nha(std::string_view ten_nguoi_dung);

// Whether the path names an existing folder, following links.
bool la_thu_muc(const std::string& duong_dan);

// The entries of one folder in the order the system gives them, "." and ".." left out, each handed to
// `moi_muc(ten, la_file)` as it is read: `ten` is the entry name, exact bytes (UTF-8 on Windows, lone
// surrogates kept as WTF-8), and `la_file` says whether it is a regular file, following links (folders and
// broken links are not). Counting or filtering a large folder so keeps no list of all its names. On failure
// (the folder cannot be read, or an entry cannot be tested for a reason other than being gone) returns
// false and fills `loi`; the entries handed over until then are not to be used.
bool duyet(const std::string& thu_muc, LoiHeThong& loi,
           const std::function<void(std::string_view ten, bool la_file)>& moi_muc);

enum class CoMuc { co, khong, loi };

// A folder opened for one rename pass. Names are bare entry names inside it.
class ThuMucDoiTen {
 public:
  virtual ~ThuMucDoiTen() = default;
  // Whether any entry exists under the name, without following a final link: a dangling link or a
  // folder exists. `loi` is filled with CoMuc::loi.
  virtual CoMuc co_muc(const std::string& ten, LoiHeThong& loi) = 0;
  // Renames `cu` to `moi` without ever replacing an existing entry. False with `loi` filled on failure.
  virtual bool doi_ten(const std::string& cu, const std::string& moi, LoiHeThong& loi) = 0;
};

// How the POSIX side refuses to replace: the kernel's no-replace rename, falling back by itself when the
// file system lacks it; or one of the fallbacks forced (tests use this to cover them on any file system).
enum class CachDoiTen { tu_dong, lien_ket_cung, kiem_roi_doi };

// Opens the folder; none with `loi` filled when it cannot be opened. Windows ignores `cach`.
std::unique_ptr<ThuMucDoiTen> mo_thu_muc_doi_ten(const std::string& thu_muc, LoiHeThong& loi,
                                                 CachDoiTen cach = CachDoiTen::tu_dong);

}  // namespace dalvorine::nen_tang
