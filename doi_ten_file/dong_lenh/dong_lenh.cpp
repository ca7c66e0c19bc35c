// Serving one request line of the shell. A page operation's answer is written by the bridge straight into
// the line, inside {"result": ...}, with no tree in between; the shell's own answers (errors, controls, core
// functions) are small values that go through the same writer.
#include "doi_ten_file/dong_lenh/dong_lenh.hpp"

#include <algorithm>
#include <optional>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/cau_noi/do_sau_json.hpp"
#include "doi_ten_file/cau_noi/tra_loi.hpp"

namespace dalvorine {

namespace {

Json tra_loi_loi(const std::string& thong_bao) {
  return Json{{"error", thong_bao}};
}

Json goi_ham(const std::string& ten, const Json& doi_so, const NguCanhHam& ngu_canh) {
  const auto& bang = bang_ham_logic();
  const auto ham = bang.find(std::string_view(ten).substr(3));
  if (ham == bang.end()) return tra_loi_loi("unknown op: " + ten);
  try {
    return Json{{"result", ham->second(doi_so, ngu_canh)}};
  } catch (const LoiDoiSo& e) {
    return tra_loi_loi(e.what());
  } catch (const std::exception& e) {
    return Json{{"fault", e.what()}};
  }
}

// The controls that script the host; none when `ten` is no control.
std::optional<Json> dieu_khien(const std::string& ten, const Json& doi_so, HostKichBan& host,
                               NguCanhHam& ngu_canh) {
  if (ten == "@dialog") {
    if (doi_so.size() != 1 || !HostKichBan::la_tra_loi_hop_le(doi_so[0])) {
      return tra_loi_loi("@dialog takes one argument: null, a text or a list of texts");
    }
    host.xep_tra_loi(doi_so[0]);
    return Json{{"result", nullptr}};
  }
  if (ten == "@dialogs") return Json{{"result", host.hop_thoai_da_mo()}};
  if (ten == "@opened") return Json{{"result", host.dia_chi_da_mo()}};
  if (ten == "@today") {
    const Json ngay = doi_so.empty() ? Json() : doi_so[0];
    std::optional<NgayThang> doc;
    if (!ngay.is_null()) {
      if (ngay.is_string()) doc = doc_ngay_iso(ngay.get<std::string>());
      if (!doc) return tra_loi_loi("@today takes a date \"YYYY-MM-DD\" or null");
    }
    host.dat_ngay(doc);
    ngu_canh.hom_nay = doc;
    return Json{{"result", nullptr}};
  }
  return std::nullopt;
}

}  // namespace

PhienDongLenh::PhienDongLenh(HostKichBan& host, Api& api) : host_(host), cau_noi_(api) {}

void PhienDongLenh::phuc_vu(std::string_view dong, std::string& ra) {
  const std::size_t dau = ra.size();
  const auto tra_loi = [&ra](const Json& j) { ghi_tra_loi(ra, j); };
  try {
    const Json yeu_cau = Json::parse(dong, nullptr, false);
    if (yeu_cau.is_discarded() || !yeu_cau.is_object())
      return tra_loi(tra_loi_loi("request is not a JSON object"));
    // Refused before anything copies it: copying a value nested thousands deep overflows the stack.
    if (long_qua_sau(yeu_cau, DO_SAU_JSON_TOI_DA + 1)) {
      return tra_loi(
          tra_loi_loi("request nests deeper than " + std::to_string(DO_SAU_JSON_TOI_DA) + " levels"));
    }
    const auto op = yeu_cau.find("op");
    if (op == yeu_cau.end() || !op->is_string()) return tra_loi(tra_loi_loi("request has no text \"op\""));
    const std::string ten = op->get<std::string>();
    Json doi_so = yeu_cau.value("args", Json::array());
    if (doi_so.is_null()) doi_so = Json::array();
    if (!doi_so.is_array()) return tra_loi(tra_loi_loi("\"args\" must be a list"));

    if (ten.rfind("fn:", 0) == 0) return tra_loi(goi_ham(ten, doi_so, ngu_canh_));
    if (auto j = dieu_khien(ten, doi_so, host_, ngu_canh_)) return tra_loi(*j);
    const auto& ten_trang = CauNoi::ten_thao_tac();
    if (std::find(ten_trang.begin(), ten_trang.end(), ten) == ten_trang.end())
      return tra_loi(tra_loi_loi("unknown op: " + ten));
    ra += "{\"result\":";
    cau_noi_.goi(ten, doi_so, ra);
    ra += '}';
  } catch (const std::exception& e) {
    ra.resize(dau);
    tra_loi(Json{{"fault", e.what()}});
  }
}

}  // namespace dalvorine
