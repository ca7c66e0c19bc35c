// Shared inside folder handling: reading a folder once (failures become LoiDocThuMuc), a type selection
// prepared once for matching many names, the folder's files in listing order, and the rename pass over an
// already opened folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "logic/thu_muc.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine::thu_muc_noi_bo {

// The entries of a folder (a normalised path) handed to `moi_muc(ten, la_file)` in the order the system
// enumerates them; LoiDocThuMuc when the folder cannot be read.
void duyet_muc(const std::string& thu_muc,
               const std::function<void(std::string_view ten, bool la_file)>& moi_muc);

// The file type of a name: its extension in lower case without the dot, or empty when it has none.
std::string loai_cua_ten(std::string_view ten);

// A type selection normalised once, then asked about many names.
class BoLocLoai {
 public:
  explicit BoLocLoai(const std::vector<std::string>& loai);
  bool rong() const { return loai_.empty(); }
  bool khop(std::string_view ten_file) const;

 private:
  std::unordered_set<std::string> loai_;
};

// The folder's files of the selection, in listing order; empty when the path does not name a folder or
// the selection is empty. The path is normalised here.
std::vector<std::string> file_theo_thu_tu(std::string_view thu_muc, const std::vector<std::string>& loai);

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

// Sorts names in listing order: by lower-cased name, code point by code point, ties kept in place.
void sap_xep_theo_ten(std::vector<std::string>& ten);

}  // namespace dalvorine::thu_muc_noi_bo
