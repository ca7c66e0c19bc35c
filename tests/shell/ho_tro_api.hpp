// One Api driven through the bridge with a scripted host on a fixed date, as the page would drive it,
// plus small readers for the answers. Each test builds its own on its own temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/host_kich_ban.hpp"
#include "doi_ten_file/cau_noi/cau_noi.hpp"
#include "logic/van_ban.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

namespace dalvorine::test {

inline constexpr NgayThang NGAY_CO_DINH{2026, 3, 5};

inline Json goi_cay(CauNoi& cau_noi, const std::string& ten, const Json& doi_so = Json::array()) {
  std::string ra;
  cau_noi.goi(ten, doi_so, ra);
  return Json::parse(ra);
}

class PhienApi {
 public:
  explicit PhienApi(const std::string& thu_muc) : host(NGAY_CO_DINH), api(host, thu_muc), cau_noi(api) {}

  // The answer as a tree, read back from the text the bridge writes.
  Json goi(const std::string& ten, const Json& doi_so = Json::array()) {
    return goi_cay(cau_noi, ten, doi_so);
  }
  Json trang_thai() { return goi("lay_trang_thai"); }
  // Queues a dialog answer, then calls the operation.
  Json goi_sau_hop_thoai(const std::string& ten, const Json& tra_loi) {
    host.xep_tra_loi(tra_loi);
    return goi(ten);
  }

  HostKichBan host;
  Api api;
  CauNoi cau_noi;
};

inline Json that_bai(const std::string& thong_bao) {
  return Json{{"ok", false}, {"error", thong_bao}};
}

inline std::vector<std::string> cac_khoa(const Json& ban_ghi) {
  std::vector<std::string> kq;
  for (auto it = ban_ghi.begin(); it != ban_ghi.end(); ++it) kq.push_back(it.key());
  return kq;
}

// The rows of a snapshot as "cu -> moi [trang_thai]" lines, which read well in a failure message.
inline std::vector<std::string> cac_dong(const Json& trang_thai) {
  std::vector<std::string> kq;
  for (const auto& d : trang_thai["ket_qua"]) {
    kq.push_back(d["cu"].get<std::string>() + " -> " + d["moi"].get<std::string>() + " [" +
                 d["trang_thai"].get<std::string>() + "]");
  }
  return kq;
}

// The parts of the state that an operation may change; the page-facing snapshot minus the texts
// that are derived from them.
inline Json phan_trang_thai(const Json& s) {
  Json kq = Json::object();
  for (const char* k : {"thu_muc", "loai_file", "tu_dong_quet", "so_file_quet", "file_mau", "file_mau_chon",
                        "file_mau_bo_qua", "stem_mau", "ext_mau", "quy_tac", "hau_to_cuoi", "stt_bat_dau",
                        "hau_to_cau_hinh", "doi_duoi", "ket_qua"}) {
    kq[k] = s.at(k);
  }
  return kq;
}

// Twelve PDF files of three structures, from which the automatic scan derives four rules: BC and HD
// (exact, keep), the signature words (delete) and short numbers (keep). BC occurs in one file only, so
// that setting its rule to "thay" without a text makes exactly one row wait.
inline const std::vector<std::string> MUOI_HAI_FILE{
    "BC-7.pdf",          "HD_001.pdf",        "HD__002.pdf",       "HD__003.pdf",
    "HD_005_scan.pdf",   "HD_005_signed.pdf", "HD_006_signed.pdf", "HD_007_copy.pdf",
    "HD_008_signed.pdf", "HD_009_scan.pdf",   "HD_010_signed.pdf", "HD_011_sign.pdf",
};

}  // namespace dalvorine::test
