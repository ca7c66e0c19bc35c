// The Api measured through the JSON bridge exactly as the page calls it: operation name and argument
// text in, answer text out (ghi_json included), with the scripted host answering the folder dialog and a
// fixed date. Also the answers themselves, written out so that two builds can be compared byte for byte.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "logic/van_ban.hpp"

namespace dalvorine::bench {

// `so_lan` runs over `thu_muc` (start-up, chon_thu_muc, lay_trang_thai, cap_nhat_quy_tac, dat_loai_file;
// doi_ten on a fresh copy made beside it): the times of each run in ms, the answer sizes in bytes and the
// process's peak memory after each step of the first run and at the end.
Json do_api(const std::string& thu_muc, int so_lan);

// The ready rows (old name, new name) that doi_ten renames after the rule edit, in order: the rename
// floor repeats exactly these renames.
std::vector<std::pair<std::string, std::string>> cap_ten_doi_ten(const std::string& thu_muc);

// Every answer of a fixed sequence of calls (the measured ones and a few more that exercise patterns,
// the date and sequence tokens and the extension change), one per line. Renames a fresh copy made beside
// the folder, at the same path each time, so that two builds give comparable texts.
void ghi_cac_tra_loi(const std::string& thu_muc, std::ostream& ra);

// The snapshot the page receives after chon_thu_muc on the folder, as answer text (lay_trang_thai).
std::string anh_trang_thai(const std::string& thu_muc);

// For a profiler: start-up and chon_thu_muc once, then `so_lan` calls of one operation ("lay_trang_thai",
// "cap_nhat_quy_tac", "chon_thu_muc" or "dat_loai_file"); answers the total size of the answers.
std::size_t lap_mot_phep(const std::string& thu_muc, const std::string& ten_phep, int so_lan);

// What the window's worker adds to an answer before it travels (tra_loi_gon.hpp), `so_lan` runs: the
// snapshot after chon_thu_muc is served as the base, then the answer to the rule edit is served against it
// (compare + the delta's text, from where the writer put the rows), and the same answer again without a
// base; then the snapshot written alone and with its parts noted (the writer's share). Times in ms, and
// the sizes of the answer and of what travels.
Json do_tra_loi_gon(const std::string& thu_muc, int so_lan);

}  // namespace dalvorine::bench
