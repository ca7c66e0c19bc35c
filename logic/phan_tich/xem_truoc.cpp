// Applying the rules to a stem and previewing a file's new name. Pure: the disk is never read, the date
// comes from the caller, and every stem (even one that is not valid UTF-8) gives an outcome.
#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"

namespace dalvorine {

namespace {

// One cluster as the join sees it: its output text (none when a rule deletes it) and the delimiter that
// follows its slot.
struct PhanGhep {
  std::optional<std::string_view> ra;
  std::string_view phan_cach_sau;
};

// Joins the clusters that stay. Nothing goes before the first of them or after the last; between two
// neighbours stands the delimiter after the first. Where deleted clusters lie between two that stay, "lien"
// joins them with nothing and "giu_phan_cach" with the delimiter after the first of the two.
template <typename DanhSach>
std::string noi_cac_phan(const DanhSach& phan, bool giu_phan_cach) {
  std::string ra;
  std::string_view cho;  // the delimiter that goes in front of the next cluster that stays
  for (const PhanGhep& p : phan) {
    if (!p.ra) {
      if (!giu_phan_cach) cho = {};
      continue;
    }
    if (!ra.empty()) ra += cho;
    ra += *p.ra;
    cho = p.phan_cach_sau;
  }
  return ra;
}

// The structure fingerprint of clusters already cut, built from their kinds as dau_an_cau_truc builds it.
std::string dau_an_cua_cum(const std::vector<std::pair<std::string_view, std::string_view>>& cum) {
  std::string kq;
  for (std::size_t i = 0; i < cum.size(); ++i) {
    if (i > 0) kq += '|';
    kq += noi_bo::phan_loai(cum[i].first);
    kq += cum[i].second.empty() ? std::string_view("∅") : cum[i].second;
  }
  return kq;
}

// The stem with its clusters in a structure's own order: the positions of the layout, each with the
// action its rule gives (looked up earlier, in stem order), a replace rule without text stopping only a
// cluster that is used. The joins are the layout's one delimiter, or else the stem's delimiters in their
// places (the clusters move, the delimiters stay), so the layout that lists every position in order changes
// nothing.
std::optional<std::string> theo_bo_cuc(const BoCucCauTruc& bo_cuc,
                                       const std::vector<std::pair<std::string_view, std::string_view>>& cum,
                                       const std::vector<BoQuyTac::HanhDong>& hd, bool giu_phan_cach) {
  std::vector<PhanGhep> phan;
  phan.reserve(bo_cuc.thu_tu.size());
  for (std::size_t k = 0; k < bo_cuc.thu_tu.size(); ++k) {
    const auto i = static_cast<std::size_t>(bo_cuc.thu_tu[k]);
    if (i >= cum.size()) continue;  // a layout is only looked up for stems of its structure
    PhanGhep p{cum[i].first, cum[k].second};
    if (hd[i].hanh_dong == "xoa") {
      p.ra.reset();
    } else if (hd[i].hanh_dong == "thay") {
      if (hd[i].thay_bang.empty()) return std::nullopt;
      p.ra = hd[i].thay_bang;
    }
    phan.push_back(p);
  }
  if (!bo_cuc.phan_cach) return noi_cac_phan(phan, giu_phan_cach);
  std::string ra;
  for (const PhanGhep& p : phan) {
    if (!p.ra) continue;
    if (!ra.empty()) ra += *bo_cuc.phan_cach;
    ra += *p.ra;
  }
  return ra;
}

// The stem reduced by the rules alone, or none when a cluster meets a replace rule without text.
std::optional<std::string> rut_gon_stem(std::string_view stem, const BoQuyTac& quy_tac,
                                        const TuyChonTen& tuy_chon) {
  const bool giu_phan_cach = tuy_chon.noi_khi_xoa == "giu_phan_cach";
  if (!tuy_chon.bo_cuc.empty()) {
    // Every cluster is still looked up: the rule list's counts tell what every rule decides in every file.
    std::vector<std::pair<std::string_view, std::string_view>> cum;
    std::vector<BoQuyTac::HanhDong> hd;
    noi_bo::duyet_cum(stem, [&](std::string_view noi_dung, std::string_view phan_cach_sau) {
      cum.emplace_back(noi_dung, phan_cach_sau);
      hd.push_back(quy_tac.hanh_dong(noi_dung));
    });
    if (const BoCucCauTruc* bc = tim_bo_cuc(tuy_chon, dau_an_cua_cum(cum)))
      return theo_bo_cuc(*bc, cum, hd, giu_phan_cach);
    std::vector<PhanGhep> phan;
    phan.reserve(cum.size());
    for (std::size_t i = 0; i < cum.size(); ++i) {
      if (hd[i].hanh_dong == "thay" && hd[i].thay_bang.empty()) return std::nullopt;
      phan.push_back({hd[i].hanh_dong == "xoa"    ? std::nullopt
                      : hd[i].hanh_dong == "thay" ? std::optional(hd[i].thay_bang)
                                                  : std::optional(cum[i].first),
                      cum[i].second});
    }
    return noi_cac_phan(phan, giu_phan_cach);
  }

  std::string ra;
  std::string_view cho;  // the delimiter that goes in front of the next cluster that stays
  bool thieu_thay_the = false;
  noi_bo::duyet_cum(stem, [&](std::string_view noi_dung, std::string_view phan_cach_sau) {
    const BoQuyTac::HanhDong hd = quy_tac.hanh_dong(noi_dung);
    // The stem is settled, but the remaining clusters are still looked up: the rule list's counts tell
    // what every rule decides in every file, the files that wait for a replacement text included.
    if (thieu_thay_the) return;
    if (hd.hanh_dong == "xoa") {
      // Clusters on both sides of a deleted one are joined directly, unless the options keep the
      // delimiter after the first of them.
      if (!giu_phan_cach) cho = {};
      return;
    }
    std::string_view phan = noi_dung;
    if (hd.hanh_dong == "thay") {
      phan = hd.thay_bang;
      if (phan.empty()) {
        thieu_thay_the = true;
        return;
      }
    }
    if (!ra.empty()) ra += cho;
    ra += phan;
    cho = phan_cach_sau;
  });
  if (thieu_thay_the) return std::nullopt;
  return ra;
}

}  // namespace

KetQuaStem ap_dung_quy_tac_len_stem(std::string_view stem, const BoQuyTac& quy_tac,
                                    std::string_view hau_to_mau, std::int64_t chi_so,
                                    std::int64_t stt_bat_dau, std::string_view phan_cach,
                                    std::optional<NgayThang> ngay, const TuyChonTen& tuy_chon) {
  std::optional<std::string> rut_gon = rut_gon_stem(stem, quy_tac, tuy_chon);
  if (!rut_gon) return {std::nullopt, std::string(KQ_CHO_THAY)};
  std::string moi = hau_to_mau.empty()
                        ? std::move(*rut_gon)
                        : ghep_ten_theo_mau(*rut_gon, hau_to_mau, chi_so, stt_bat_dau, phan_cach, ngay);
  if (tuy_chon.co_lam_sach()) moi = lam_sach_ten(moi, tuy_chon);
  if (moi.empty()) return {std::nullopt, std::string(KQ_RONG)};
  return {std::move(moi), std::string(KQ_OK)};
}

KetQuaStem ap_dung_quy_tac_len_stem(std::string_view stem, const std::vector<Rule>& quy_tac,
                                    std::string_view hau_to_mau, std::int64_t chi_so,
                                    std::int64_t stt_bat_dau, std::string_view phan_cach,
                                    std::optional<NgayThang> ngay) {
  return ap_dung_quy_tac_len_stem(stem, BoQuyTac(quy_tac), hau_to_mau, chi_so, stt_bat_dau, phan_cach, ngay);
}

NamePreview xem_truoc_ten(std::string_view stem, std::string_view ext, const BoQuyTac& quy_tac,
                          std::string_view hau_to_mau, std::int64_t chi_so, std::int64_t stt_bat_dau,
                          const std::optional<ExtensionChange>& doi_duoi, std::string_view phan_cach,
                          std::optional<NgayThang> ngay, const TuyChonTen& tuy_chon) {
  const KetQuaStem kq =
      ap_dung_quy_tac_len_stem(stem, quy_tac, hau_to_mau, chi_so, stt_bat_dau, phan_cach, ngay, tuy_chon);
  const std::string duoi_moi = ap_dung_doi_duoi(ext, doi_duoi.value_or(ExtensionChange{}));
  if (kq.ma == KQ_CHO_THAY) return {std::string(TEN_THIEU_THAY_THE), std::string(TT_CHO)};
  if (kq.ma == KQ_RONG) return {std::string(TEN_RONG), std::string(TT_BO_QUA)};
  std::string ten_moi = *kq.stem_moi + duoi_moi;
  // Byte equality: a change of letter case alone is a change and gets renamed.
  const bool khong_doi = ten_moi.size() == stem.size() + ext.size() && ten_moi.starts_with(stem) &&
                         std::string_view(ten_moi).substr(stem.size()) == ext;
  return {std::move(ten_moi), std::string(khong_doi ? TT_BO_QUA : TT_OK)};
}

NamePreview xem_truoc_ten(std::string_view stem, std::string_view ext, const std::vector<Rule>& quy_tac,
                          std::string_view hau_to_mau, std::int64_t chi_so, std::int64_t stt_bat_dau,
                          const std::optional<ExtensionChange>& doi_duoi, std::string_view phan_cach,
                          std::optional<NgayThang> ngay) {
  return xem_truoc_ten(stem, ext, BoQuyTac(quy_tac), hau_to_mau, chi_so, stt_bat_dau, doi_duoi, phan_cach,
                       ngay);
}

void to_json(Json& j, const NamePreview& p) {
  j = Json{{"ten_moi", p.ten_moi}, {"trang_thai", p.trang_thai}};
}

}  // namespace dalvorine
