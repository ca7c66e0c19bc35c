// The benchmark folders. Names come from a small table of structures filled by our own generator (not the
// standard distributions, whose output differs between libraries), so a figure measured here names the
// same folder on any machine.
#include "bench/tao_ten.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace dalvorine::bench {

namespace {

// splitmix64: tiny, fast and identical everywhere.
class NgauNhien {
 public:
  // The seed becomes the whole state, so equal seeds give equal sequences.
  explicit NgauNhien(std::uint64_t so) : s_(so) {}
  // Each call adds a fixed increment to the state, then mixes the result with xor-shifts and
  // multiplications. The output depends only on the seed and the number of earlier calls.
  std::uint64_t tiep() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number in [tu, den].
  int trong(int tu, int den) {
    // Requires den >= tu. trong(1, 3) takes tiep() % 3, which is 0 to 2, and adds 1, giving 1 to
    // 3.
    return tu + static_cast<int>(tiep() % static_cast<std::uint64_t>(den - tu + 1));
  }
  template <std::size_t N>
  std::string_view chon(const std::array<std::string_view, N>& bang) {
    return bang[tiep() % N];
  }

 private:
  // This is the only state. Every helper below draws from it in a fixed order, so reordering the
  // calls inside a generator changes the names it makes.
  std::uint64_t s_;
};

// These tables, like the structure table, are part of what a seed means. Editing or reordering any
// entry changes every folder made from that seed.
constexpr std::array<std::string_view, 8> DON_VI{"UBND", "SoTC",    "Phòng KH", "BGĐ",
                                                 "TTYT", "Sở GDĐT", "CT",       "VP"};
constexpr std::array<std::string_view, 8> HO_TEN{"Nguyễn Văn An", "Trần Thị Bình", "Lê Hoàng",
                                                 "Phạm Minh Đức", "Võ Thị Hồng",   "Đặng Quốc Việt",
                                                 "Bùi Ngọc Ánh",  "Hoàng Thu Hà"};
constexpr std::array<std::string_view, 7> KY{"signed", "scan", "scanned", "copy", "sign", "SCAN", "Signed"};
constexpr std::array<std::string_view, 10> LA_MA{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};

// A number of `tu` to `den` digits, leading zeros allowed ("015").
std::string so(NgauNhien& r, int tu, int den) {
  // Draws the digit count first, then one value per digit. so(r, 1, 3) consumes between 2 and 4
  // values and can return "015".
  std::string kq(static_cast<std::size_t>(r.trong(tu, den)), '0');
  for (char& c : kq) c = static_cast<char>('0' + r.trong(0, 9));
  return kq;
}

std::string nam(NgauNhien& r) {
  return std::to_string(r.trong(2015, 2025));
}

std::string hai_so(int x) {
  // Pads to two digits: 7 becomes "07" and 12 stays "12".
  return (x < 10 ? "0" : "") + std::to_string(x);
}

struct CauTruc {
  // The weights sum to 101. A weight of 12 means about 12 picks in 101.
  int trong_so;  // how often, out of the sum of all weights
  std::function<std::string(NgauNhien&)> tao;
};

std::string s(std::string_view v) {
  return std::string(v);
}

const std::vector<CauTruc>& bang_cau_truc() {
  // The table is built on the first call and shared by every later call.
  static const std::vector<CauTruc> bang{
      {12, [](NgauNhien& r) { return "HD_" + nam(r) + "_" + so(r, 1, 3) + "-" + s(r.chon(KY)) + ".pdf"; }},
      {6, [](NgauNhien& r) { return "Đơn ĐK_" + so(r, 1, 4) + ".pdf"; }},
      {6,
       [](NgauNhien& r) { return "BaoCao.Q" + std::to_string(r.trong(1, 4)) + "_" + nam(r) + "-scan.pdf"; }},
      {5, [](NgauNhien& r) { return "CV-" + so(r, 4, 4) + "_copy.docx"; }},
      {6, [](NgauNhien& r) { return "QĐ-" + so(r, 1, 3) + "-" + s(r.chon(DON_VI)) + ".pdf"; }},
      {5, [](NgauNhien& r) { return "Tờ trình " + so(r, 1, 3) + "_" + nam(r) + ".pdf"; }},
      {4,
       [](NgauNhien& r) {
         // Gives names such as "Biên bản họp_07.11.2019.pdf", with the day in 1..28 and the month
         // in 1..12.
         return "Biên bản họp_" + hai_so(r.trong(1, 28)) + "." + hai_so(r.trong(1, 12)) + "." + nam(r) +
                ".pdf";
       }},
      {8, [](NgauNhien& r) { return "HopDong_" + so(r, 1, 6) + "_KH-" + s(r.chon(HO_TEN)) + ".pdf"; }},
      {8, [](NgauNhien& r) { return "scan_" + so(r, 6, 6) + ".pdf"; }},
      {6, [](NgauNhien& r) { return "Hóa đơn GTGT-" + so(r, 1, 6) + ".pdf"; }},
      {5, [](NgauNhien& r) { return "CongVan." + so(r, 1, 4) + "." + nam(r) + "-signed.pdf"; }},
      {6, [](NgauNhien& r) { return "DK_" + so(r, 1, 5) + "_" + s(r.chon(HO_TEN)) + ".pdf"; }},
      {3,
       [](NgauNhien& r) {
         return "Báo cáo tháng " + std::to_string(r.trong(1, 12)) + "-" + nam(r) + "_" + s(r.chon(KY)) +
                ".xlsx";
       }},
      {3, [](NgauNhien& r) { return "IMG_" + so(r, 4, 4) + ".jpg"; }},
      {2, [](NgauNhien& r) { return "Phụ lục " + s(r.chon(LA_MA)) + "_" + so(r, 1, 2) + ".docx"; }},
      {4, [](NgauNhien& r) { return "Giấy mời_" + so(r, 1, 3) + "-copy.pdf"; }},
      {3, [](NgauNhien& r) { return "TB-" + so(r, 1, 4) + "_" + nam(r) + ".PDF"; }},
      {3, [](NgauNhien& r) { return "ke-hoach_" + nam(r) + "_v" + so(r, 1, 1) + ".pdf"; }},
      {2,
       [](NgauNhien& r) { return "Đơn xin nghỉ phép - " + s(r.chon(HO_TEN)) + "_" + so(r, 1, 3) + ".pdf"; }},
      {4, [](NgauNhien& r) { return so(r, 1, 6) + ".pdf"; }},
  };
  return bang;
}

[[noreturn]] void bao_loi_he_thong(const std::string& viec, const std::string& duong_dan) {
  throw std::runtime_error(viec + " " + duong_dan + ": " + std::strerror(errno));
}

}  // namespace

