// The file-system seam of folder handling: every path crosses between the program's UTF-8 texts and the
// platform here. Home folders, the working directory, absolute and canonical paths, the folder and file
// tests, enumerating one folder (names as exact bytes), the name checks of the platform, and a folder
// opened once per rename pass whose rename never replaces an existing entry. Plain standard C++ only, so
// that the Windows side can be checked by a cross compiler without ICU or JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/thu_muc/kiem_tra_ten.hpp"

namespace dalvorine::nen_tang {

// A failed system call: the system's error number and its own message for it, without a final period.
struct LoiHeThong {
  int ma = 0;
  std::string mo_ta;
  // Where a rename went through a temporary name and could not come back: the name the file now has.
  std::string ten_con_lai = {};
  // Only when a rename failed half-way and could not be undone, the file now bearing both its old and its
  // new name: the error number and message of that undo (0 and empty otherwise).
  int ma_hai_ten = 0;
  std::string mo_ta_hai_ten = {};
};

// What a file is whatever its name: the device (volume), the file's number on it (inode, file id) and,
// where the system keeps it, its creation time in nanoseconds (0 otherwise), which tells a new file from an
// old one that had the same number before it was deleted.
struct DinhDanhFile {
  std::uint64_t thiet_bi = 0;
  std::uint64_t so = 0;
  std::uint64_t sinh = 0;
  friend bool operator==(const DinhDanhFile&, const DinhDanhFile&) = default;
};

// The error a test or rename of an entry that is not there meets ("[Errno 2]", "[WinError 2]").
LoiHeThong loi_khong_co_muc();
// The error the rename pass gives a folder standing where a file was listed (it renames files only).
LoiHeThong loi_la_thu_muc();
// The error a rename meets when an entry already holds the new name.
LoiHeThong loi_da_ton_tai();

// Whether a folder of this platform ignores letter case in names when none of its entries can show it
// (Windows: yes; POSIX systems: no).
extern const bool BO_QUA_HOA_THUONG_MAC_DINH;

// How error numbers are introduced in message lines: "Errno" ("[Errno 2]") or "WinError".
extern const std::string_view TEN_MA_LOI;

// Whether the character separates path components: "/", and on Windows also "\".
bool la_phan_cach(char c);

// A folder, or the entry `ten` inside it, as a message shows it: with the platform's separator throughout.
std::string duong_dan_hien_thi(std::string_view thu_muc, std::string_view ten = {});

// The process's current working directory; none when it cannot be read.
std::optional<std::string> thu_muc_lam_viec();

// The path made absolute against the working directory and canonical: ".." settled by text where the path
// does not exist (a missing folder cannot be a link), links and junctions followed where it does, so that
// "DIR/missing/../l" reaches what "DIR/l" reaches. Network and long-path forms come back in their ordinary
// form. None when the platform refuses the path (a NUL inside, a folder that cannot be looked into).
std::optional<std::string> duong_dan_chinh_tac(const std::string& duong_dan);

// The lexical normal form of the platform (see cu_phap_duong_dan.hpp); not made absolute.
std::string duong_dan_tu_vung(std::string_view duong_dan);

// The home folder of the current user (empty name) or of the named user; none when it cannot be found.
std::optional<std::string> thu_muc_nha(std::string_view ten_nguoi_dung);

// Whether the path names an existing folder, following links.
bool la_thu_muc(const std::string& duong_dan);

// Whether a regular file of that name (links followed) lies directly in the folder, under the file
// system's own comparison of names.
bool la_file_trong(const std::string& thu_muc, const std::string& ten);

// The entries of one folder in the order the system gives them, "." and ".." left out, each handed to
// `moi_muc(ten, la_file)` as it is read: `ten` is the entry name, exact bytes (UTF-8 on Windows, lone
// surrogates kept as WTF-8), and `la_file` says whether it is a regular file, following links (folders and
// broken links are not; on Windows neither is an entry marked both hidden and system). Counting or filtering
// a large folder so keeps no list of all its names. On failure (the folder cannot be read, or an entry cannot
// be tested for a reason other than being gone) returns false and fills `loi`; the entries handed over until
// then are not to be used.
bool duyet(const std::string& thu_muc, LoiHeThong& loi,
           const std::function<void(std::string_view ten, bool la_file)>& moi_muc);

// When a file was last modified: the instant (nanoseconds since 1970, UTC) and its local calendar date.
struct ThoiDiemSua {
  std::int64_t nano_giay = 0;
  int nam = 1970;
  int thang = 1;
  int ngay = 1;
};

// The last-modified time of the file `ten` directly in the folder, links followed, read from the entry's
// metadata alone (the file is never opened for its content); none when it cannot be read.
std::optional<ThoiDiemSua> thoi_diem_sua(const std::string& thu_muc, const std::string& ten);

enum class CoMuc { co, khong, loi };

// One entry of a folder as its rename handle lists it: the name (exact bytes, valid only during the
// call), whether it is a folder itself (a link is not followed: a link to a folder is not one), and its
// identity where the listing tells it cheaply (none otherwise: each such entry then counts as distinct).
struct MucThuMuc {
  std::string_view ten;
  bool la_thu_muc;
  std::optional<DinhDanhFile> dinh_danh;
};
enum class KetQuaDoiChinhNo { xong, da_ton_tai, loi };

// A folder opened for one rename pass. Names are bare entry names inside it.
class ThuMucDoiTen {
 public:
  virtual ~ThuMucDoiTen() = default;
  // Whether any entry exists under the name, without following a final link: a dangling link or a
  // folder exists. `loi` is filled with CoMuc::loi.
  virtual CoMuc co_muc(const std::string& ten, LoiHeThong& loi) = 0;
  // Renames `cu` to `moi` without ever replacing an existing entry. False with `loi` filled on failure.
  virtual bool doi_ten(const std::string& cu, const std::string& moi, LoiHeThong& loi) = 0;
  // Whether the entry found under `moi` is the entry `cu` itself: a file system that ignores letter case
  // (or knows a short name) finds the file under another spelling of its name. False when either cannot be
  // looked at.
  virtual bool la_chinh_no(const std::string& cu, const std::string& moi) = 0;
  // Renames `cu` to `moi` where la_chinh_no holds (x.PDF to x.pdf). Never replaces another entry: when one
  // turns out to hold the name after all, the answer is da_ton_tai and the file keeps its old name.
  virtual KetQuaDoiChinhNo doi_ten_chinh_no(const std::string& cu, const std::string& moi,
                                            LoiHeThong& loi) = 0;
  // The identity of the entry under the name itself (a final link not followed); none when it cannot be
  // looked at. A folder that cannot tell gives none, and nothing is then renamed back by it.
  virtual std::optional<DinhDanhFile> dinh_danh(const std::string& ten) {
    (void)ten;
    return std::nullopt;
  }
  // The error a test for an entry of that name would meet because the name is longer than the file system
  // takes; none when it is not (or the folder cannot tell).
  virtual std::optional<LoiHeThong> loi_ten_qua_dai(const std::string& ten) {
    (void)ten;
    return std::nullopt;
  }
  // The name checks of the file system that holds the folder: the Windows list on a volume made for
  // Windows (FAT, exFAT, NTFS, an SMB share) wherever it is mounted, else the platform's own list.
  virtual std::span<const KiemTraTen> kiem_tra_ten_cua_o() { return kiem_tra_ten(); }
  // Whether that file system ignores letter case, as far as its kind tells (a folder's own entries can
  // tell better: see the rename plan).
  virtual bool bo_qua_hoa_thuong() { return BO_QUA_HOA_THUONG_MAC_DINH; }
  // Lists the folder's entries, "." and ".." left out; false with `loi` filled when it cannot.
  virtual bool liet_ke(LoiHeThong& loi, const std::function<void(const MucThuMuc&)>& moi_muc) {
    (void)moi_muc;
    loi = loi_khong_co_muc();
    return false;
  }
};

// How the POSIX side refuses to replace: the kernel's no-replace rename, falling back by itself when the
// file system lacks it; or one of the fallbacks forced (tests use this to cover them on any file system).
enum class CachDoiTen { tu_dong, lien_ket_cung, kiem_roi_doi };

// Opens the folder; none with `loi` filled when it cannot be opened. Windows ignores `cach`.
std::unique_ptr<ThuMucDoiTen> mo_thu_muc_doi_ten(const std::string& thu_muc, LoiHeThong& loi,
                                                 CachDoiTen cach = CachDoiTen::tu_dong);

// --- documents the user keeps (a rule set): read whole, and written so that a crash never leaves half ---

// The whole content of a regular file (links followed). False with `loi` filled when it cannot be read,
// is not a regular file (EISDIR / ERROR_DIRECTORY_NOT_SUPPORTED) or is longer than `toi_da` bytes (EFBIG /
// ERROR_FILE_TOO_LARGE).
bool doc_tai_lieu(const std::string& duong_dan, std::size_t toi_da, std::string& noi_dung, LoiHeThong& loi);

// Writes the document to a new file beside `duong_dan`, forces it to the disk, then moves it over
// `duong_dan`, replacing what was there (our own document, never one of the user's renamed files). Until
// the move, the old file is untouched; a failure removes the new file. False with `loi` filled on failure.
bool ghi_tai_lieu(const std::string& duong_dan, std::string_view noi_dung, LoiHeThong& loi);

}  // namespace dalvorine::nen_tang
