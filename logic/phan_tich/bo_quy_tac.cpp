// A rule list prepared for many lookups: the folder scan asks it for every cluster of every file, so
// the priority order is fixed once, each distinct pattern is compiled once, and each distinct cluster
// text is answered once, from its equivalence key, computed once too. It answers exactly as khop_quy_tac
// tried over the list in priority order, and keeps count of what each rule decided, so that a scan tells
// the user about its rules without a second pass over the files.
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "logic/bieu_thuc.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"

namespace dalvorine {

namespace {

enum class Kieu { chinh_xac, regex, khong_khop };

struct QuyTacSan {
  std::size_t chi_so = 0;  // place in the caller's list
  Kieu kieu = Kieu::khong_khop;
  std::string gia_tri;                       // exact rules: the trimmed value's equivalence key
  noi_bo::MauChuan mau;                      // pattern rules
  noi_bo::KiemTraCoDinh kiem_tra = nullptr;  // a suggested pattern, tested without the engine
  std::size_t so_mau = 0;                    // other pattern rules: which compiled pattern
};

constexpr std::ptrdiff_t KHONG_CO = -1;
constexpr std::size_t VI_DU_TOI_DA = 3;

QuyTacSan chuan_bi_quy_tac(const Rule& r, std::size_t chi_so) {
  QuyTacSan q;
  q.chi_so = chi_so;
  const std::string kieu = noi_bo::doc_truong(r, "kieu_khop", noi_bo::KHOP_CHINH_XAC);
  if (kieu == noi_bo::KHOP_CHINH_XAC) {
    q.kieu = Kieu::chinh_xac;
    q.gia_tri = khoa_tuong_duong(cat_khoang_trang(noi_bo::doc_truong(r, "gia_tri", "")));
  } else if (kieu == noi_bo::KHOP_REGEX) {
    q.kieu = Kieu::regex;
    q.mau = noi_bo::chuan_bi_mau(lay_khoa(r, "gia_tri"));
    q.kiem_tra = noi_bo::kiem_tra_mau_co_dinh(q.mau.mau);
  }
  return q;
}

// Whether trimming could change the text: an end that is ASCII white space or not ASCII at all (the
// clusters of a stem arrive trimmed already, so this is almost always false).
bool co_the_can_cat(std::string_view s) {
  const auto la_bien = [](unsigned char c) {
    return c >= 0x80 || c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
  };
  return !s.empty() &&
         (la_bien(static_cast<unsigned char>(s.front())) || la_bien(static_cast<unsigned char>(s.back())));
}

// The answer for one distinct cluster text, with the text's equivalence key when that is not the text
// itself (rules are matched against the key, computed once per distinct text).
struct DaTim {
  std::ptrdiff_t quy_tac = KHONG_CO;
  std::string khoa;
};

struct HanhDongSan {
  std::string hanh_dong;
  std::string thay_bang;
};

// What one rule has decided so far.
struct DemQuyTac {
  std::int64_t so_file = 0;
  std::size_t file_cuoi = std::numeric_limits<std::size_t>::max();  // the last file counted
  std::vector<std::string> vi_du;
};

// The texts on which one compiled pattern hit the work bound. Remembered so that a text is never matched
// twice to the bound (two rules may share a pattern), and so that the note can name the first one.
struct QuaGioiHan {
  std::unordered_set<std::string, noi_bo::BamXem, std::equal_to<>> van_ban;
  std::string dau_tien;
};

std::string ghi_chu_cham(const QuaGioiHan& cham) {
  return "Biểu thức chạy quá lâu với " + std::to_string(cham.van_ban.size()) + " cụm (như “" + cham.dau_tien +
         "”) — các cụm đó được coi là không khớp.";
}

}  // namespace

struct BoQuyTac::DuLieu {
  const std::vector<Rule>* danh_sach = nullptr;
  std::vector<QuyTacSan> theo_uu_tien;
  std::vector<std::ptrdiff_t> thu_hang;  // for each rule of the list: its place in theo_uu_tien, or none
  std::vector<BieuThuc> bieu_thuc;
  std::vector<HanhDongSan> hanh_dong;  // for each rule of the caller's list, in its order
  mutable std::unordered_map<std::string, DaTim, noi_bo::BamXem, std::equal_to<>> da_tim;
  mutable std::vector<DemQuyTac> dem;            // for each rule of the list
  mutable std::vector<QuaGioiHan> qua_gioi_han;  // for each compiled pattern
  mutable std::size_t file_hien_tai = 0;

