// The clock seam: the one place in the core that reads today's local date, and the date's text forms.
#include <ctime>
#include <string>

#include "logic/ghep_ten.hpp"

namespace dalvorine {

namespace {

std::string hai_chu_so(int n) {
  std::string s = std::to_string(n % 100);
  return s.size() < 2 ? "0" + s : s;
}

std::string bon_chu_so(int n) {
  std::string s = std::to_string(n);
  while (s.size() < 4) s.insert(s.begin(), '0');
  return s;
}

bool la_nam_nhuan(int nam) {
  return (nam % 4 == 0 && nam % 100 != 0) || nam % 400 == 0;
}

}  // namespace

NgayThang hom_nay() {
  const std::time_t bay_gio = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  const bool doc_duoc = localtime_s(&tm, &bay_gio) == 0;
#else
  const bool doc_duoc = localtime_r(&bay_gio, &tm) != nullptr;
#endif
  // A clock that cannot be read must not put a day 0 into names; the epoch date is at least a real date.
  if (!doc_duoc) return NgayThang{};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<NgayThang> doc_ngay_iso(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto so = [&](std::size_t dau, std::size_t dai) -> int {
    int n = 0;
    for (std::size_t i = dau; i < dau + dai; ++i) {
      if (s[i] < '0' || s[i] > '9') return -1;
      n = n * 10 + (s[i] - '0');
    }
    return n;
  };
  const int nam = so(0, 4), thang = so(5, 2), ngay = so(8, 2);
  if (nam < 1 || thang < 1 || thang > 12 || ngay < 1) return std::nullopt;
  static constexpr int SO_NGAY[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int toi_da = SO_NGAY[thang - 1] + (thang == 2 && la_nam_nhuan(nam) ? 1 : 0);
  if (ngay > toi_da) return std::nullopt;
  return NgayThang{nam, thang, ngay};
}

std::string viet_ngay(const NgayThang& ngay, std::string_view dinh_dang) {
  const std::string dd = hai_chu_so(ngay.ngay), mm = hai_chu_so(ngay.thang), yyyy = bon_chu_so(ngay.nam),
                    yy = hai_chu_so(ngay.nam);
  if (dinh_dang == "dd-mm-yyyy") return dd + "-" + mm + "-" + yyyy;
  if (dinh_dang == "dd/mm/yyyy") return dd + "/" + mm + "/" + yyyy;
  if (dinh_dang == "ddmmyyyy") return dd + mm + yyyy;
  if (dinh_dang == "yyyymmdd") return yyyy + mm + dd;
  if (dinh_dang == "yyyy-mm-dd") return yyyy + "-" + mm + "-" + dd;
  if (dinh_dang == "dd-mm-yy") return dd + "-" + mm + "-" + yy;
  if (dinh_dang == "yyyy") return yyyy;
  if (dinh_dang == "mmyyyy") return mm + yyyy;
  return std::string();
}

}  // namespace dalvorine
