// Slow patterns measured as the user meets them: a typed pattern put in front of the derived rules of a
// large folder, the page's cap_nhat_quy_tac and thong_ke_quy_tac through the bridge. Each run starts a
// fresh Api; only the calls are timed, in wall and in CPU time.
#include "bench/do_cham.hpp"

#include <memory>
#include <stdexcept>

#include "bench/dong_ho.hpp"
#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/host_kich_ban.hpp"
#include "doi_ten_file/cau_noi/cau_noi.hpp"
#include "logic/bieu_thuc.hpp"
#include "logic/phan_tich.hpp"
#include "logic/thu_muc.hpp"

namespace dalvorine::bench {

namespace {

constexpr NgayThang NGAY_CO_DINH{2024, 3, 15};
const std::vector<std::string> MAU_CHAM{R"(^(\w+\s?)+$)", "^(a+)+$"};
constexpr int SO_TEN_DO_MOT = 50;  // slow names matched one by one for the cost of one

void phai_thanh_cong(const std::string& ten, const std::string& tra_loi) {
  if (!tra_loi.starts_with(R"({"ok":true)"))
    throw std::runtime_error(ten + " failed: " + tra_loi.substr(0, 300));
}

std::string ten_cham_thu(std::size_t i) {
  std::string kq(30, 'a');
  kq += '!';
  kq += std::to_string(i);
  return kq;
}

}  // namespace

std::vector<std::string> ten_cham(std::size_t so) {
  std::vector<std::string> kq;
  for (std::size_t i = 0; i < so; ++i) kq.push_back(ten_cham_thu(i) + ".pdf");
  return kq;
}

Json do_cham(const std::string& thu_muc, int so_lan) {
  Json phep = Json::object();
  std::int64_t so_file = 0;
  // Run 0 warms up and is not kept, as in the Api's measurement.
  for (int lan = 0; lan <= so_lan; ++lan) {
    HostKichBan host(NGAY_CO_DINH);
    Api api(host, thu_muc);
    CauNoi cau_noi(api);
    host.xep_tra_loi(thu_muc);
    const Json trang_thai = Json::parse(cau_noi.goi_van_ban("chon_thu_muc", "[]")).at("data");
    so_file = static_cast<std::int64_t>(trang_thai.at("ket_qua").size());
    const Json goc = trang_thai.at("quy_tac");
    std::vector<std::string> cac_mau{""};  // first the derived rules alone
    cac_mau.insert(cac_mau.end(), MAU_CHAM.begin(), MAU_CHAM.end());
    for (const std::string& mau : cac_mau) {
      Json quy_tac = Json::array();
      if (!mau.empty()) {
        quy_tac.push_back(Json{{"kieu_khop", "regex"},
                               {"gia_tri", mau},
                               {"vi_du", "aaa"},
                               {"hanh_dong", "thay"},
                               {"thay_bang", "DOC"},
                               {"uu_tien", 5}});
      }
      for (const Json& r : goc) quy_tac.push_back(r);
      const std::string doi_so = ghi_json(Json::array({quy_tac, nullptr, nullptr}));
      const std::string ten = mau.empty() ? "(derived rules only)" : mau;
      std::string tl;
      const ThoiGian t = do_thoi_gian([&] { tl = cau_noi.goi_van_ban("cap_nhat_quy_tac", doi_so); });
      phai_thanh_cong("cap_nhat_quy_tac " + ten, tl);
      const ThoiGian t_thong_ke = do_thoi_gian([&] { tl = cau_noi.goi_van_ban("thong_ke_quy_tac", "[]"); });
      phai_thanh_cong("thong_ke_quy_tac " + ten, tl);
      if (lan == 0) continue;
      them_thoi_gian(phep[ten]["cap_nhat_quy_tac"], t);
      them_thoi_gian(phep[ten]["thong_ke_quy_tac"], t_thong_ke);
      phep[ten]["canh_bao"] = Json::parse(tl).at("quy_tac").at(0).at("canh_bao");
    }
  }

  // One slow name, matched alone: the cost of a text that reaches the bound.
  Json mot_ten = Json::object();
  for (const std::string& mau : MAU_CHAM) {
    const BieuThuc bt(mau);
    int so_qua = 0;
    const ThoiGian t = do_thoi_gian([&] {
      for (int i = 0; i < SO_TEN_DO_MOT; ++i)
        so_qua += bt.so_khop(ten_cham_thu(static_cast<std::size_t>(i)), true) == KetQuaKhop::qua_gioi_han;
    });
    if (so_qua != SO_TEN_DO_MOT) throw std::runtime_error(mau + ": a slow name did not reach the bound");
    mot_ten[mau] = Json{{"ms", t.ms / SO_TEN_DO_MOT}, {"cpu_ms", t.cpu_ms / SO_TEN_DO_MOT}};
  }
  return Json{{"so_file", so_file},
              {"gioi_han_buoc", GIOI_HAN_BUOC_KHOP},
              {"phep", std::move(phep)},
              {"ms_mot_ten_cham", std::move(mot_ten)}};
}

}  // namespace dalvorine::bench
