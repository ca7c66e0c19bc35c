// Shared inside the rename group: the pass, its prediction and its undo over a folder the caller has
// opened (tests pass a scripted one), and the pieces of their lines, so that all three say the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/doi_ten.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine::doi_ten_noi_bo {

// The rename pass over a folder opened by the caller; `mo` null means it could not be opened and `loi_mo`
// says why. The public thuc_hien_doi_ten opens the real folder; tests pass a scripted handle.
KetQuaDoiTen doi_ten_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua,
                                   const BaoTienDo& tien_do = {});

// The prediction of that pass over a folder opened by the caller and its entries as listed.
DuDoanDoiTen du_doan_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<std::string_view>& cac_muc,
                                   const std::vector<ResultRow>& ket_qua);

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
// The line of a row whose current or new name this platform refuses (the one ordered list of checks), before
// any disk call; none when both names pass.
std::optional<std::string> dong_ten_bi_tu_choi(const ResultRow& h);

}  // namespace dalvorine::doi_ten_noi_bo
