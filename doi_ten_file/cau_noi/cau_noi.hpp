// The one bridge contract between the page and the program: an operation name and its JSON arguments
// (a list, positional, trailing defaults may be left out) go in, the answer comes out as JSON text. The
// window's bridge and the JSON-lines shell `dalvorine-api` both answer through exactly this, so the bytes
// the tests read from the shell are the bytes the page receives.
//
// - Only the page-facing operations of the Api are reachable, by their own names; names that begin
//   with "_" never are. Adding an operation is one entry in the bridge table (cau_noi.cpp), which reads
//   its arguments, and its Api method, which answers a record of tra_loi.hpp.
// - The answer is written by the one writer (ghi_tra_loi) into a string: compact JSON, the keys in their
//   fixed order, always valid UTF-8 (bytes of a file name that are not UTF-8 show as U+FFFD; the Api keeps
//   the exact bytes for renaming). How the text travels on (the window hands its bytes to the page by
//   call id, the shell writes a line) is the caller's business. A caller that wants to know where the
//   snapshot's rows and sample lists lie in the text asks the writer (ChupTrongTraLoi): it never reads
//   the text back.
// - Calls are served one at a time, each to its end, its answer written before the next call begins (a
//   snapshot views the Api's lists): the caller must not enter from two threads at once (the window
//   serves every call on one worker thread).
// - Nothing escapes: an unknown operation or arguments that do not fit answer {"ok": false, "error": ...}
//   with a Vietnamese message; an unexpected exception is caught, answered the same way, and the Api
//   keeps serving calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/van_ban.hpp"

namespace dalvorine {

class Api;
struct ChupTrongTraLoi;

class CauNoi {
 public:
  explicit CauNoi(Api& api);

  // `ten`: operation name; `doi_so`: a JSON list (null = no arguments). Appends the answer to `ra`; with
  // `chup`, also where its snapshot's large parts lie (nullopt when it carries none), as ghi_tra_loi tells.
  void goi(std::string_view ten, const Json& doi_so, std::string& ra,
           std::optional<ChupTrongTraLoi>* chup = nullptr);
  // The same with the arguments as JSON text (blank = none), as the window receives them.
  std::string goi_van_ban(std::string_view ten, std::string_view doi_so_json,
                          std::optional<ChupTrongTraLoi>* chup = nullptr);

  // Names of the page-facing operations, in the order the page documentation lists them.
  static const std::vector<std::string>& ten_thao_tac();

 private:
  Api& api_;
};

}  // namespace dalvorine
