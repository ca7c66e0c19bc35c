// Where the big parts of a state snapshot lie in an answer's JSON text, found by one pass of a small
// scanner (no tree is built): the rows of `ket_qua` one by one, and the two sample lists. The snapshot is
// the root object when it has the key "ket_qua", else the root's "data" when that is an object with it.
// Text that is not a JSON object, or whose snapshot is unclear (a tracked key twice, `ket_qua` not a
// list), has no snapshot: the caller then serves it as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace dalvorine {

// A value's bytes in the text, [dau, cuoi); empty (0, 0) when the key is absent.
struct DoanVanBan {
  std::size_t dau = 0;
  std::size_t cuoi = 0;

  bool co() const { return cuoi > dau; }
  std::string_view trong(std::string_view van_ban) const { return van_ban.substr(dau, cuoi - dau); }
};

struct ChupTrongTraLoi {
  DoanVanBan ket_qua;            // the whole list
  std::vector<DoanVanBan> hang;  // each row of it, in order
  DoanVanBan file_mau_chon;
  DoanVanBan file_mau_bo_qua;
};

std::optional<ChupTrongTraLoi> tim_chup_trong_tra_loi(std::string_view van_ban);

}  // namespace dalvorine
