// "fn:" handlers of the shell for the name-analysis functions (clusters, rules, previews). Arguments are
// positional as in the functions' signatures; records go out with their documented key order, and a
// function with several results answers them as a list in their documented order.
#include "doi_ten_file/dong_lenh/ham_logic.hpp"
#include "logic/phan_tich.hpp"

namespace dalvorine {

namespace {

// An extension change given as a map is normalised; null or absent means none.
std::optional<ExtensionChange> doc_doi_duoi(const Json& doi_so, std::size_t i) {
  // This helper sits in an unnamed namespace, so the helper of the same name in the folder
  // handlers does not clash with it at link time. Null means no change, and a map goes to
  // chuan_hoa_doi_duoi unchanged.
  const Json& v = doi_so_thu(doi_so, i);
  if (v.is_null()) return std::nullopt;
  if (!v.is_object()) throw LoiDoiSo("argument " + std::to_string(i + 1) + " must be a map or null");
  return chuan_hoa_doi_duoi(v);
}

Json ket_qua_stem(const KetQuaStem& kq) {
  // The answer always has two elements, and a missing new stem is written as null rather than left
  // out. For example, no stem with ma 2 gives [null, 2].
  return Json::array({kq.stem_moi ? Json(*kq.stem_moi) : Json(nullptr), kq.ma});
}

void dang_ky_cum(BangHamLogic& bang) {
  // Each of these cluster handlers reads only argument 0, and any further arguments are ignored.
  bang["tach_stem"] = [](const Json& a, const NguCanhHam&) { return Json(tach_stem(doc_van_ban(a, 0))); };
  bang["phan_tich_file_mau"] = [](const Json& a, const NguCanhHam&) {
    return Json(phan_tich_file_mau(doc_van_ban(a, 0)));
  };
  bang["loai_cum"] = [](const Json& a, const NguCanhHam&) { return Json(loai_cum(doc_van_ban(a, 0))); };
  bang["dau_an_cau_truc"] = [](const Json& a, const NguCanhHam&) {
    return Json(dau_an_cau_truc(doc_van_ban(a, 0)));
  };
  bang["mo_ta_cau_truc"] = [](const Json& a, const NguCanhHam&) {
    return Json(mo_ta_cau_truc(doc_van_ban(a, 0)));
  };
  bang["loc_file_mau_dai_dien"] = [](const Json& a, const NguCanhHam&) {
    const DaiDienVaBoQua kq = loc_file_mau_dai_dien(doc_danh_sach_van_ban(a, 0));
    // Two results are answered as a list, in the order [dai_dien, bo_qua].
    return Json::array({kq.dai_dien, kq.bo_qua});
  };
}

void dang_ky_quy_tac(BangHamLogic& bang) {
  bang["chuan_hoa_hanh_dong"] = [](const Json& a, const NguCanhHam&) {
    // The raw argument goes to the normaliser, so a left-out argument reaches it as null and is
    // not refused here.
    return Json(chuan_hoa_hanh_dong(doi_so_thu(a, 0)));
  };
  bang["chuan_hoa_quy_tac"] = [](const Json& a, const NguCanhHam&) {
    std::vector<Rule> quy_tac = doc_danh_sach_ban_ghi(a, 0);
    return Json(chuan_hoa_quy_tac(quy_tac));
  };
  bang["goi_y_mau_khop"] = [](const Json& a, const NguCanhHam&) {
    const MauKhop kq = goi_y_mau_khop(doc_van_ban(a, 0));
    return Json::array({kq.kieu_khop, kq.gia_tri});
  };
  bang["goi_y_hanh_dong"] = [](const Json& a, const NguCanhHam&) {
    return Json(goi_y_hanh_dong(doc_van_ban(a, 0)));
  };
  bang["uu_tien_quy_tac"] = [](const Json& a, const NguCanhHam&) {
    return Json(uu_tien_quy_tac(doc_van_ban(a, 0), doc_van_ban(a, 1)));
  };
  bang["chuan_hoa_regex_mau"] = [](const Json& a, const NguCanhHam&) {
    return Json(chuan_hoa_regex_mau(doi_so_thu(a, 0)));
  };
  bang["khop_quy_tac"] = [](const Json& a, const NguCanhHam&) {
    // Argument 2 is checked before argument 1 is read, so when both are wrong the error names
    // argument 2.
    const Json& quy_tac = doi_so_thu(a, 1);
    if (!quy_tac.is_object()) throw LoiDoiSo("argument 2 must be a map");
    return Json(khop_quy_tac(doc_van_ban(a, 0), quy_tac));
  };
  bang["tim_quy_tac"] = [](const Json& a, const NguCanhHam&) {
    const std::vector<Rule> danh_sach = doc_danh_sach_ban_ghi(a, 1);
    // tim_quy_tac answers a pointer into danh_sach, so the list must still exist when the pointer
    // is dereferenced. The match is copied out before the lambda returns, and no match becomes
    // null.
    const Rule* r = tim_quy_tac(doc_van_ban(a, 0), danh_sach);
    return r ? *r : Json(nullptr);
  };
  bang["tao_quy_tac_tu_file_mau"] = [](const Json& a, const NguCanhHam&) {
    const KetQuaTaoQuyTac kq = tao_quy_tac_tu_file_mau(doc_danh_sach_van_ban(a, 0));
    return Json::array({kq.quy_tac, kq.mau_chinh});
  };
  bang["tu_dong_tao_quy_tac_tu_thu_muc"] = [](const Json& a, const NguCanhHam&) {
    const KetQuaTuDong kq =
        tu_dong_tao_quy_tac_tu_thu_muc(doc_van_ban(a, 0), doc_danh_sach_van_ban(a, 1, true));
    return Json::array({kq.quy_tac, kq.mau_chinh, kq.dai_dien, kq.bo_qua, kq.tat_ca});
  };
}

void dang_ky_xem_truoc(BangHamLogic& bang) {
  bang["ap_dung_quy_tac_len_stem"] = [](const Json& a, const NguCanhHam& nc) {
    const std::vector<Rule> quy_tac = doc_danh_sach_ban_ghi(a, 1);
    // The defaults are "" for argument 2, 0 for argument 3, 1 for argument 4 and "_" for argument
    // 5. The date comes from @today when the shell set it. C++ does not fix the order in which
    // function arguments are evaluated, so when several arguments are wrong, which one the error
    // names is not fixed either.
    return ket_qua_stem(ap_dung_quy_tac_len_stem(doc_van_ban(a, 0), quy_tac, doc_van_ban(a, 2, ""),
                                                 doc_so(a, 3, 0), doc_so(a, 4, 1), doc_van_ban(a, 5, "_"),
                                                 nc.hom_nay));
  };
  bang["xem_truoc_ten"] = [](const Json& a, const NguCanhHam& nc) {
    const std::vector<Rule> quy_tac = doc_danh_sach_ban_ghi(a, 2);
    // Here the rules are argument 2, so every later position sits one step after its place in
    // ap_dung_quy_tac_len_stem. The extension change at position 6 may be null.
    return Json(xem_truoc_ten(doc_van_ban(a, 0), doc_van_ban(a, 1), quy_tac, doc_van_ban(a, 3, ""),
                              doc_so(a, 4, 0), doc_so(a, 5, 1), doc_doi_duoi(a, 6), doc_van_ban(a, 7, "_"),
                              nc.hom_nay));
  };
  bang["xem_truoc_cum"] = [](const Json& a, const NguCanhHam&) {
    return Json(xem_truoc_cum(doc_van_ban(a, 0), doc_danh_sach_ban_ghi(a, 1)));
  };
  bang["mo_ta_quy_tac"] = [](const Json& a, const NguCanhHam& nc) {
    // The rules come first here, and the number at position 2 defaults to 1.
    return Json(mo_ta_quy_tac(doc_danh_sach_ban_ghi(a, 0), doc_van_ban(a, 1, ""), doc_so(a, 2, 1),
                              doc_doi_duoi(a, 3), nc.hom_nay));
  };
}

}  // namespace

// The three groups are registered in turn; the names within them are all different.
void dang_ky_ham_phan_tich(BangHamLogic& bang) {
  dang_ky_cum(bang);
  dang_ky_quy_tac(bang);
  dang_ky_xem_truoc(bang);
}

}  // namespace dalvorine
