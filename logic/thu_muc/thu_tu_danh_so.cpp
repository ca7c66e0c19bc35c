// The order in which a scan numbers a folder's files: the listing order, the natural order of the names
// (runs of digits compared by their value, so CV-11 comes before CV-103) or the last-modified time, oldest
// first. Ties keep the listing order, so every order is total and the same folder always numbers alike.
#include <algorithm>
#include <numeric>

#include "logic/thu_muc/noi_bo.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine::thu_muc_noi_bo {

namespace {

bool la_chu_so(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int so_sanh_tu_nhien(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (la_chu_so(a[i]) && la_chu_so(b[j])) {
      // Whole runs by value: leading zeros do not count, a longer run is a larger number.
      std::size_t het_a = i, het_b = j;
      while (het_a < a.size() && la_chu_so(a[het_a])) ++het_a;
      while (het_b < b.size() && la_chu_so(b[het_b])) ++het_b;
      while (i + 1 < het_a && a[i] == '0') ++i;
      while (j + 1 < het_b && b[j] == '0') ++j;
      if (het_a - i != het_b - j) return het_a - i < het_b - j ? -1 : 1;
      if (const int c = a.substr(i, het_a - i).compare(b.substr(j, het_b - j)); c != 0) return c < 0 ? -1 : 1;
      i = het_a;
      j = het_b;
      continue;
    }
    // Bytes of UTF-8 compare in the order of their code points.
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::vector<std::size_t> thu_tu_danh_so(const std::vector<std::string_view>& ten, std::string_view cach,
                                        const std::vector<std::optional<nen_tang::ThoiDiemSua>>& thoi_diem) {
  std::vector<std::size_t> thu_tu(ten.size());
  std::iota(thu_tu.begin(), thu_tu.end(), std::size_t{0});
  if (cach == "so_trong_ten") {
    // Letters compare as the listing compares them, without regard to case.
    std::vector<std::string> khoa;
    khoa.reserve(ten.size());
    for (const auto t : ten) khoa.push_back(chu_thuong(t));
    std::stable_sort(thu_tu.begin(), thu_tu.end(),
                     [&](std::size_t x, std::size_t y) { return so_sanh_tu_nhien(khoa[x], khoa[y]) < 0; });
  } else if (cach == "ngay_sua" && thoi_diem.size() == ten.size()) {
    // A file whose time cannot be read comes after the others.
    std::stable_sort(thu_tu.begin(), thu_tu.end(), [&](std::size_t x, std::size_t y) {
      const auto& a = thoi_diem[x];
      const auto& b = thoi_diem[y];
      if (!a || !b) return a.has_value() && !b.has_value();
      return a->nano_giay < b->nano_giay;
    });
  }
  return thu_tu;
}

}  // namespace dalvorine::thu_muc_noi_bo
