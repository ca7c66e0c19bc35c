// Measuring the Api as the page uses it. Each run starts a fresh Api, as the program does at start-up; the
// rename runs on a fresh copy of the folder so that every run renames the same files. Only the calls
// themselves are timed: making and removing copies, and checking answers, are not.
#include "bench/do_api.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "bench/dong_ho.hpp"
#include "bench/tao_ten.hpp"
#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/host_kich_ban.hpp"
#include "doi_ten_file/cau_noi/cau_noi.hpp"
#include "doi_ten_file/cua_so/tra_loi_gon.hpp"
#include "doi_ten_file/dong_lenh/dong_lenh.hpp"
#include "logic/phan_tich.hpp"
#include "logic/thu_muc.hpp"

namespace dalvorine::bench {

namespace {

constexpr NgayThang NGAY_CO_DINH{2024, 3, 15};

// The scripted host with its fixed date. The window forwards each progress report and keeps none; the
// scripted host records every one for tests, which for 100,000 files is memory and time that belong to
// the test aid, not to the Api, so here they are only counted.
class HostDo final : public HostKichBan {
 public:
  HostDo() : HostKichBan(NGAY_CO_DINH) {}
  void bao_tien_do(const std::string&, std::size_t, std::size_t) override { ++so_bao; }
  std::size_t so_bao = 0;
};

long dinh_bo_nho_kb() {
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// Arguments of cap_nhat_quy_tac as the page sends them after one edit: the rules derived for the folder
// (its suggested types, as chon_thu_muc picks them), the first exact rule set to replace with a text.
std::string tham_so_sua_quy_tac(const std::string& thu_muc) {
  const auto loai = goi_y_loai_file(thu_muc, Json::array({"pdf"}));
  std::vector<Rule> quy_tac = tu_dong_tao_quy_tac_tu_thu_muc(thu_muc, loai).quy_tac;
  if (quy_tac.empty()) throw std::runtime_error("no rule derived for " + thu_muc);
  auto it = std::find_if(quy_tac.begin(), quy_tac.end(),
                         [](const Rule& r) { return r["kieu_khop"] == "chinh_xac"; });
  Rule& r = it == quy_tac.end() ? quy_tac.front() : *it;
  r["hanh_dong"] = "thay";
  r["thay_bang"] = "Mới";
  return ghi_json(Json::array({Json(quy_tac), nullptr, nullptr}));
}

void phai_thanh_cong(const std::string& ten, const std::string& tra_loi) {
  if (!tra_loi.starts_with(R"({"ok":true)") && !tra_loi.starts_with(R"({"result":{"ok":true)"))
    throw std::runtime_error(ten +
                             " failed: " + tra_loi.substr(0, std::min<std::size_t>(tra_loi.size(), 300)));
}

std::int64_t doc_thanh_cong(const std::string& tra_loi) {
  constexpr std::string_view KHOA = R"("thanh_cong":)";
  const auto vi_tri = tra_loi.find(KHOA);
  return vi_tri == std::string::npos ? -1 : std::stoll(tra_loi.substr(vi_tri + KHOA.size(), 20));
}

struct Phien {
  HostDo host;
  std::unique_ptr<Api> api;
  std::unique_ptr<CauNoi> cau_noi;
  std::unique_ptr<PhienDongLenh> dong_lenh;  // the JSON-lines shell's serving, over the same Api

  std::string khoi_dong(const std::string& thu_muc) {
    api = std::make_unique<Api>(host, thu_muc);
    cau_noi = std::make_unique<CauNoi>(*api);
    dong_lenh = std::make_unique<PhienDongLenh>(host, *api);
    return cau_noi->goi_van_ban("lay_trang_thai", "[]");
  }
  // One request line through the shell: its answer line, {"result": ...}.
  std::string goi_shell(std::string_view dong) {
    std::string ra;
    dong_lenh->phuc_vu(dong, ra);
    return ra;
  }
  std::string chon_thu_muc(const std::string& thu_muc) {
    host.xep_tra_loi(thu_muc);
    return cau_noi->goi_van_ban("chon_thu_muc", "[]");
  }
  std::string goi(std::string_view ten, std::string_view doi_so = "[]",
                  std::optional<ChupTrongTraLoi>* chup = nullptr) {
    return cau_noi->goi_van_ban(ten, doi_so, chup);
  }
};

}  // namespace

Json do_api(const std::string& thu_muc, int so_lan) {
  const std::string sua = tham_so_sua_quy_tac(thu_muc);
  const std::vector<std::string> ten = ten_trong_thu_muc(thu_muc);
  const std::string ban_sao = thu_muc + "-ban-sao";
  xoa_thu_muc(ban_sao);

  Json phep = Json::object();
  Json bo_nho_theo_buoc = Json::object();
  std::int64_t thanh_cong = -1;
  // Run 0 warms the process up (its allocator, the file system's caches) and is not timed: a program
  // that has served one call serves the next ones as the other runs do.
  for (int lan = 0; lan <= so_lan; ++lan) {
    Phien p;
    std::string tl;
    auto ghi = [&](const std::string& ten_phep, const ThoiGian& t, bool phai_ok = true) {
      if (phai_ok) phai_thanh_cong(ten_phep, tl);
      if (lan > 0) them_thoi_gian(phep[ten_phep], t);
      phep[ten_phep]["byte"] = tl.size();
      if (lan == 0) bo_nho_theo_buoc[ten_phep] = dinh_bo_nho_kb();
      tl = std::string();
    };
    ghi("khoi_dong", do_thoi_gian([&] { tl = p.khoi_dong(thu_muc); }), false);
    ghi("chon_thu_muc", do_thoi_gian([&] { tl = p.chon_thu_muc(thu_muc); }));
    ghi("lay_trang_thai", do_thoi_gian([&] { tl = p.goi("lay_trang_thai"); }), false);
    ghi("cap_nhat_quy_tac", do_thoi_gian([&] { tl = p.goi("cap_nhat_quy_tac", sua); }));
    ghi("dat_loai_file", do_thoi_gian([&] { tl = p.goi("dat_loai_file", R"(["docx"])"); }));
    phai_thanh_cong("dat_loai_file (back)", p.goi("dat_loai_file", R"(["docx"])"));
    // A rescan of the folder with the rules the automatic scan derived, by the window's road and by the
    // shell's (the request line in, the answer line out).
    ghi("quet", do_thoi_gian([&] { tl = p.goi("quet"); }));
    ghi("quet_shell", do_thoi_gian([&] { tl = p.goi_shell(R"({"op":"quet","args":[]})"); }));
    // The structure view, gathered by the scan above (no second pass over the files), and a rule set
    // saved then opened on the same folder: opening is one rescan with the set's rules.
    ghi("thong_ke_cau_truc", do_thoi_gian([&] { tl = p.goi("thong_ke_cau_truc"); }));
    const std::string bo = ghi_json(Json::array({thu_muc + "-bo.dalvorine.json"}));
    ghi("luu_bo_quy_tac", do_thoi_gian([&] { tl = p.goi("luu_bo_quy_tac", bo); }));
    ghi("mo_bo_quy_tac", do_thoi_gian([&] { tl = p.goi("mo_bo_quy_tac", bo); }));
    phai_thanh_cong("cap_nhat_quy_tac (after the set)", p.goi("cap_nhat_quy_tac", sua));

    tao_ban_sao(ban_sao, ten);
    phai_thanh_cong("chon_thu_muc (copy)", p.chon_thu_muc(ban_sao));
    phai_thanh_cong("cap_nhat_quy_tac (copy)", p.goi("cap_nhat_quy_tac", sua));
    // The plan check the page makes after each snapshot with ready rows: one listing, one walk.
    ghi("kiem_tra_doi_ten", do_thoi_gian([&] { tl = p.goi("kiem_tra_doi_ten"); }));
    ::sync();
    const ThoiGian t = do_thoi_gian([&] { tl = p.goi("doi_ten"); });
    thanh_cong = doc_thanh_cong(tl);
    ghi("doi_ten", t);
    // The same scan that doi_ten ends with, on the renamed copy: what doi_ten adds to its pass.
    ghi("quet_sau_doi_ten", do_thoi_gian([&] { tl = p.goi("quet"); }));
    // Every rename taken back, each after its identity check, then the rescan.
    ghi("hoan_tac", do_thoi_gian([&] { tl = p.goi("hoan_tac"); }));
    xoa_thu_muc(ban_sao);
  }
  return Json{{"so_file", ten.size()},
              {"phep", std::move(phep)},
              {"doi_ten_thanh_cong", thanh_cong},
              {"bo_nho_theo_buoc_kb", std::move(bo_nho_theo_buoc)},
              {"bo_nho_dinh_kb", dinh_bo_nho_kb()}};
}

std::vector<std::pair<std::string, std::string>> cap_ten_doi_ten(const std::string& thu_muc) {
  Phien p;
  p.khoi_dong(thu_muc);
  phai_thanh_cong("chon_thu_muc", p.chon_thu_muc(thu_muc));
  const Json tl = Json::parse(p.goi("cap_nhat_quy_tac", tham_so_sua_quy_tac(thu_muc)));
  std::vector<std::pair<std::string, std::string>> kq;
  for (const Json& h : tl.at("data").at("ket_qua")) {
    const std::string& tt = h.at("trang_thai").get_ref<const std::string&>();
    if (tt == "OK" || tt == "TRÙNG") kq.emplace_back(h.at("cu"), h.at("moi"));
  }
  return kq;
}

void ghi_cac_tra_loi(const std::string& thu_muc, std::ostream& ra) {
  const std::string sua = tham_so_sua_quy_tac(thu_muc);
  const std::string ban_sao = thu_muc + "-ban-sao";
  xoa_thu_muc(ban_sao);

  // Patterns typed by hand, a template with the date and a sequence number, and the extension change.
  Json doi_so = Json::parse(sua);
  doi_so[0].push_back(Json{{"kieu_khop", "regex"},
                           {"gia_tri", "^(hd|cv|tb)$"},
                           {"vi_du", "HD"},
                           {"hanh_dong", "thay"},
                           {"thay_bang", "Hợp đồng"},
                           {"uu_tien", 5}});
  doi_so[0].push_back(
      Json{{"kieu_khop", "regex"}, {"gia_tri", "nguyễn|trần"}, {"hanh_dong", "xoa"}, {"uu_tien", 6}});
  doi_so[1] = Json{{"ten", {{"bat", true}}},
                   {"chu", {{"bat", true}, {"gia_tri", "Bản-sao"}}},
                   {"ngay", {{"bat", true}, {"dinh_dang", "dd-mm-yyyy"}}},
                   {"stt", {{"bat", true}, {"do_dai", 3}, {"bat_dau", 7}}},
                   {"phan_cach", "-"},
                   {"thu_tu", {"stt", "ten", "ngay", "chu"}}};
  doi_so[2] = Json{{"bat", true}, {"sang", "docx"}, {"tuy_chinh", false}};

  Phien p;
  auto viet = [&ra](const std::string& tl) { ra << tl << '\n'; };
  viet(p.khoi_dong(thu_muc));
  viet(p.chon_thu_muc(thu_muc));
  viet(p.goi("lay_trang_thai"));
  viet(p.goi("cap_nhat_quy_tac", sua));
  viet(p.goi("dat_loai_file", R"(["docx"])"));
  viet(p.goi("dat_loai_file", R"(["docx"])"));
  viet(p.goi("cap_nhat_quy_tac", ghi_json(doi_so)));
  viet(p.goi("cap_nhat_doi_duoi", R"([{"bat": true, "sang": "txt"}])"));
  viet(p.goi("quet"));
  viet(p.goi("lay_gioi_thieu"));
  viet(p.goi("xoa_tat_ca_file_mau"));
  viet(p.goi("quet_tu_dong"));
  viet(p.goi("cap_nhat_doi_duoi", "[{}]"));

  tao_thu_muc(ban_sao, ten_trong_thu_muc(thu_muc));
  viet(p.chon_thu_muc(ban_sao));
  viet(p.goi("cap_nhat_quy_tac", sua));
  viet(p.goi("doi_ten"));
  viet(p.goi("doi_ten"));
  viet(p.goi("cap_nhat_quy_tac", ghi_json(doi_so)));
  viet(p.goi("doi_ten"));
  viet(p.goi("lay_trang_thai"));
  xoa_thu_muc(ban_sao);
}

std::string anh_trang_thai(const std::string& thu_muc) {
  Phien p;
  p.khoi_dong(thu_muc);
  phai_thanh_cong("chon_thu_muc", p.chon_thu_muc(thu_muc));
  return p.goi("lay_trang_thai");
}

std::size_t lap_mot_phep(const std::string& thu_muc, const std::string& ten_phep, int so_lan) {
  const std::string sua = tham_so_sua_quy_tac(thu_muc);
  Phien p;
  p.khoi_dong(thu_muc);
  phai_thanh_cong("chon_thu_muc", p.chon_thu_muc(thu_muc));
  // A rule set is opened from the one the folder's own rules make.
  const std::string bo = ghi_json(Json::array({thu_muc + "-bo.dalvorine.json"}));
  if (ten_phep == "mo_bo_quy_tac") phai_thanh_cong("luu_bo_quy_tac", p.goi("luu_bo_quy_tac", bo));
  std::size_t tong = 0;
  for (int lan = 0; lan < so_lan; ++lan) {
    if (ten_phep == "mo_bo_quy_tac")
      tong += p.goi(ten_phep, bo).size();
    else if (ten_phep == "chon_thu_muc")
      tong += p.chon_thu_muc(thu_muc).size();
    else if (ten_phep == "cap_nhat_quy_tac")
      tong += p.goi(ten_phep, sua).size();
    else if (ten_phep == "dat_loai_file")
      tong += p.goi(ten_phep, R"(["docx"])").size();
    else
      tong += p.goi(ten_phep).size();
  }
  return tong;
}

Json do_tra_loi_gon(const std::string& thu_muc, int so_lan) {
  Phien p;
  p.khoi_dong(thu_muc);
  p.host.xep_tra_loi(thu_muc);
  std::optional<ChupTrongTraLoi> chup_co_so, chup;
  const std::string co_so = p.goi("chon_thu_muc", "[]", &chup_co_so);
  phai_thanh_cong("chon_thu_muc", co_so);
  const std::string tra_loi = p.goi("cap_nhat_quy_tac", tham_so_sua_quy_tac(thu_muc), &chup);
  phai_thanh_cong("cap_nhat_quy_tac", tra_loi);
  Json kq = {{"byte_tra_loi", tra_loi.size()}};
  TraLoiGon gon;
  const StateSnapshot trang_thai = p.api->lay_trang_thai();
  std::string ra;
  // Run 0 warms up and is not kept.
  for (int lan = 0; lan <= so_lan; ++lan) {
    gon.phuc_vu("p-1", "", co_so, chup_co_so);
    std::size_t byte_gon = 0;
    const ThoiGian t_gon = do_thoi_gian([&] { byte_gon = gon.phuc_vu("p-2", "p-1", tra_loi, chup).size(); });
    std::size_t byte_ca = 0;
    const ThoiGian t_ca = do_thoi_gian([&] { byte_ca = gon.phuc_vu("q-1", "", tra_loi, chup).size(); });
    // The writer's share: the snapshot written alone, then with its parts noted.
    const ThoiGian t_ghi = do_thoi_gian([&] {
      ra.clear();
      ghi_tra_loi(ra, trang_thai);
    });
    std::optional<ChupTrongTraLoi> chup_ghi;
    const ThoiGian t_ghi_nho = do_thoi_gian([&] {
      ra.clear();
      ghi_tra_loi(ra, trang_thai, &chup_ghi);
    });
    if (lan == 0) {
      kq["byte_gon"] = byte_gon;
      if (byte_ca != tra_loi.size()) throw std::runtime_error("an answer without a base must travel whole");
      continue;
    }
    them_thoi_gian(kq["gon"], t_gon);
    them_thoi_gian(kq["khong_co_so"], t_ca);
    them_thoi_gian(kq["ghi"], t_ghi);
    them_thoi_gian(kq["ghi_ghi_nho"], t_ghi_nho);
  }
  return kq;
}

}  // namespace dalvorine::bench
