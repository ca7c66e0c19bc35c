// Clusters, cluster kinds and structure fingerprints. The same cut serves samples, rules and every file
// of a folder, so they always agree on what a cluster is. Every text gives a result, even one that is
// not valid UTF-8; the kind tests are safe to run from several threads at once.
#include <unordered_map>
#include <unordered_set>

#include "logic/bieu_thuc.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

namespace {

char thuong_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool bang_nhau_ascii_khong_hoa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (thuong_ascii(a[i]) != thuong_ascii(b[i])) return false;
  return true;
}

bool la_chu_tu_ascii(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Plain-ASCII texts are by far the common case and cannot meet "đ" or "ơ" under case folding, so the
// three word tests reduce to byte comparisons; any other text goes through the patterns themselves.
// A BieuThuc reuses its matcher, hence one copy per thread.
const BieuThuc& mau_sig() {
  thread_local const BieuThuc bt("(signed|sign|scan|scanned|copy)");
  return bt;
}
const BieuThuc& mau_dk() {
  thread_local const BieuThuc bt(R"((đơn\s*đk|đk|\bdk\b))");
  return bt;
}
const BieuThuc& mau_don() {
  thread_local const BieuThuc bt("đơn");
  return bt;
}

bool la_tu_ky(std::string_view s) {
  if (!la_ascii(s)) return mau_sig().khop_toan_bo(s);
  for (std::string_view tu : {"signed", "sign", "scan", "scanned", "copy"})
    if (bang_nhau_ascii_khong_hoa(s, tu)) return true;
  return false;
}

bool co_dau_dk(std::string_view s) {
  if (!la_ascii(s)) return mau_dk().tim_thay(s);
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (thuong_ascii(s[i]) != 'd' || thuong_ascii(s[i + 1]) != 'k') continue;
    const bool bien_truoc = i == 0 || !la_chu_tu_ascii(s[i - 1]);
    const bool bien_sau = i + 2 == s.size() || !la_chu_tu_ascii(s[i + 2]);
    if (bien_truoc && bien_sau) return true;
  }
  return false;
}

bool la_tu_don(std::string_view s) {
  return !la_ascii(s) && mau_don().khop_toan_bo(s);
}

bool la_so_dai(std::string_view s) {
  return la_chu_so(s) && dem_ky_tu(s) >= 4;
}

}  // namespace

namespace noi_bo {

std::string_view phan_loai(std::string_view da_cat) {
  // Spellings that look the same are one word: the tests read the text's equivalence key.
  std::string khoa;
  if (tinh_khoa_tuong_duong(da_cat, khoa)) return phan_loai_khoa(khoa);
  return phan_loai_khoa(da_cat);
}

std::string_view phan_loai_khoa(std::string_view da_cat) {
  if (la_chu_so(da_cat)) return LOAI_NUM;
  if (la_tu_ky(da_cat)) return LOAI_SIG;
  if (co_dau_dk(da_cat)) return LOAI_DK;
  if (la_tu_don(da_cat)) return LOAI_DON;
  return LOAI_TXT;
}

KiemTraCoDinh kiem_tra_mau_co_dinh(std::string_view mau) {
  // "^\d+$" and "^\d{4,}$" match whole texts of Nd digits; ".*(X).*" searched finds X anywhere, since
  // both ".*" may match nothing; the other two match whole texts, as the kind tests do.
  if (mau == MAU_SO) return la_chu_so;
  if (mau == MAU_SO_DAI) return la_so_dai;
  if (mau == MAU_SIG) return la_tu_ky;
  if (mau == MAU_DK) return co_dau_dk;
  if (mau == MAU_DON) return la_tu_don;
  return nullptr;
}

}  // namespace noi_bo

std::vector<Cluster> tach_stem(std::string_view stem) {
  std::vector<Cluster> kq;
  noi_bo::duyet_cum(stem, [&kq](std::string_view noi_dung, std::string_view phan_cach_sau) {
    kq.push_back({static_cast<int>(kq.size()), std::string(noi_dung), std::string(phan_cach_sau)});
  });
  return kq;
}

