// Answers that repeat the last one travel as "same as before": the worker keeps the last answer it served
// with a state snapshot (its base) and, when the page names that very answer as the one it last parsed
// with a snapshot, serves only what differs from it. The Api's own text is never changed; only what
// travels to the page is. Served forms:
// - the Api's text as it is (it starts with "{" or is a bare value, never "["), when the answer has no
//   snapshot, when the page's base is not the worker's, or when nothing of the base is reused;
// - otherwise the list [BASE_ID, KEPT_KEYS, RUNS, ANSWER]:
//   BASE_ID   the call id of the base answer;
//   KEPT_KEYS the snapshot's keys among "ket_qua", "file_mau_chon", "file_mau_bo_qua" whose whole value
//             is the base's, in text order; they hold null in ANSWER, at their place;
//   RUNS      [] when `ket_qua` is kept whole or travels whole; else [k0, n0, k1, n1, ...]: from row 0, k
//             rows are the base's rows at the same indices, then n rows are the next ones of ANSWER's
//             `ket_qua` (which holds only those), and so on to the last row;
//   ANSWER    the Api's text with those values taken out.
// Lives on the one thread that serves the calls; plain C++, so that it is tested without a window.
#pragma once

#include <string>
#include <string_view>

#include "doi_ten_file/cua_so/chup_trong_tra_loi.hpp"

namespace dalvorine {

class TraLoiGon {
 public:
  // `van_ban`: the answer of call `ma` as the Api wrote it; `co_so_trang`: the id of the answer the page
  // last parsed with a snapshot ("" for none). Returns the text to serve, valid until the next call. An
  // answer with a snapshot becomes the base, whatever form it is served in.
  std::string_view phuc_vu(std::string_view ma, std::string_view co_so_trang, std::string van_ban);

  // The id of the base, "" when there is none.
  const std::string& ma_co_so() const { return ma_; }

 private:
  // The served form against the base into ra_; false when nothing of the base is reused.
  bool viet_gon(std::string_view van_ban, const ChupTrongTraLoi& chup);

  std::string ma_;
  std::string van_ban_;
  ChupTrongTraLoi chup_;
  std::string ra_;
};

}  // namespace dalvorine
