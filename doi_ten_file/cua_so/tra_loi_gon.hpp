// Answers that repeat the last one travel as "same as before": the worker keeps the last answer it served
// with a state snapshot (its base) and, when the page names that very answer as the one it last parsed
// with a snapshot, serves only what differs from it, in the forms the wire lays down (day_noi.hpp, 4).
// The Api's own text is never changed; only what travels to the page is. Where the rows and sample lists
// lie comes from the writer (ChupTrongTraLoi), never from reading the text back.
// Lives on the one thread that serves the calls; plain C++, so that it is tested without a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "doi_ten_file/cau_noi/tra_loi.hpp"

namespace dalvorine {

class TraLoiGon {
 public:
  // `van_ban`: the answer of call `ma` as the Api wrote it, `chup` where the writer put its snapshot's
  // parts (nullopt: it carries none); `co_so_trang`: the id of the answer the page last parsed with a
  // snapshot ("" for none). Returns the text to serve, valid until the next call. An answer with a
  // snapshot becomes the base, whatever form it is served in.
  std::string_view phuc_vu(std::string_view ma, std::string_view co_so_trang, std::string van_ban,
                           std::optional<ChupTrongTraLoi> chup);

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