  std::ptrdiff_t tim(std::string_view noi_dung) const {
    std::string ban_cat;
    std::string_view da_cat = noi_dung;
    if (co_the_can_cat(noi_dung)) da_cat = ban_cat = cat_khoang_trang(noi_dung);
    std::ptrdiff_t tim_thay = KHONG_CO;
    if (const auto it = da_tim.find(da_cat); it != da_tim.end()) {
      tim_thay = it->second.quy_tac;
    } else {
      std::string khoa;
      if (!tinh_khoa_tuong_duong(da_cat, khoa)) khoa.clear();
      const std::string_view so_voi = khoa.empty() ? da_cat : std::string_view(khoa);
      for (const QuyTacSan& q : theo_uu_tien) {
        if (khop(q, so_voi)) {
          tim_thay = static_cast<std::ptrdiff_t>(q.chi_so);
          break;
        }
      }
      da_tim.emplace(std::string(da_cat), DaTim{tim_thay, std::move(khoa)});
      if (tim_thay != KHONG_CO) {
        auto& vi_du = dem[static_cast<std::size_t>(tim_thay)].vi_du;
        if (vi_du.size() < VI_DU_TOI_DA) vi_du.emplace_back(da_cat);
      }
    }
    if (tim_thay != KHONG_CO) {
      DemQuyTac& d = dem[static_cast<std::size_t>(tim_thay)];
      if (d.file_cuoi != file_hien_tai) {
        d.file_cuoi = file_hien_tai;
        ++d.so_file;
      }
    }
    return tim_thay;
  }

  bool khop(const QuyTacSan& q, std::string_view da_cat) const {
    switch (q.kieu) {
      case Kieu::chinh_xac:
        return da_cat == q.gia_tri;
      case Kieu::regex: {
        if (q.kiem_tra) return q.kiem_tra(da_cat);
        QuaGioiHan& cham = qua_gioi_han[q.so_mau];
        if (cham.van_ban.find(da_cat) != cham.van_ban.end()) return false;
        const KetQuaKhop kq = noi_bo::khop_mau(q.mau, bieu_thuc[q.so_mau], da_cat);
        if (kq == KetQuaKhop::qua_gioi_han) {
          if (cham.van_ban.empty()) cham.dau_tien = std::string(da_cat);
          cham.van_ban.emplace(da_cat);
        }
        return kq == KetQuaKhop::khop;
      }
      default:
        return false;
    }
  }

  // For a rule that decided nothing: the rule that decided most of the cluster texts it matches (the
  // earlier in priority order among equals), or none when it matches none of the texts looked up.
  std::optional<std::size_t> tim_quy_tac_che(const QuyTacSan& q) const {
    std::unordered_map<std::ptrdiff_t, std::size_t> so_cum;
    for (const auto& [van_ban, tim] : da_tim)
      if (tim.quy_tac != KHONG_CO && khop(q, tim.khoa.empty() ? std::string_view(van_ban) : tim.khoa))
        ++so_cum[tim.quy_tac];
    std::optional<std::size_t> kq;
    std::size_t nhieu_nhat = 0;
    for (const auto& [quyet_dinh, so] : so_cum) {
      const auto i = static_cast<std::size_t>(quyet_dinh);
      if (so > nhieu_nhat || (so == nhieu_nhat && thu_hang[i] < thu_hang[*kq])) {
        nhieu_nhat = so;
        kq = i;
      }
    }
    return kq;
  }

