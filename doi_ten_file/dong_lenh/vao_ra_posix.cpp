// POSIX streams carry bytes as they are: nothing to set.
#ifndef _WIN32

#include "doi_ten_file/dong_lenh/vao_ra.hpp"

namespace dalvorine {

void dat_vao_ra_nhi_phan() {}

}  // namespace dalvorine

#endif  // _WIN32
