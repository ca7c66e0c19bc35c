// Structures gathered during the scan (see cau_truc.hpp), and the same summary of a plain listing.
#include "logic/thu_muc/cau_truc.hpp"

#include <algorithm>
#include <numeric>

#include "logic/van_ban.hpp"

namespace dalvorine {

std::string_view GomCauTruc::loai(std::string_view noi_dung) {
  // ASCII texts are classified directly and never stored in the memo table.
  if (la_ascii(noi_dung)) return noi_bo::phan_loai(noi_dung);
  // A folder repeats a handful of words such as "Đơn ĐK" thousands of times: the patterns run once each.
  if (const auto it = loai_da_biet_.find(noi_dung); it != loai_da_biet_.end()) return it->second;
  const std::string_view kq = noi_bo::phan_loai(noi_dung);
  loai_da_biet_.emplace(std::string(noi_dung), kq);
  return kq;
}

// Resets the two scratch members on every call, then builds the fingerprint from each cluster's
// type and the separator after it, with "∅" for no separator, joining clusters with '|'. Clusters
// are "A" then "_" then "B" at the end: the result is typeA + "_" + "|" + typeB + "∅". An
// uncovered cluster is listed once per file, however often it repeats.
void GomCauTruc::them(std::string_view stem, std::size_t hang, const BoQuyTac* quy_tac) {
  dau_an_.clear();
  khong_khop_.clear();
  noi_bo::duyet_cum(stem, [&](std::string_view noi_dung, std::string_view phan_cach_sau) {
    if (!dau_an_.empty()) dau_an_ += '|';
    dau_an_ += loai(noi_dung);
    dau_an_ += phan_cach_sau.empty() ? std::string_view("∅") : phan_cach_sau;
    if (quy_tac && !quy_tac->tim(noi_dung) &&
        std::find(khong_khop_.begin(), khong_khop_.end(), noi_dung) == khong_khop_.end())
      khong_khop_.push_back(noi_dung);
  });
  auto it = theo_dau_an_.find(dau_an_);
  // A fingerprint seen for the first time gets the next group index and records this row as its
  // example; so_file starts at 0 and is counted below.
  if (it == theo_dau_an_.end()) {
    it = theo_dau_an_.emplace(dau_an_, nhom_.size()).first;
    nhom_.push_back({dau_an_, mo_ta_cau_truc(stem), 0, hang, {}});
  }
  Nhom& n = nhom_[it->second];
  ++n.so_file;
  for (const std::string_view cum : khong_khop_) {
    const auto c = n.khong_khop.find(cum);
    if (c != n.khong_khop.end())
      ++c->second;
    else
      n.khong_khop.emplace(std::string(cum), 1);
  }
}

// A stable sort of indices by file count keeps groups with equal counts in the order their
// fingerprints first appeared.
std::vector<ThongKeCauTruc> GomCauTruc::ket_qua(const std::vector<ResultRow>& hang) const {
  std::vector<std::size_t> thu_tu(nhom_.size());
  std::iota(thu_tu.begin(), thu_tu.end(), 0);
  std::stable_sort(thu_tu.begin(), thu_tu.end(),
                   [&](std::size_t a, std::size_t b) { return nhom_[a].so_file > nhom_[b].so_file; });
  std::vector<ThongKeCauTruc> kq;
  kq.reserve(nhom_.size());
  for (const std::size_t i : thu_tu) {
    const Nhom& n = nhom_[i];
    ThongKeCauTruc t{n.dau_an, n.mo_ta, n.so_file, {}, {}, {}};
    // A group whose first row index falls outside `hang` keeps an empty example and new name
    // instead of reading out of range.
    if (n.hang_dau < hang.size()) {
      t.vi_du = hang[n.hang_dau].cu;
      t.ten_moi = hang[n.hang_dau].moi;
    }
    // The most frequent first, equal counts in code-point order, so that the answer does not depend
    // on the order of a hash table.
    std::vector<std::pair<std::string, std::int64_t>> cum(n.khong_khop.begin(), n.khong_khop.end());
    const std::size_t giu = std::min(cum.size(), CUM_KHONG_KHOP_TOI_DA);
    // Only the first `giu` entries (at most CUM_KHONG_KHOP_TOI_DA) are ordered; the unordered rest
    // is cut off by the resize.
    std::partial_sort(cum.begin(), cum.begin() + static_cast<std::ptrdiff_t>(giu), cum.end(),
                      [](const auto& a, const auto& b) {
                        return a.second != b.second ? a.second > b.second : a.first < b.first;
                      });
    cum.resize(giu);
    t.cum_khong_khop = std::move(cum);
    kq.push_back(std::move(t));
  }
  return kq;
}

std::vector<ThongKeCauTruc> thong_ke_cau_truc(const std::vector<ResultRow>& hang) {
  GomCauTruc gom;
  // Each row's index is its own position, so every group's example is its first row in `hang`; no
  // rule list is given, so no cluster counts as uncovered.
  for (std::size_t i = 0; i < hang.size(); ++i) gom.them(tach_duoi_xem(hang[i].cu).stem, i, nullptr);
  return gom.ket_qua(hang);
}

void to_json(Json& j, const ThongKeCauTruc& t) {
  Json cum = Json::array();
  for (const auto& [noi_dung, so] : t.cum_khong_khop)
    cum.push_back(Json{{"noi_dung", noi_dung}, {"so_file", so}});
  j = Json{{"dau_an", t.dau_an}, {"mo_ta", t.mo_ta},     {"so_file", t.so_file},
           {"vi_du", t.vi_du},   {"ten_moi", t.ten_moi}, {"cum_khong_khop", std::move(cum)}};
}

}  // namespace dalvorine
