// A rule list prepared for many lookups: the folder scan asks it for every cluster of every file, so
// the priority order is fixed once, each distinct pattern is compiled once, and each distinct cluster
// text is answered once. It answers exactly as khop_quy_tac tried over the list in priority order.
#include <algorithm>
#include <unordered_map>

#include "logic/bieu_thuc.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"

namespace dalvorine {

namespace {

enum class Kieu { chinh_xac, regex, khong_khop };

struct QuyTacSan {
  std::size_t chi_so = 0;  // place in the caller's list
  Kieu kieu = Kieu::khong_khop;
  std::string gia_tri;                       // exact rules: the trimmed value
  noi_bo::MauChuan mau;                      // pattern rules
  noi_bo::KiemTraCoDinh kiem_tra = nullptr;  // a suggested pattern, tested without the engine
  std::size_t so_mau = 0;                    // other pattern rules: which compiled pattern
};

constexpr std::ptrdiff_t KHONG_CO = -1;

QuyTacSan chuan_bi_quy_tac(const Rule& r, std::size_t chi_so) {
  QuyTacSan q;
  q.chi_so = chi_so;
  const std::string kieu = noi_bo::doc_truong(r, "kieu_khop", noi_bo::KHOP_CHINH_XAC);
  if (kieu == noi_bo::KHOP_CHINH_XAC) {
    q.kieu = Kieu::chinh_xac;
    q.gia_tri = cat_khoang_trang(noi_bo::doc_truong(r, "gia_tri", ""));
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

struct HanhDongSan {
  std::string hanh_dong;
  std::string thay_bang;
};

}  // namespace

struct BoQuyTac::DuLieu {
  const std::vector<Rule>* danh_sach = nullptr;
  std::vector<QuyTacSan> theo_uu_tien;
  std::vector<BieuThuc> bieu_thuc;
  std::vector<HanhDongSan> hanh_dong;  // for each rule of the caller's list, in its order
  mutable std::unordered_map<std::string, std::ptrdiff_t, noi_bo::BamXem, std::equal_to<>> da_tim;

  std::ptrdiff_t tim(std::string_view noi_dung) const {
    std::string ban_cat;
    std::string_view da_cat = noi_dung;
    if (co_the_can_cat(noi_dung)) da_cat = ban_cat = cat_khoang_trang(noi_dung);
    if (const auto it = da_tim.find(da_cat); it != da_tim.end()) return it->second;
    std::ptrdiff_t tim_thay = KHONG_CO;
    for (const QuyTacSan& q : theo_uu_tien) {
      if (khop(q, da_cat)) {
        tim_thay = static_cast<std::ptrdiff_t>(q.chi_so);
        break;
      }
    }
    da_tim.emplace(std::string(da_cat), tim_thay);
    return tim_thay;
  }

  bool khop(const QuyTacSan& q, std::string_view da_cat) const {
    switch (q.kieu) {
      case Kieu::chinh_xac:
        return da_cat == q.gia_tri;
      case Kieu::regex:
        if (q.kiem_tra) return q.kiem_tra(da_cat);
        return noi_bo::khop_mau(q.mau, bieu_thuc[q.so_mau], da_cat);
      default:
        return false;
    }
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

  std::unordered_map<std::string, std::size_t> mau_da_dich;
  for (const auto& [uu_tien, i] : thu_tu) {
    QuyTacSan q = chuan_bi_quy_tac(danh_sach[i], i);
    if (q.kieu == Kieu::khong_khop) continue;  // it can never be the answer
    if (q.kieu == Kieu::regex && !q.kiem_tra) {
      const auto [it, moi] = mau_da_dich.try_emplace(q.mau.mau, d_->bieu_thuc.size());
      if (moi) d_->bieu_thuc.emplace_back(q.mau.mau);
      q.so_mau = it->second;
    }
    d_->theo_uu_tien.push_back(std::move(q));
  }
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

}  // namespace dalvorine
