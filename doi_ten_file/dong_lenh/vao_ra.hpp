// The standard input and output of the JSON-lines shell as plain bytes on every platform: no byte ends the
// input early and every answer line ends in "\n" alone.
#pragma once

namespace dalvorine {

// Called once, before the first read or write.
void dat_vao_ra_nhi_phan();

}  // namespace dalvorine
