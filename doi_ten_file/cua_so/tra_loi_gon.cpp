// What of an answer its base already holds: the two sample lists compared whole, the rows of `ket_qua`
// one by one at the same index, always as text (the one writer writes equal values as equal text).
#include "doi_ten_file/cua_so/tra_loi_gon.hpp"

#include <algorithm>
#include <vector>

#include "doi_ten_file/cua_so/day_noi.hpp"

namespace dalvorine {

namespace {

bool cung_van_ban(DoanVanBan moi, std::string_view van_ban_moi, DoanVanBan cu, std::string_view van_ban_cu) {
  return moi.trong(van_ban_moi) == cu.trong(van_ban_cu);
}

// Runs k0, n0, k1, n1, ... over the rows: kept from the base, then new, alternately.
void them_vao_chay(std::vector<std::size_t>& chay, bool giu) {
  const std::size_t chan_le = giu ? 0 : 1;
  if (chay.empty()) {
    if (!giu) chay.push_back(0);
    chay.push_back(1);
  } else if ((chay.size() - 1) % 2 == chan_le) {
    ++chay.back();
  } else {
    chay.push_back(1);
  }
}

struct ThayThe {
  DoanVanBan doan;
  std::string_view khoa;  // a kept key, written null; empty for `ket_qua`'s new rows
};

}  // namespace

std::string_view TraLoiGon::phuc_vu(std::string_view ma, std::string_view co_so_trang, std::string van_ban,
                                    std::optional<ChupTrongTraLoi> chup) {
  if (!chup) {
    ra_ = std::move(van_ban);
    return ra_;
  }
  const bool gon = !ma_.empty() && co_so_trang == ma_ && viet_gon(van_ban, *chup);
  // The id goes into the served text as it is: one the page would not make never becomes a base.
  if (!la_ma_goi(ma)) {
    ma_.clear();
    van_ban_.clear();
    chup_ = {};
    if (!gon) ra_ = std::move(van_ban);
    return ra_;
  }
  ma_ = ma;
  van_ban_ = std::move(van_ban);
  chup_ = std::move(*chup);
  if (gon) return ra_;
  return van_ban_;
}

bool TraLoiGon::viet_gon(std::string_view moi, const ChupTrongTraLoi& chup) {
  const std::string_view cu = van_ban_;
  const std::size_t so_hang = chup.hang.size();
  const std::size_t so_hang_cu = chup_.hang.size();
  std::vector<std::size_t> chay;
  std::vector<bool> giu_hang(so_hang);
  std::size_t so_giu = 0;
  for (std::size_t i = 0; i < so_hang; ++i) {
    const bool giu = i < so_hang_cu && cung_van_ban(chup.hang[i], moi, chup_.hang[i], cu);
    giu_hang[i] = giu;
    so_giu += giu ? 1 : 0;
    them_vao_chay(chay, giu);
  }
  if (chay.size() % 2 == 1) chay.push_back(0);

  std::vector<ThayThe> thay_the;
  const bool giu_ket_qua = so_hang == so_hang_cu && so_giu == so_hang;
  if (giu_ket_qua) {
    thay_the.push_back({chup.ket_qua, "ket_qua"});
    chay.clear();
  } else if (so_giu > 0) {
    thay_the.push_back({chup.ket_qua, {}});
  } else {
    chay.clear();
  }
  if (cung_van_ban(chup.file_mau_chon, moi, chup_.file_mau_chon, cu)) {
    thay_the.push_back({chup.file_mau_chon, "file_mau_chon"});
  }
  if (cung_van_ban(chup.file_mau_bo_qua, moi, chup_.file_mau_bo_qua, cu)) {
    thay_the.push_back({chup.file_mau_bo_qua, "file_mau_bo_qua"});
  }
  if (thay_the.empty()) return false;
  std::sort(thay_the.begin(), thay_the.end(),
            [](const ThayThe& a, const ThayThe& b) { return a.doan.dau < b.doan.dau; });

  ra_.clear();
  ra_.reserve(moi.size() / 4 + 64);
  ra_ += "[\"";
  ra_ += ma_;
  ra_ += "\",[";
  bool dau_tien = true;
  for (const ThayThe& t : thay_the) {
    if (t.khoa.empty()) continue;
    if (!dau_tien) ra_ += ',';
    dau_tien = false;
    ra_ += '"';
    ra_ += t.khoa;
    ra_ += '"';
  }
  ra_ += "],[";
  for (std::size_t i = 0; i < chay.size(); ++i) {
    if (i > 0) ra_ += ',';
    ra_ += std::to_string(chay[i]);
  }
  ra_ += "],";
  std::size_t da_chep = 0;
  for (const ThayThe& t : thay_the) {
    ra_.append(moi.substr(da_chep, t.doan.dau - da_chep));
    da_chep = t.doan.cuoi;
    if (!t.khoa.empty()) {
      ra_ += "null";
      continue;
    }
    ra_ += '[';
    bool hang_dau = true;
    for (std::size_t i = 0; i < so_hang; ++i) {
      if (giu_hang[i]) continue;
      if (!hang_dau) ra_ += ',';
      hang_dau = false;
      ra_.append(chup.hang[i].trong(moi));
    }
    ra_ += ']';
  }
  ra_.append(moi.substr(da_chep));
  ra_ += ']';
  return true;
}

}  // namespace dalvorine
