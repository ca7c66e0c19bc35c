// One session of the JSON-lines shell `dalvorine-api`: one request line in, {"op": NAME, "args": [...]},
// exactly one answer line out: {"result": ...}, {"error": ...} for a request that cannot be served (not
// JSON, unknown op, arguments that do not fit) or {"fault": ...} when a function raised. A page operation
// by its own name goes through the bridge (CauNoi), whose answer text stands in the line as it is;
// "fn:<name>" calls a core function directly; "@..." controls script the host (dialog answers, today's date)
// and read what it recorded.
#pragma once

#include <string>
#include <string_view>

#include "doi_ten_file/api/host_kich_ban.hpp"
#include "doi_ten_file/cau_noi/cau_noi.hpp"
#include "doi_ten_file/dong_lenh/ham_logic.hpp"

namespace dalvorine {

class Api;

class PhienDongLenh {
 public:
  // `api` must have been built on `host`.
  PhienDongLenh(HostKichBan& host, Api& api);

  // Appends the answer line to `ra`, without its line break. Never throws but for lack of memory.
  void phuc_vu(std::string_view dong, std::string& ra);

 private:
  HostKichBan& host_;
  CauNoi cau_noi_;
  NguCanhHam ngu_canh_;
};

}  // namespace dalvorine
