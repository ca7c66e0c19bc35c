// The rename pass foretold: the folder is listed once into a picture in memory, and the ready rows go in
// list order through the pass's own per-file step over that picture. Chains, swaps, shared targets, a
// row's own name, entries outside the selection, a folder or a link where a file was listed, names the
// volume refuses or finds too long: the plan meets each as the pass will, by the same code. Nothing here
// changes the disk.
#include <algorithm>

#include "logic/doi_ten.hpp"
#include "logic/doi_ten/anh_thu_muc.hpp"
#include "logic/doi_ten/noi_bo.hpp"

namespace dalvorine {

namespace doi_ten_noi_bo {

DuDoanDoiTen du_doan_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<ResultRow>& ket_qua) {
  std::optional<AnhThuMuc> anh;
  if (mo) anh.emplace(*mo, thu_muc);
  DuDoanDoiTen kq;
  duyet_hang_san_sang(anh ? &*anh : nullptr, loi_mo, thu_muc, ket_qua,
                      [&](const ResultRow& h, std::optional<std::string>&& dong,
                          const std::optional<nen_tang::DinhDanhFile>&) {
                        if (!dong) {
                          ++kq.se_doi;
                          return;
                        }
                        kq.se_loi.push_back({h.cu, h.moi, dong->substr(h.cu.size() + 2)});
                      });
  return kq;
}

}  // namespace doi_ten_noi_bo

DuDoanDoiTen du_doan_doi_ten(std::string_view thu_muc, const std::vector<ResultRow>& ket_qua) {
  if (!std::any_of(ket_qua.begin(), ket_qua.end(), la_hang_san_sang)) return {};
  nen_tang::LoiHeThong loi_mo;
  const auto mo = nen_tang::mo_thu_muc_doi_ten(std::string(thu_muc), loi_mo);
  return doi_ten_noi_bo::du_doan_trong_thu_muc(mo.get(), loi_mo, thu_muc, ket_qua);
}

}  // namespace dalvorine
