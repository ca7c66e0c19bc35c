// "fn:" handlers of the shell for name composition. Configurations and extension changes arrive as the
// raw maps the page would send (null = absent) and are normalised by the functions themselves; dates
// come from the shell's @today when a function has no date argument of its own.
#include "doi_ten_file/dong_lenh/ham_logic.hpp"

namespace dalvorine {

namespace {

// Registers the configuration handlers. Each one takes the raw map from argument 0 and leaves
// normalising to the core function it calls.
void dang_ky_cau_hinh(BangHamLogic& bang) {
  bang["hau_to_cau_hinh_mac_dinh"] = [](const Json&, const NguCanhHam&) {
    return Json(hau_to_cau_hinh_mac_dinh());
  };
  bang["chuan_hoa_phan_cach"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_phan_cach(doi_so_thu(a, 0)));
  };
  bang["chuan_hoa_thu_tu_hau_to"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_thu_tu_hau_to(doi_so_thu(a, 0)));
  };
  bang["chuan_hoa_hau_to_cau_hinh"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_hau_to_cau_hinh(doi_so_thu(a, 0)));
  };
  bang["tao_mau_tu_cau_hinh"] = [](const Json& a, const NguCanhHam&) {
    const MauTen mau = tao_mau_tu_cau_hinh(doi_so_thu(a, 0));
    // A name pattern is answered as a two-element list: the pattern text, then the sequence number
    // it starts from.
    return Json::array({mau.mau, mau.stt_bat_dau});
  };
  bang["phan_hau_to_theo_loai"] = [](const Json& a, const NguCanhHam&) {
    // The suffix configuration is normalised before it is split, and argument 1 is read with no
    // default.
    const auto manh = phan_hau_to_theo_loai(chuan_hoa_hau_to_cau_hinh(doi_so_thu(a, 0)), doc_van_ban(a, 1));
    // An empty optional from the core function is answered as JSON null.
    return manh ? Json(*manh) : Json();
  };
}

void dang_ky_mau(BangHamLogic& bang) {
  bang["ghep_ten_theo_mau"] = [](const Json& a, const NguCanhHam& nc) {
    // Missing arguments default to "" for texts and to 0 and 1 for the two numbers. The date is
    // always the shell's @today, since this call takes no date argument.
    return Json(ghep_ten_theo_mau(doc_van_ban(a, 0, ""), doc_van_ban(a, 1, ""), doc_so(a, 2, 0),
                                  doc_so(a, 3, 1), chuan_hoa_phan_cach(doi_so_thu(a, 4)), nc.hom_nay));
  };
  bang["xu_ly_mau_hau_to"] = [](const Json& a, const NguCanhHam& nc) {
    // An explicit date in argument 3 wins; without one, the @today date is used, which may itself
    // be none.
    const auto ngay = doc_ngay(a, 3);
    return Json(
        xu_ly_mau_hau_to(doc_van_ban(a, 0, ""), doc_so(a, 1, 0), doc_so(a, 2, 1), ngay ? ngay : nc.hom_nay));
  };
  bang["co_stt_trong_mau"] = [](const Json& a, const NguCanhHam&) {
    return Json(co_stt_trong_mau(doc_van_ban(a, 0, "")));
  };
  bang["mo_ta_hau_to_mau"] = [](const Json& a, const NguCanhHam& nc) {
    return Json(mo_ta_hau_to_mau(doc_van_ban(a, 0, ""), doc_so(a, 1, 1), nc.hom_nay));
  };
  bang["lam_sach_mau_ghep"] = [](const Json& a, const NguCanhHam&) {
    // The separator defaults to "_" when argument 1 is absent.
    return Json(lam_sach_mau_ghep(doc_van_ban(a, 0, ""), doc_van_ban(a, 1, "_")));
  };
}

void dang_ky_doi_duoi(BangHamLogic& bang) {
  bang["chuan_hoa_doi_duoi"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_doi_duoi(doi_so_thu(a, 0)));
  };
  bang["ap_dung_doi_duoi"] = [](const Json& a, const NguCanhHam&) {
    // The extension change is normalised from its raw map before it is applied to the name in
    // argument 0.
    return Json(ap_dung_doi_duoi(doc_van_ban(a, 0, ""), chuan_hoa_doi_duoi(doi_so_thu(a, 1))));
  };
  bang["mo_ta_doi_duoi"] = [](const Json& a, const NguCanhHam&) {
    return Json(mo_ta_doi_duoi(chuan_hoa_doi_duoi(doi_so_thu(a, 0))));
  };
  // Ignores its arguments and the context and answers the options list as the core function gives
  // it.
  bang["lay_doi_duoi_options"] = [](const Json&, const NguCanhHam&) { return lay_doi_duoi_options(); };
}

}  // namespace

// Fills `bang` with the configuration, pattern and extension handlers, in that order, under the
// names the shell calls after "fn:".
void dang_ky_ham_ghep_ten(BangHamLogic& bang) {
  dang_ky_cau_hinh(bang);
  dang_ky_mau(bang);
  dang_ky_doi_duoi(bang);
}

}  // namespace dalvorine
