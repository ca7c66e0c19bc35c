// Shared inside the rename group: the one per-file step, the pass, its plan and its undo over a folder the
// caller has opened (tests pass a scripted one), and the pieces of their lines, so that all three say the
// same.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/doi_ten.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine::doi_ten_noi_bo {

// One rename in an open folder, the step shared by the pass, its undo and the plan (which runs it over a
// picture of the folder): test the target, then rename without replacing. Where the target is found and is
// the file itself under another spelling, that rename is made; an equal name stays refused. `dinh_danh`,
// when given, receives the identity of the file about to be renamed.
enum class KieuBuoc {
  xong,
  da_ton_tai,         // an entry holds the new name
  loi_dich,           // the test of the new name failed: `loi` concerns the target alone
  loi_hai_duong_dan,  // the rename failed: `loi` concerns both names
};
struct KetQuaBuoc {
  KieuBuoc kieu;
  nen_tang::LoiHeThong loi = {};
};
KetQuaBuoc doi_mot_ten(nen_tang::ThuMucDoiTen& mo, const std::string& nguon, const std::string& dich,
                       std::optional<nen_tang::DinhDanhFile>* dinh_danh = nullptr);

// The ready rows of `ket_qua` in order, each through the step in the folder opened by the caller (`mo`
// null: it could not be opened, `loi_mo` says why); `moi_hang(row, line, identity)` gets each row's line
// (none when it was renamed) and the identity of the file renamed.
using MoiHang = std::function<void(const ResultRow&, std::optional<std::string>&&,
                                   const std::optional<nen_tang::DinhDanhFile>&)>;
void duyet_hang_san_sang(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                         std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                         const MoiHang& moi_hang);

// The rename pass over a folder opened by the caller. The public thuc_hien_doi_ten opens the real folder;
// tests pass a scripted handle.
KetQuaDoiTen doi_ten_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                                   const BaoTienDo& tien_do = {});

// The plan of that pass: the same rows through the same step over a picture of the folder listed once
// through `mo` (LoiDocThuMuc when it cannot be listed).
DuDoanDoiTen du_doan_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua);

// The undo of one pass over a folder opened by the caller (null: it could not be opened, `loi_mo` says why).
KetQuaDoiTen hoan_tac_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                    std::string_view thu_muc, const std::vector<CapDoiTen>& cap,
                                    const BaoTienDo& tien_do = {});

// The pieces of the pass's lines, shared by the pass and its prediction so that both say the same.
// "[Errno 2] No such file or directory: 'old' -> 'new'", the paths concerned quoted.
std::string viet_loi(const nen_tang::LoiHeThong& loi, const std::string& duong_dan,
                     const std::string& duong_dan_2 = {});
// "{cu}: tên mới đã tồn tại ({moi})"
std::string dong_da_ton_tai(const ResultRow& h);
// "{cu}: {error}: '{folder}/{cu}' -> '{folder}/{moi}'"
std::string dong_loi_hai_duong_dan(const nen_tang::LoiHeThong& loi, std::string_view thu_muc,
                                   const ResultRow& h);
// The line of a row whose current or new name the folder's checks refuse (one ordered list, chosen by the
// volume), before any disk call; none when both names pass.
std::optional<std::string> dong_ten_bi_tu_choi(std::span<const nen_tang::KiemTraTen> kiem_tra,
                                               const ResultRow& h);
// " — file hiện mang cả hai tên, …" where a rename failed half-way and left the file under both names.
std::string hau_to_hai_ten(const nen_tang::LoiHeThong& loi, std::string_view thu_muc,
                           const std::string& nguon, const std::string& dich, std::string_view ten_dich_la);

}  // namespace dalvorine::doi_ten_noi_bo
