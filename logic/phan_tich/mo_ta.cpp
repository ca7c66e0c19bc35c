// What the page shows about the rules: the fate of every cluster of the main sample, and the one-line
// description of the rules, the name template and the extension change. Both read rules loosely and
// show what is stored, so the user sees the rules as they typed them.
#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/phan_tich/noi_bo.hpp"

namespace dalvorine {

namespace {

constexpr std::string_view QUY_TAC_MAC_DINH = "(mặc định)";

std::string nhan_hanh_dong(std::string_view hanh_dong) {
  for (const MucNhan& m : HANH_DONG)
    if (m.value == hanh_dong) return std::string(m.label);
  return std::string(hanh_dong);
}

std::string mo_ta_mot_quy_tac(const Rule& r) {
  const std::string gia_tri = noi_bo::doc_truong(r, "gia_tri", "");
  std::string hien_thi = gia_tri;
  if (noi_bo::doc_truong(r, "kieu_khop", noi_bo::KHOP_CHINH_XAC) != noi_bo::KHOP_REGEX) {
    // An example left empty says nothing to the user; the value does.
    const std::string vi_du = noi_bo::doc_truong(r, "vi_du", "");
    if (!vi_du.empty()) hien_thi = vi_du;
  }
  const std::string hanh_dong = noi_bo::doc_truong(r, "hanh_dong", "giu");
  std::string kq = "[" + hien_thi + "] " + nhan_hanh_dong(hanh_dong);
  const std::string thay_bang = noi_bo::doc_truong(r, "thay_bang", "");
  if (hanh_dong == "thay" && !thay_bang.empty()) kq += " → " + thay_bang;
  return kq;
}

void noi_phan(std::string& kq, std::string_view phan) {
  if (!kq.empty()) kq += " | ";
  kq += phan;
}

}  // namespace

std::vector<ClusterPreview> xem_truoc_cum(std::string_view stem, const std::vector<Rule>& quy_tac) {
  const BoQuyTac bo(quy_tac);
  std::vector<ClusterPreview> kq;
  for (Cluster& c : tach_stem(stem)) {
    const Rule* r = bo.tim(c.noi_dung);
    ClusterPreview p{std::move(c.noi_dung), std::move(c.phan_cach_sau), "giu", "",
                     std::string(QUY_TAC_MAC_DINH)};
    if (r) {
      p.hanh_dong = chuan_hoa_hanh_dong(lay_khoa(*r, "hanh_dong"));
      p.thay_bang = noi_bo::doc_truong(*r, "thay_bang", "");
      p.quy_tac = noi_bo::doc_truong(*r, "gia_tri", "");
    }
    kq.push_back(std::move(p));
  }
  return kq;
}

void to_json(Json& j, const ClusterPreview& p) {
  j = Json{{"noi_dung", p.noi_dung},
           {"phan_cach_sau", p.phan_cach_sau},
           {"hanh_dong", p.hanh_dong},
           {"thay_bang", p.thay_bang},
           {"quy_tac", p.quy_tac}};
}

std::string mo_ta_quy_tac(const std::vector<Rule>& quy_tac, std::string_view hau_to_mau,
                          std::int64_t stt_bat_dau, const std::optional<ExtensionChange>& doi_duoi,
                          std::optional<NgayThang> ngay) {
  std::string kq;
  for (const Rule& r : quy_tac) noi_phan(kq, mo_ta_mot_quy_tac(r));
  // A blank template composes nothing (the stem goes through unchanged), so it is not described.
  if (!cat_khoang_trang(hau_to_mau).empty()) {
    const std::string mau = thay_tat_ca(hau_to_mau, "{stem}", "…");
    std::string phan = "Ghép tên: " + mo_ta_hau_to_mau(mau, stt_bat_dau, ngay);
    if (co_stt_trong_mau(hau_to_mau)) phan += " (STT tăng theo từng file)";
    noi_phan(kq, phan);
  }
  if (doi_duoi) {
    const std::string duoi = mo_ta_doi_duoi(*doi_duoi);
    if (!duoi.empty()) noi_phan(kq, duoi);
  }
  return kq;
}

}  // namespace dalvorine
