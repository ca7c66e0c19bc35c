// A folder in memory, built from one listing of a real one: each entry's name, whether it is a folder and
// its identity. It answers the rename handle's questions as the real folder would and renames only in
// memory, so the rename pass's own step run over it foretells the pass without touching the disk.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine::doi_ten_noi_bo {

class AnhThuMuc final : public nen_tang::ThuMucDoiTen {
 public:
  // Lists `that` once (LoiDocThuMuc naming `thu_muc` when it cannot) and asks it whether letter case
  // counts. `that` stays open for what a listing cannot show: the longest name its file system takes
  // and its name checks.
  AnhThuMuc(nen_tang::ThuMucDoiTen& that, std::string_view thu_muc);

  nen_tang::CoMuc co_muc(const std::string& ten, nen_tang::LoiHeThong& loi) override;
  bool doi_ten(const std::string& cu, const std::string& moi, nen_tang::LoiHeThong& loi) override;
  bool la_chinh_no(const std::string& cu, const std::string& moi) override;
  nen_tang::KetQuaDoiChinhNo doi_ten_chinh_no(const std::string& cu, const std::string& moi,
                                              nen_tang::LoiHeThong& loi) override;
  std::optional<nen_tang::DinhDanhFile> dinh_danh(const std::string& ten) override;
  std::optional<nen_tang::LoiHeThong> loi_ten_qua_dai(const std::string& ten) override {
    return that_.loi_ten_qua_dai(ten);
  }
  std::span<const nen_tang::KiemTraTen> kiem_tra_ten_cua_o() override { return that_.kiem_tra_ten_cua_o(); }
  bool bo_qua_hoa_thuong() override { return bo_qua_hoa_; }

 private:
  struct Muc {
    bool la_thu_muc;
    std::optional<nen_tang::DinhDanhFile> dinh_danh;
  };
  // The entry under the name as the file system compares names; none when there is none.
  std::optional<std::size_t> tim(std::string_view ten) const;
  // The name as compared (case folded where case is ignored), kept alive as long as the picture.
  std::string_view khoa_giu(std::string_view ten);
  void doi_khoa(std::size_t muc, std::string_view khoa_cu, std::string_view ten_moi);

  nen_tang::ThuMucDoiTen& that_;
  bool bo_qua_hoa_ = false;
  std::string bo_dem_;               // every listed name, one after the other
  std::deque<std::string> ten_giu_;  // keys and names made after the listing
  std::vector<Muc> muc_;
  std::unordered_map<std::string_view, std::size_t> theo_khoa_;
};

}  // namespace dalvorine::doi_ten_noi_bo
