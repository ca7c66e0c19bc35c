// Realistic folders for the benchmarks: names of office documents in twenty structures (Vietnamese and
// ASCII, numbers of 1 to 6 digits, mostly .pdf, some that collide once cleaned), always the same names for
// the same count and fixed number, created as empty files in a folder of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dalvorine::bench {

// `so_file` distinct names, in the order generated; the same arguments always give the same names.
std::vector<std::string> tao_ten_file(std::size_t so_file, std::uint64_t so_co_dinh);

// Creates the folder (which must not exist yet) and one empty file per name in it.
void tao_thu_muc(const std::string& thu_muc, const std::vector<std::string>& ten);

// A fresh copy to rename: tao_thu_muc, then everything written to disk (sync), so that each timed rename
// pass starts from a file system with nothing of the previous one still being written out.
void tao_ban_sao(const std::string& thu_muc, const std::vector<std::string>& ten);

// The names of the files in a folder, unsorted.
std::vector<std::string> ten_trong_thu_muc(const std::string& thu_muc);

// Removes a folder made by tao_thu_muc, with the files in it; a missing folder is fine.
void xoa_thu_muc(const std::string& thu_muc);

}  // namespace dalvorine::bench
