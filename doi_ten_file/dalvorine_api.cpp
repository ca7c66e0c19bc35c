// dalvorine-api: the JSON-lines shell. One request per input line, {"op": NAME, "args": [...]}, and
// exactly one answer line per request, flushed: {"result": ...}, {"error": ...} for a request that
// cannot be served (not JSON, unknown op, arguments that do not fit) or {"fault": ...} when a function
// raised. "fn:<name>" calls a core function directly. The shell never stops on a bad line; it exits 0
// at the end of its input.
#include <iostream>
#include <string>

#include "doi_ten_file/ham_logic.hpp"
#include "logic/van_ban.hpp"

namespace {

using dalvorine::Json;

Json tra_loi_loi(const std::string& thong_bao) { return Json{{"error", thong_bao}}; }

Json phuc_vu(const std::string& dong, dalvorine::NguCanhHam& ngu_canh) {
  const Json yeu_cau = Json::parse(dong, nullptr, false);
  if (yeu_cau.is_discarded() || !yeu_cau.is_object()) return tra_loi_loi("request is not a JSON object");
  const auto op = yeu_cau.find("op");
  if (op == yeu_cau.end() || !op->is_string()) return tra_loi_loi("request has no text \"op\"");
  const std::string ten = op->get<std::string>();
  Json doi_so = yeu_cau.value("args", Json::array());
  if (doi_so.is_null()) doi_so = Json::array();
  if (!doi_so.is_array()) return tra_loi_loi("\"args\" must be a list");

  if (ten.rfind("fn:", 0) == 0) {
    const auto& bang = dalvorine::bang_ham_logic();
    const auto ham = bang.find(std::string_view(ten).substr(3));
    if (ham == bang.end()) return tra_loi_loi("unknown op: " + ten);
    try {
      return Json{{"result", ham->second(doi_so, ngu_canh)}};
    } catch (const dalvorine::LoiDoiSo& e) {
      return tra_loi_loi(e.what());
    } catch (const std::exception& e) {
      return Json{{"fault", e.what()}};
    }
  }
  return tra_loi_loi("unknown op: " + ten);
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  dalvorine::NguCanhHam ngu_canh;
  std::string dong;
  while (std::getline(std::cin, dong)) {
    if (!dong.empty() && dong.back() == '\r') dong.pop_back();
    if (dong.find_first_not_of(" \t") == std::string::npos) continue;
    Json tra_loi;
    try {
      tra_loi = phuc_vu(dong, ngu_canh);
    } catch (const std::exception& e) {
      tra_loi = Json{{"fault", e.what()}};
    }
    std::cout << dalvorine::ghi_json(tra_loi) << '\n' << std::flush;
  }
  return 0;
}