  std::string canh_bao(std::size_t i) const {
    if (thu_hang[i] == KHONG_CO) {
      return "Kiểu khớp “" + noi_bo::doc_truong((*danh_sach)[i], "kieu_khop", "") +
             "” không được hỗ trợ — quy tắc này không khớp cụm nào.";
    }
    const QuyTacSan& q = theo_uu_tien[static_cast<std::size_t>(thu_hang[i])];
    if (q.kieu != Kieu::regex || q.kiem_tra) return "";
    if (!bieu_thuc[q.so_mau].hop_le()) return "Biểu thức không hợp lệ — quy tắc này không khớp cụm nào.";
    const QuaGioiHan& cham = qua_gioi_han[q.so_mau];
    return cham.van_ban.empty() ? "" : ghi_chu_cham(cham);
  }
};

BoQuyTac::BoQuyTac(const std::vector<Rule>& danh_sach) : d_(std::make_unique<DuLieu>()) {
  d_->danh_sach = &danh_sach;
  std::vector<std::pair<std::int64_t, std::size_t>> thu_tu;
  thu_tu.reserve(danh_sach.size());
  for (std::size_t i = 0; i < danh_sach.size(); ++i) thu_tu.emplace_back(doc_uu_tien(danh_sach[i]), i);
  std::stable_sort(thu_tu.begin(), thu_tu.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  d_->hanh_dong.reserve(danh_sach.size());
  for (const Rule& r : danh_sach) {
    d_->hanh_dong.push_back({chuan_hoa_hanh_dong(lay_khoa(r, "hanh_dong")),
                             cat_khoang_trang(noi_bo::doc_truong(r, "thay_bang", ""))});
  }
  d_->dem.resize(danh_sach.size());
  d_->thu_hang.assign(danh_sach.size(), KHONG_CO);

  std::unordered_map<std::string, std::size_t> mau_da_dich;
  for (const auto& [uu_tien, i] : thu_tu) {
    QuyTacSan q = chuan_bi_quy_tac(danh_sach[i], i);
    if (q.kieu == Kieu::khong_khop) continue;  // it can never be the answer
    if (q.kieu == Kieu::regex && !q.kiem_tra) {
      const auto [it, moi] = mau_da_dich.try_emplace(q.mau.mau, d_->bieu_thuc.size());
      if (moi) d_->bieu_thuc.emplace_back(q.mau.mau);
      q.so_mau = it->second;
    }
    d_->thu_hang[i] = static_cast<std::ptrdiff_t>(d_->theo_uu_tien.size());
    d_->theo_uu_tien.push_back(std::move(q));
  }
  d_->qua_gioi_han.resize(d_->bieu_thuc.size());
}

BoQuyTac::~BoQuyTac() = default;

const Rule* BoQuyTac::tim(std::string_view noi_dung) const {
  const std::ptrdiff_t i = d_->tim(noi_dung);
  return i == KHONG_CO ? nullptr : &(*d_->danh_sach)[static_cast<std::size_t>(i)];
}

BoQuyTac::HanhDong BoQuyTac::hanh_dong(std::string_view noi_dung) const {
  const std::ptrdiff_t i = d_->tim(noi_dung);
  if (i == KHONG_CO) return {"giu", ""};
  const HanhDongSan& h = d_->hanh_dong[static_cast<std::size_t>(i)];
  return {h.hanh_dong, h.thay_bang};
}

bool BoQuyTac::rong() const {
  return d_->danh_sach->empty();
}

void BoQuyTac::ket_thuc_file() const {
  ++d_->file_hien_tai;
}

std::vector<ThongKeQuyTac> BoQuyTac::thong_ke() const {
  std::vector<ThongKeQuyTac> kq(d_->dem.size());
  for (std::size_t i = 0; i < kq.size(); ++i) {
    const DemQuyTac& d = d_->dem[i];
    kq[i].so_file = d.so_file;
    kq[i].vi_du = d.vi_du;
    if (d.so_file == 0 && d_->thu_hang[i] != KHONG_CO)
      kq[i].che_boi = d_->tim_quy_tac_che(d_->theo_uu_tien[static_cast<std::size_t>(d_->thu_hang[i])]);
  }
  // After the search for shadowing rules, which may have met slow texts of its own.
  for (std::size_t i = 0; i < kq.size(); ++i) kq[i].canh_bao = d_->canh_bao(i);
  return kq;
}

void to_json(Json& j, const ThongKeQuyTac& t) {
  j = Json{{"so_file", t.so_file},
           {"vi_du", t.vi_du},
           {"canh_bao", t.canh_bao},
           {"che_boi", t.che_boi ? Json(*t.che_boi) : Json()}};
}

}  // namespace dalvorine
