// The standard input and output of the JSON-lines shell as plain bytes on every platform: no byte ends the
// input early and every answer line ends in "\n" alone.
#pragma once

#include <string>
#include <vector>

namespace dalvorine {

// Called once, before the first read or write.
void dat_vao_ra_nhi_phan();

// The command-line arguments after the program's name, as UTF-8 (Windows: read as UTF-16 from the system,
// whatever the code page; a console then shows the program's UTF-8 output as it is).
std::vector<std::string> doi_so_dong_lenh(int argc, char** argv);

}  // namespace dalvorine
