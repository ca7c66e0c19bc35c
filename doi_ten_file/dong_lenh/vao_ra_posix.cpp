// POSIX streams carry bytes as they are: nothing to set; arguments are the bytes given.
#ifndef _WIN32

#include "doi_ten_file/dong_lenh/vao_ra.hpp"

namespace dalvorine {

void dat_vao_ra_nhi_phan() {}

std::vector<std::string> doi_so_dong_lenh(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace dalvorine

#endif  // _WIN32
