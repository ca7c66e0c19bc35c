// The date the main sample's new name shows: the file's own last-modified date when the name options take
// each file's date and the sample's time can be read (a sample lies in the folder), else today's.
#pragma once

#include <string>

#include "logic/thu_muc.hpp"

namespace dalvorine {

inline NgayThang ngay_cua_mau(const std::string& thu_muc, const std::string& ten_mau,
                              const NgayThang& hom_nay, const TuyChonTen& tuy_chon) {
  if (tuy_chon.nguon_ngay != "ngay_sua" || ten_mau.empty() || thu_muc.empty()) return hom_nay;
  const auto t = nen_tang::thoi_diem_sua(thu_muc, ten_mau);
  return t ? NgayThang{t->nam, t->thang, t->ngay} : hom_nay;
}

}  // namespace dalvorine
