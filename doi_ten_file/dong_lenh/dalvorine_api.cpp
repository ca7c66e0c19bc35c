// dalvorine-api: the JSON-lines shell that tests and tools drive. One request per input line and exactly
// one answer line per request, flushed (dong_lenh.hpp says what goes in and comes out). Page operations
// reach the one Api, built at start in the working directory exactly as the window builds it, through the
// same bridge as the window. The shell never stops on a bad line; it exits 0 at the end of its input.
// Given arguments, it is the command line that applies a saved rule set to a folder instead.
#include <iostream>
#include <string>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/host_kich_ban.hpp"
#include "doi_ten_file/dong_lenh/bo_quy_tac_dong_lenh.hpp"
#include "doi_ten_file/dong_lenh/dong_lenh.hpp"
#include "doi_ten_file/dong_lenh/vao_ra.hpp"

int main(int argc, char** argv) {
  dalvorine::dat_vao_ra_nhi_phan();
  std::ios::sync_with_stdio(false);
  // With arguments: a saved rule set applied to a folder (bo_quy_tac_dong_lenh.hpp).
  if (const auto doi_so = dalvorine::doi_so_dong_lenh(argc, argv); !doi_so.empty()) {
    std::string ra, loi;
    const int ma = dalvorine::chay_dong_lenh_bo_quy_tac(doi_so, ra, loi);
    std::cout.write(ra.data(), static_cast<std::streamsize>(ra.size()));
    std::cout.flush();
    std::cerr.write(loi.data(), static_cast<std::streamsize>(loi.size()));
    return ma;
  }
  // Built before the first line is read, in the working directory, exactly as the window does.
  dalvorine::HostKichBan host;
  dalvorine::Api api(host);
  dalvorine::PhienDongLenh phien(host, api);
  std::string dong;
  std::string ra;
  while (std::getline(std::cin, dong)) {
    if (!dong.empty() && dong.back() == '\r') dong.pop_back();
    if (dong.find_first_not_of(" \t") == std::string::npos) continue;
    ra.clear();
    phien.phuc_vu(dong, ra);
    ra += '\n';
    std::cout.write(ra.data(), static_cast<std::streamsize>(ra.size()));
    std::cout.flush();
  }
  return 0;
}
