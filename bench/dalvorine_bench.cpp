// dalvorine-bench: the benchmark driver that bench/run.sh calls, one step per process so that the peak
// memory of the Api is its own. Each step prints one JSON line on standard output.
//   tao DIR N SO   make DIR with N empty files, the names fixed by the number SO
//   nen DIR LAN    the floor, LAN runs: (a) list+lower-case+sort, (b) (a)+count, (c) test+rename,
//                  (d) (c) with the rename pass's test of the old name
//   api DIR LAN    the Api through the bridge, LAN runs
//   dap DIR FILE   every answer of a fixed sequence of calls into FILE (to compare two builds)
//   anh DIR FILE   the snapshot after chon_thu_muc on DIR into FILE (for the page benchmark)
//   gon DIR LAN    what the window's worker adds to an answer that travels as a delta, LAN runs
//   lap DIR OP K   OP called K times after start-up and chon_thu_muc, for a profiler
//   tao_cham DIR N SO P   make DIR with the N names of `tao` and P names on which nested repeats are slow
//   cham DIR LAN   slow patterns in front of the derived rules: cap_nhat_quy_tac, thong_ke_quy_tac, LAN runs
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/do_api.hpp"
#include "bench/do_cham.hpp"
#include "bench/dong_ho.hpp"
#include "bench/nen.hpp"
#include "bench/tao_ten.hpp"

namespace {

using dalvorine::Json;
namespace b = dalvorine::bench;

// The floor's four figures, each as {"ms": [...], "cpu_ms": [...]}.
Json do_nen(const std::string& thu_muc, int so_lan) {
  const auto cap_ten = b::cap_ten_doi_ten(thu_muc);
  const auto ten = b::ten_trong_thu_muc(thu_muc);
  const std::string ban_sao = thu_muc + "-ban-sao-nen";
  b::xoa_thu_muc(ban_sao);
  Json kq = Json::object();
  std::size_t tong = 0, da_doi = 0;
  // Run 0 warms up, as in the Api's measurement, and is not kept.
  for (int lan = 0; lan <= so_lan; ++lan) {
    const auto giu = [&](const char* ten_san, const b::ThoiGian& t) {
      if (lan > 0) b::them_thoi_gian(kq[ten_san], t);
    };
    giu("a", b::do_thoi_gian([&] { tong += b::liet_ke_sap_xep(thu_muc); }));
    giu("b", b::do_thoi_gian([&] { tong += b::liet_ke_sap_xep_dem(thu_muc); }));
    b::tao_ban_sao(ban_sao, ten);
    giu("c", b::do_thoi_gian([&] { da_doi = b::kiem_tra_va_doi_ten(ban_sao, cap_ten); }));
    b::xoa_thu_muc(ban_sao);
    b::tao_ban_sao(ban_sao, ten);
    giu("d", b::do_thoi_gian([&] { tong += b::kiem_tra_nguon_va_doi_ten(ban_sao, cap_ten); }));
    b::xoa_thu_muc(ban_sao);
  }
  kq["so_file"] = ten.size();
  kq["so_cap"] = cap_ten.size();
  kq["c_da_doi"] = da_doi;
  kq["kiem"] = tong;
  return kq;
}

int cach_dung() {
  std::cerr << "usage: dalvorine-bench tao DIR N SO | nen DIR RUNS | api DIR RUNS | dap DIR FILE | anh DIR "
               "FILE | lap DIR OP K | tao_cham DIR N SO P | cham DIR RUNS\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return cach_dung();
  const std::string buoc = argv[1], thu_muc = argv[2], thu_ba = argv[3];
  try {
    if (buoc == "tao" && argc == 5) {
      const auto ten = b::tao_ten_file(std::stoul(thu_ba), std::stoull(argv[4]));
      b::tao_thu_muc(thu_muc, ten);
      std::cout << Json{{"so_file", ten.size()}}.dump() << '\n';
    } else if (buoc == "tao_cham" && argc == 6) {
      auto ten = b::tao_ten_file(std::stoul(thu_ba), std::stoull(argv[4]));
      const auto cham = b::ten_cham(std::stoul(argv[5]));
      ten.insert(ten.end(), cham.begin(), cham.end());
      b::tao_thu_muc(thu_muc, ten);
      std::cout << Json{{"so_file", ten.size()}, {"so_cham", cham.size()}}.dump() << '\n';
    } else if (buoc == "cham") {
      std::cout << b::do_cham(thu_muc, std::stoi(thu_ba)).dump() << '\n';
    } else if (buoc == "nen") {
      std::cout << do_nen(thu_muc, std::stoi(thu_ba)).dump() << '\n';
    } else if (buoc == "gon") {
      std::cout << b::do_tra_loi_gon(thu_muc, std::stoi(thu_ba)).dump() << '\n';
    } else if (buoc == "api") {
      std::cout << b::do_api(thu_muc, std::stoi(thu_ba)).dump() << '\n';
    } else if (buoc == "lap" && argc == 5) {
      std::cout << Json{{"byte", b::lap_mot_phep(thu_muc, thu_ba, std::stoi(argv[4]))}}.dump() << '\n';
    } else if (buoc == "anh") {
      std::ofstream ra(thu_ba, std::ios::binary);
      ra << b::anh_trang_thai(thu_muc);
      if (!ra) throw std::runtime_error("cannot write " + thu_ba);
    } else if (buoc == "dap") {
      std::ofstream ra(thu_ba, std::ios::binary);
      b::ghi_cac_tra_loi(thu_muc, ra);
      if (!ra) throw std::runtime_error("cannot write " + thu_ba);
    } else {
      return cach_dung();
    }
  } catch (const std::exception& e) {
    std::cerr << "dalvorine-bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
