// dalvorine-api: the JSON-lines shell. One request per input line, {"op": NAME, "args": [...]}, and
// exactly one answer line per request, flushed: {"result": ...}, {"error": ...} for a request that
// cannot be served (not JSON, unknown op, arguments that do not fit) or {"fault": ...} when a function
// raised. "fn:<name>" calls a core function directly; a page operation by its own name goes through the
// same bridge as the window, to the one Api built at start in the working directory; "@..." controls
// script the host (dialog answers, today's date) and read what it recorded. The shell never stops on a
// bad line; it exits 0 at the end of its input.
#include <algorithm>
#include <iostream>
#include <string>

#include "doi_ten_file/api.hpp"
#include "doi_ten_file/cau_noi.hpp"
#include "doi_ten_file/do_sau_json.hpp"
#include "doi_ten_file/ham_logic.hpp"
#include "doi_ten_file/host_kich_ban.hpp"
#include "doi_ten_file/vao_ra.hpp"
#include "logic/van_ban.hpp"

namespace {

using dalvorine::Json;

Json tra_loi_loi(const std::string& thong_bao) {
  return Json{{"error", thong_bao}};
}

struct PhienLamViec {
  dalvorine::HostKichBan host;
  dalvorine::Api api{host};
  dalvorine::CauNoi cau_noi{api};
  dalvorine::NguCanhHam ngu_canh;
};

Json goi_ham(const std::string& ten, const Json& doi_so, const dalvorine::NguCanhHam& ngu_canh) {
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

// The controls that script the host; nullopt when `ten` is no control.
std::optional<Json> dieu_khien(const std::string& ten, const Json& doi_so, PhienLamViec& phien) {
  if (ten == "@dialog") {
    if (doi_so.size() != 1 || !dalvorine::HostKichBan::la_tra_loi_hop_le(doi_so[0])) {
      return tra_loi_loi("@dialog takes one argument: null, a text or a list of texts");
    }
    phien.host.xep_tra_loi(doi_so[0]);
    return Json{{"result", nullptr}};
  }
  if (ten == "@dialogs") return Json{{"result", phien.host.hop_thoai_da_mo()}};
  if (ten == "@opened") return Json{{"result", phien.host.dia_chi_da_mo()}};
  if (ten == "@today") {
    const Json ngay = doi_so.empty() ? Json() : doi_so[0];
    std::optional<dalvorine::NgayThang> doc;
    if (!ngay.is_null()) {
      if (ngay.is_string()) doc = dalvorine::doc_ngay_iso(ngay.get<std::string>());
      if (!doc) return tra_loi_loi("@today takes a date \"YYYY-MM-DD\" or null");
    }
    phien.host.dat_ngay(doc);
    phien.ngu_canh.hom_nay = doc;
    return Json{{"result", nullptr}};
  }
  return std::nullopt;
}

Json phuc_vu(const std::string& dong, PhienLamViec& phien) {
  const Json yeu_cau = Json::parse(dong, nullptr, false);
  if (yeu_cau.is_discarded() || !yeu_cau.is_object()) return tra_loi_loi("request is not a JSON object");
  // Refused before anything copies it: copying a value nested thousands deep overflows the stack.
  if (dalvorine::long_qua_sau(yeu_cau, dalvorine::DO_SAU_JSON_TOI_DA + 1)) {
    return tra_loi_loi("request nests deeper than " + std::to_string(dalvorine::DO_SAU_JSON_TOI_DA) +
                       " levels");
  }
  const auto op = yeu_cau.find("op");
  if (op == yeu_cau.end() || !op->is_string()) return tra_loi_loi("request has no text \"op\"");
  const std::string ten = op->get<std::string>();
  Json doi_so = yeu_cau.value("args", Json::array());
  if (doi_so.is_null()) doi_so = Json::array();
  if (!doi_so.is_array()) return tra_loi_loi("\"args\" must be a list");

  if (ten.rfind("fn:", 0) == 0) return goi_ham(ten, doi_so, phien.ngu_canh);
  if (auto tra_loi = dieu_khien(ten, doi_so, phien)) return *tra_loi;
  const auto& ten_trang = dalvorine::CauNoi::ten_thao_tac();
  if (std::find(ten_trang.begin(), ten_trang.end(), ten) != ten_trang.end()) {
    return Json{{"result", phien.cau_noi.goi(ten, doi_so)}};
  }
  return tra_loi_loi("unknown op: " + ten);
}

}  // namespace

int main() {
  dalvorine::dat_vao_ra_nhi_phan();
  std::ios::sync_with_stdio(false);
  // Built before the first line is read, in the working directory, exactly as the window does.
  PhienLamViec phien;
  std::string dong;
  while (std::getline(std::cin, dong)) {
    if (!dong.empty() && dong.back() == '\r') dong.pop_back();
    if (dong.find_first_not_of(" \t") == std::string::npos) continue;
    Json tra_loi;
    try {
      tra_loi = phuc_vu(dong, phien);
    } catch (const std::exception& e) {
      tra_loi = Json{{"fault", e.what()}};
    }
    std::cout << dalvorine::ghi_json(tra_loi) << '\n' << std::flush;
  }
  return 0;
}