std::vector<std::string> tao_ten_file(std::size_t so_file, std::uint64_t so_co_dinh) {
  const auto& bang = bang_cau_truc();
  int tong_trong_so = 0;
  for (const auto& c : bang) tong_trong_so += c.trong_so;
  NgauNhien r(so_co_dinh);
  std::vector<std::string> kq;
  kq.reserve(so_file);
  std::unordered_set<std::string> da_co;
  while (kq.size() < so_file) {
    // Picks a structure by weight. For con = 15, the first weight is 12, so 15 >= 12 and con
    // becomes 3 with i = 1. Then 3 < 6, so the "Đơn ĐK_" structure is chosen. The loop ends
    // because con is always below the total weight.
    int con = r.trong(0, tong_trong_so - 1);
    std::size_t i = 0;
    while (con >= bang[i].trong_so) con -= bang[i++].trong_so;
    std::string ten = bang[i].tao(r);
    // A duplicate name is dropped, but the values it drew stay consumed. The list is therefore the
    // first so_file distinct names in draw order, and a larger count with the same seed extends
    // the same list.
    if (da_co.insert(ten).second) kq.push_back(std::move(ten));
  }
  return kq;
}

void tao_thu_muc(const std::string& thu_muc, const std::vector<std::string>& ten) {
  // Throws if the folder already exists, so callers remove it first with xoa_thu_muc.
  if (::mkdir(thu_muc.c_str(), 0755) != 0) bao_loi_he_thong("mkdir", thu_muc);
  const int fd_thu_muc = ::open(thu_muc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_thu_muc < 0) bao_loi_he_thong("open", thu_muc);
  for (const auto& t : ten) {
    // Each file is created empty and relative to the folder's descriptor. O_EXCL makes a repeated
    // name in `ten` throw instead of reopening the file.
    const int fd = ::openat(fd_thu_muc, t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) bao_loi_he_thong("create", thu_muc + "/" + t);
    ::close(fd);
  }
  ::close(fd_thu_muc);
}

void tao_ban_sao(const std::string& thu_muc, const std::vector<std::string>& ten) {
  // sync flushes the system's pending writes before returning. This keeps the copy's creation from
  // spilling into the step that follows it.
  tao_thu_muc(thu_muc, ten);
  ::sync();
}

// Returns every entry except "." and "..", unsorted and in readdir order.
std::vector<std::string> ten_trong_thu_muc(const std::string& thu_muc) {
  DIR* d = ::opendir(thu_muc.c_str());
  if (!d) bao_loi_he_thong("opendir", thu_muc);
  std::vector<std::string> kq;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view t = e->d_name;
    if (t != "." && t != "..") kq.emplace_back(t);
  }
  ::closedir(d);
  return kq;
}

void xoa_thu_muc(const std::string& thu_muc) {
  struct stat st;
  // A folder that does not exist is treated as already removed.
  if (::stat(thu_muc.c_str(), &st) != 0 && errno == ENOENT) return;
  // Names first, removal after: a folder is not changed while it is being read.
  for (const auto& t : ten_trong_thu_muc(thu_muc)) {
    const std::string duong_dan = thu_muc + "/" + t;
    // Only entries that unlink can remove are handled. A subfolder inside makes this throw before
    // rmdir is reached.
    if (::unlink(duong_dan.c_str()) != 0) bao_loi_he_thong("unlink", duong_dan);
  }
  if (::rmdir(thu_muc.c_str()) != 0) bao_loi_he_thong("rmdir", thu_muc);
}

}  // namespace dalvorine::bench
