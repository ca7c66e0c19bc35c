// The one bridge contract between the page and the program: an operation name and its JSON arguments
// (a list, positional, trailing defaults may be left out) go in, one JSON answer comes out. The window's
// bridge and the JSON-lines shell `dalvorine-api` both call exactly this.
//
// - Only the page-facing operations of the Api are reachable, by their own names; names that begin
//   with "_" never are.
// - Calls are served one at a time, each to its end: the caller must not enter `goi` from two threads at
//   once (the window serves every call on one worker thread).
// - Nothing escapes: an unknown operation or arguments that do not fit answer {"ok": false, "error": ...}
//   with a Vietnamese message; an unexpected exception is caught, answered the same way, and the Api
//   keeps serving calls.
// - The answer text is compact JSON, always valid UTF-8 (bytes of a file name that are not valid UTF-8
//   are shown as U+FFFD; the Api itself keeps the exact bytes for renaming).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/van_ban.hpp"

namespace dalvorine {

class Api;

class CauNoi {
 public:
  explicit CauNoi(Api& api);

  // `ten`: operation name; `doi_so`: a JSON list (null or absent = no arguments).
  Json goi(std::string_view ten, const Json& doi_so);
  // The same with the arguments and the answer as JSON text.
  std::string goi_van_ban(std::string_view ten, std::string_view doi_so_json);

  // Names of the page-facing operations, in the order the page documentation lists them.
  static const std::vector<std::string>& ten_thao_tac();

 private:
  Api& api_;
};

}  // namespace dalvorine
