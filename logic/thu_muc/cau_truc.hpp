// The structures of a folder gathered while its files are scanned: each file's stem is walked once more
// through its clusters (already cut for the preview), fingerprinted, and its clusters that the rule list
// leaves uncovered counted, so that a folder of 100,000 files is summed up as its few dozen structures
// without a second pass over the folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"
#include "logic/thu_muc.hpp"

namespace dalvorine {

class GomCauTruc {
 public:
  // One file, in listing order: its stem and its row's place. `quy_tac` null: no rules, nothing is said to
  // be uncovered. The rule list's look-ups must be those the preview of this file has just made.
  void them(std::string_view stem, std::size_t hang, const BoQuyTac* quy_tac);
  // The structures, the most files first (equal counts in order of first appearance), each example with
  // the new name its row has now.
  std::vector<ThongKeCauTruc> ket_qua(const std::vector<ResultRow>& hang) const;

 private:
  struct Nhom {
    std::string dau_an;
    std::string mo_ta;
    std::int64_t so_file = 0;
    std::size_t hang_dau = 0;
    std::unordered_map<std::string, std::int64_t, noi_bo::BamXem, std::equal_to<>> khong_khop;
  };
  std::string_view loai(std::string_view noi_dung);

  std::vector<Nhom> nhom_;
  std::unordered_map<std::string, std::size_t, noi_bo::BamXem, std::equal_to<>> theo_dau_an_;
  std::unordered_map<std::string, std::string_view, noi_bo::BamXem, std::equal_to<>> loai_da_biet_;
  std::string dau_an_;
  std::vector<std::string_view> khong_khop_;
};

}  // namespace dalvorine
