// Applying the rules to a stem and previewing a file's new name. Pure: the disk is never read, the date
// comes from the caller, and every stem (even one that is not valid UTF-8) gives an outcome.
#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"

namespace dalvorine {

namespace {

// The stem reduced by the rules alone, or none when a cluster meets a replace rule without text.
std::optional<std::string> rut_gon_stem(std::string_view stem, const BoQuyTac& quy_tac) {
  std::string ra;
  std::string_view cho;  // the delimiter that goes in front of the next cluster that stays
  bool thieu_thay_the = false;
  noi_bo::duyet_cum(stem, [&](std::string_view noi_dung, std::string_view phan_cach_sau) {
    const BoQuyTac::HanhDong hd = quy_tac.hanh_dong(noi_dung);
    // The stem is settled, but the remaining clusters are still looked up: the rule list's counts tell
    // what every rule decides in every file, the files that wait for a replacement text included.
    if (thieu_thay_the) return;
    if (hd.hanh_dong == "xoa") {
      // Clusters on both sides of a deleted one are joined directly.
      cho = {};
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
  std::optional<std::string> rut_gon = rut_gon_stem(stem, quy_tac);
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
