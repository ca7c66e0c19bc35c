// The rename: the one pass that changes the disk, its prediction over a picture of the folder, and the undo
// of a pass. Never replaces an entry; every ready row ends counted or with one line saying why.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine {

// Why a file cannot be given this new name on this platform (the reason of the first check it fails, in
// order: empty, "." or "..", a separator, characters the system forbids, and on Windows a trailing dot or
// space and device names), or none when it can. The rename pass asks the same of the folder's own volume.
std::optional<std::string> ly_do_ten_khong_hop_le(std::string_view ten);
// The name checks of the volume that holds the folder, the ones its rename pass walks (the platform's own
// where the folder cannot be opened).
std::span<const nen_tang::KiemTraTen> kiem_tra_ten_cua_thu_muc(std::string_view thu_muc);

// One rename that was made: the names before and after, and the identity of the file it moved, taken just
// before the rename (none when the folder could not tell it: such a rename is never taken back).
struct CapDoiTen {
  std::string cu;
  std::string moi;
  std::optional<nen_tang::DinhDanhFile> dinh_danh;
};

struct KetQuaDoiTen {
  std::int64_t thanh_cong = 0;
  std::vector<std::string> loi;
  std::vector<CapDoiTen> da_doi;  // the renames made, in the order they were made
};
// Called after each ready row with (rows done, ready rows in all).
using BaoTienDo = std::function<void(std::size_t, std::size_t)>;
KetQuaDoiTen thuc_hien_doi_ten(std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                               const BaoTienDo& tien_do = {});

// A ready row that the pass would not rename, with the text its line would hold after "{cu}: ".
struct HangSeLoi {
  std::string cu;
  std::string moi;
  std::string ly_do;
};
struct DuDoanDoiTen {
  std::int64_t se_doi = 0;
  std::vector<HangSeLoi> se_loi;  // in row order
};
// What thuc_hien_doi_ten would do now with the same rows, without changing anything: the folder is listed
// once and the pass's own per-file step run over that picture of it, names checked and compared as the
// folder's file system does. LoiDocThuMuc when the folder opens but cannot be listed.
DuDoanDoiTen du_doan_doi_ten(std::string_view thu_muc, const std::vector<ResultRow>& ket_qua);

// Takes back the renames of one pass in `thu_muc`, newest first, each only while the file under its new
// name is still the very file that was renamed and its old name is free; never replaces an entry.
// `thanh_cong` counts the files restored, `da_doi` lists them (as old -> new of the pass), and every
// other rename gets one line "{moi} → {cu}: {why}". Progress is reported after each rename.
KetQuaDoiTen hoan_tac_doi_ten(std::string_view thu_muc, const std::vector<CapDoiTen>& cap,
                              const BaoTienDo& tien_do = {});

}  // namespace dalvorine
