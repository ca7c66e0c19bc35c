// Windows opens the standard streams in text mode, where a 0x1A byte ends the input and "\n" is written as
// "\r\n"; the shell's requests and answers are bytes.
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "doi_ten_file/dong_lenh/vao_ra.hpp"

namespace dalvorine {

void dat_vao_ra_nhi_phan() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace dalvorine

#endif  // _WIN32
