// The floor: the least work any program must do for the same result, written plainly, so that each figure
// of the Api can be read as a multiple of it. Each function returns a number derived from its work, so
// the compiler cannot leave the work out.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dalvorine::bench {

// (a) One enumeration without stat, every name lower-cased (chu_thuong), the names sorted by it.
std::size_t liet_ke_sap_xep(const std::string& thu_muc);

// (b) (a) and a second enumeration that counts the files by lower-cased extension.
std::size_t liet_ke_sap_xep_dem(const std::string& thu_muc);

// (c) For each pair (old name, new name): one existence test of the new name (fstatat) and, when it is
// free, one rename that never replaces (renameat2 with RENAME_NOREPLACE). Answers the number renamed.
std::size_t kiem_tra_va_doi_ten(const std::string& thu_muc,
                                const std::vector<std::pair<std::string, std::string>>& cap_ten);

// (d) (c) with the test that the rename pass makes before each rename, that the old name is not a folder
// (a second fstatat): the three system calls per file of the pass itself.
std::size_t kiem_tra_nguon_va_doi_ten(const std::string& thu_muc,
                                      const std::vector<std::pair<std::string, std::string>>& cap_ten);

}  // namespace dalvorine::bench