SampleInfo phan_tich_file_mau(std::string_view ten_file) {
  TenVaDuoi tach = tach_duoi(ten_file);
  SampleInfo kq{std::string(ten_file), std::move(tach.stem), std::move(tach.ext), {}};
  kq.cum = tach_stem(kq.stem);
  return kq;
}

std::string loai_cum(std::string_view noi_dung) {
  return std::string(noi_bo::phan_loai(cat_khoang_trang(noi_dung)));
}

namespace {

// The fingerprint written into `kq` (emptied first), so that a caller fingerprinting many names can
// reuse one buffer; `loai_cua` gives the kind of a cluster text.
template <typename LoaiCua>
void ghi_dau_an_cau_truc(std::string& kq, std::string_view stem, LoaiCua&& loai_cua) {
  kq.clear();
  noi_bo::duyet_cum(stem, [&](std::string_view noi_dung, std::string_view phan_cach_sau) {
    if (!kq.empty()) kq += '|';
    kq += loai_cua(noi_dung);
    kq += phan_cach_sau.empty() ? std::string_view("∅") : phan_cach_sau;
  });
}

// The kinds of the cluster texts that need the patterns (those beyond ASCII), remembered over one pass
// through many names: a folder repeats a handful of words such as "Đơn ĐK" thousands of times.
class LoaiDaBiet {
 public:
  std::string_view operator()(std::string_view noi_dung) {
    if (la_ascii(noi_dung)) return noi_bo::phan_loai(noi_dung);
    if (const auto it = da_biet_.find(noi_dung); it != da_biet_.end()) return it->second;
    const std::string_view loai = noi_bo::phan_loai(noi_dung);  // one of the constant kind names
    da_biet_.emplace(std::string(noi_dung), loai);
    return loai;
  }

 private:
  std::unordered_map<std::string, std::string_view, noi_bo::BamXem, std::equal_to<>> da_biet_;
};

}  // namespace

std::string dau_an_cau_truc(std::string_view stem) {
  std::string kq;
  ghi_dau_an_cau_truc(kq, stem, noi_bo::phan_loai);
  return kq;
}

std::string mo_ta_cau_truc(std::string_view stem) {
  std::string kq;
  noi_bo::duyet_cum(stem, [&kq](std::string_view noi_dung, std::string_view phan_cach_sau) {
    if (!kq.empty()) kq += " · ";
    kq += noi_bo::phan_loai(noi_dung);
    kq += phan_cach_sau;
  });
  return kq;
}

DaiDienVaBoQua loc_file_mau_dai_dien(const std::vector<std::string>& danh_sach_ten) {
  DaiDienVaBoQua kq;
  // A folder holds a few dozen structures among its thousands of names: a fingerprint is stored only the
  // first time it is met.
  std::unordered_set<std::string> da_gap;
  std::string dau_an;
  LoaiDaBiet loai_cua;
  for (const std::string& ten : danh_sach_ten) {
    ghi_dau_an_cau_truc(dau_an, tach_duoi_xem(ten).stem, loai_cua);
    if (!da_gap.contains(dau_an)) {
      da_gap.insert(dau_an);
      kq.dai_dien.push_back(ten);
    } else {
      kq.bo_qua.push_back(ten);
    }
  }
  return kq;
}

void to_json(Json& j, const Cluster& c) {
  j = Json{{"vi_tri", c.vi_tri}, {"noi_dung", c.noi_dung}, {"phan_cach_sau", c.phan_cach_sau}};
}

void to_json(Json& j, const SampleInfo& s) {
  j = Json{{"ten_day_du", s.ten_day_du}, {"stem", s.stem}, {"ext", s.ext}, {"cum", s.cum}};
}

void to_json(Json& j, const std::optional<SampleInfo>& s) {
  if (s)
    to_json(j, *s);
  else
    j = Json::object();
}

}  // namespace dalvorine
