// Fuzz target: suffix configurations and name templates. The input read as JSON is a configuration
// (normalised, turned into a template, the template expanded); the raw bytes are also a template and a
// separator. Normalising twice must give what normalising once gave.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/ghep_ten.hpp"

using namespace dalvorine;

namespace {

void bao_neu_sai(bool dung) {
  if (!dung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* du_lieu, std::size_t co) {
  const std::string_view vao(reinterpret_cast<const char*>(du_lieu), co);
  const NgayThang ngay{2026, 3, 5};
  const Json cau_hinh = Json::parse(vao, nullptr, false);
  if (!cau_hinh.is_discarded()) {
    const SuffixConfig chuan = chuan_hoa_hau_to_cau_hinh(cau_hinh);
    const Json lan_mot = chuan;
    bao_neu_sai(Json(chuan_hoa_hau_to_cau_hinh(lan_mot)) == lan_mot);
    const MauTen mau = tao_mau_tu_cau_hinh(chuan);
    (void)tao_mau_tu_cau_hinh(cau_hinh);
    for (const std::int64_t chi_so : {std::int64_t{0}, std::int64_t{9999}, std::int64_t{1} << 62}) {
      (void)ghep_ten_theo_mau("bao_cao", mau.mau, chi_so, mau.stt_bat_dau, chuan.phan_cach, ngay);
    }
    (void)mo_ta_hau_to_mau(mau.mau, mau.stt_bat_dau, ngay);
    const ExtensionChange doi = chuan_hoa_doi_duoi(cau_hinh);
    (void)ap_dung_doi_duoi(".pdf", doi);
    (void)mo_ta_doi_duoi(doi);
    (void)chuan_hoa_phan_cach(cau_hinh);
    (void)chuan_hoa_thu_tu_hau_to(cau_hinh);
  }
  const std::string mau(vao);
  for (const std::int64_t stt : {std::int64_t{1}, std::int64_t{-5}, INT64_MAX}) {
    (void)ghep_ten_theo_mau(mau, mau, 3, stt, "_", ngay);
    (void)xu_ly_mau_hau_to(mau, INT64_MAX, stt, ngay);
  }
  (void)co_stt_trong_mau(mau);
  (void)lam_sach_mau_ghep(mau, mau.substr(0, 2));
  (void)chuan_hoa_phan_cach(Json(mau));
  return 0;
}
