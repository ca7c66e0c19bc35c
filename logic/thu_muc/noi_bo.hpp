// Shared inside folder handling: reading a folder once (failures become LoiDocThuMuc), a type selection
// prepared once for matching many names, and the folder's files in listing order.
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
// enumerates them; LoiDocThuMuc when the folder cannot be read. An Office owner file ("~$…") comes with
// `la_file` false: it names an entry but is no document.
void duyet_muc(const std::string& thu_muc,
               const std::function<void(std::string_view ten, bool la_file)>& moi_muc);

// Whether the name is that of an Office owner file, "~$" and at least one more character.
bool la_file_chu_so_huu(std::string_view ten);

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

// Sorts names in listing order: by lower-cased name, code point by code point, ties kept in place.
void sap_xep_theo_ten(std::vector<std::string>& ten);

// Natural comparison of two names: runs of ASCII digits by their value, everything else byte by byte
// (code point order). Negative, zero or positive.
int so_sanh_tu_nhien(std::string_view a, std::string_view b);

// The order in which a scan takes the names given in listing order, as indexes into them: "ten" the
// listing order itself, "so_trong_ten" the natural order of the lower-cased names, "ngay_sua" the
// last-modified times in `thoi_diem` (one per name), oldest first. Ties keep the listing order.
std::vector<std::size_t> thu_tu_danh_so(const std::vector<std::string_view>& ten, std::string_view cach,
                                        const std::vector<std::optional<nen_tang::ThoiDiemSua>>& thoi_diem);

}  // namespace dalvorine::thu_muc_noi_bo
