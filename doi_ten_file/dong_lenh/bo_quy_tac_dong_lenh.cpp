// The command line of dalvorine-api (see bo_quy_tac_dong_lenh.hpp). It drives the same Api the window
// drives, on a scripted host that opens no dialog, so the plan it prints is the one the page would show.
#include "doi_ten_file/dong_lenh/bo_quy_tac_dong_lenh.hpp"

#include <algorithm>
#include <optional>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/host_kich_ban.hpp"

namespace dalvorine {

namespace {

// Usage text that --help prints as it stands; the exit codes it lists are THOAT_XONG, THOAT_CO_LOI
// and THOAT_SAI_CACH_DUNG.
constexpr std::string_view HUONG_DAN =
    "Cách dùng:\n"
    "  dalvorine-api                       máy chủ JSON theo dòng (mỗi dòng một yêu cầu)\n"
    "  dalvorine-api --bo-quy-tac FILE --thu-muc THƯ_MỤC [--doi-ten] [--cho-cau-truc-moi] [--json]\n"
    "\n"
    "Mở bộ quy tắc FILE trên THƯ_MỤC và in kế hoạch đổi tên (không đổi tên file nào).\n"
    "\n"
    "  --bo-quy-tac FILE     bộ quy tắc đã lưu từ Dalvorine (*.dalvorine.json)\n"
    "  --thu-muc THƯ_MỤC     thư mục có các file cần đổi tên\n"
    "  --doi-ten             đổi tên thật và in nhật ký (cũ → mới, các lỗi)\n"
    "  --cho-cau-truc-moi    đổi tên cả file thuộc cấu trúc mà bộ quy tắc chưa gặp\n"
    "                        (mặc định: các file này được báo và giữ nguyên)\n"
    "  --json                in kết quả thành một đối tượng JSON\n"
    "  --help                in hướng dẫn này\n"
    "\n"
    "Mã thoát: 0 mọi file sẵn sàng đã (hoặc sẽ) được đổi tên; 1 có file sẽ lỗi, bị lỗi hoặc được giữ\n"
    "nguyên vì thuộc cấu trúc mới; 2 dùng sai lệnh hoặc bộ quy tắc không đọc được.\n";

// The options read from the arguments. `huong_dan` is set by --help or -h, and it skips the checks
// for the two required paths.
struct TuyChon {
  std::string bo_quy_tac;
  std::string thu_muc;
  bool doi_ten = false;
  bool cho_cau_truc_moi = false;
  bool json = false;
  bool huong_dan = false;
};

// None with `loi` filled when the arguments cannot be used.
std::optional<TuyChon> doc_tuy_chon(const std::vector<std::string>& doi_so, std::string& loi) {
  TuyChon tc;
  // Presence is kept apart from the value, so a flag given with an empty value gets the same
  // "missing" message as an absent flag.
  bool co_bo = false, co_thu_muc = false;
  for (std::size_t i = 0; i < doi_so.size(); ++i) {
    const std::string& d = doi_so[i];
    if (d == "--help" || d == "-h") {
      tc.huong_dan = true;
    } else if (d == "--doi-ten") {
      tc.doi_ten = true;
    } else if (d == "--cho-cau-truc-moi") {
      tc.cho_cau_truc_moi = true;
    } else if (d == "--json") {
      tc.json = true;
    } else if (d == "--bo-quy-tac" || d == "--thu-muc") {
      // A path flag given as the last argument is refused instead of reading past the end of
      // `doi_so`.
      if (i + 1 >= doi_so.size()) {
        loi = "Thiếu giá trị sau " + d + ".";
        return std::nullopt;
      }
      (d == "--bo-quy-tac" ? tc.bo_quy_tac : tc.thu_muc) = doi_so[++i];
      (d == "--bo-quy-tac" ? co_bo : co_thu_muc) = true;
    } else {
      // Any other word, positional ones included, stops parsing at once. So ["--help", "--x"]
      // fails even though help was asked for.
      loi = "Không hiểu đối số: " + d + ".";
      return std::nullopt;
    }
  }
  // Help returns before the required-path checks, so "--help" alone succeeds. The flags given with
  // it are still parsed but not used.
  if (tc.huong_dan) return tc;
  if (!co_bo || tc.bo_quy_tac.empty()) {
    loi = "Thiếu --bo-quy-tac FILE.";
    return std::nullopt;
  }
  if (!co_thu_muc || tc.thu_muc.empty()) {
    loi = "Thiếu --thu-muc THƯ_MỤC.";
    return std::nullopt;
  }
  return tc;
}

// Counts rows by status. `se_doi` adds the OK and duplicate rows, so 3 OK and 2 TRUNG give se_doi
// 5 and trung 2. Rows of any other status are counted nowhere.
Json dem_trang_thai_hang(std::span<const ResultRow> hang) {
  std::int64_t ok = 0, trung = 0, cho = 0, bo_qua = 0;
  for (const ResultRow& h : hang) {
    if (h.trang_thai == TT_OK) ++ok;
    if (h.trang_thai == TT_TRUNG) ++trung;
    if (h.trang_thai == TT_CHO) ++cho;
    if (h.trang_thai == TT_BO_QUA) ++bo_qua;
  }
  return Json{{"se_doi", ok + trung}, {"trung", trung}, {"cho", cho}, {"bo_qua", bo_qua}};
}

// Prints an integer field of the result as decimal text.
std::string so(const Json& v) {
  return std::to_string(v.get<std::int64_t>());
}

// The Vietnamese text of the result the JSON form carries.
std::string viet_van_ban(const Json& kq) {
  // Reads the object that chay_dong_lenh_bo_quy_tac builds, so it expects every key that function
  // sets for the mode it ran in.
  std::string ra = "Bộ quy tắc: " + kq["bo_quy_tac"].get<std::string>() + "\n";
  ra += "Thư mục: " + kq["thu_muc"].get<std::string>() + "\n";
  for (const auto& g : kq["ghi_chu"]) ra += "Lưu ý: " + g.get<std::string>() + "\n";
  const Json& d = kq["trang_thai"];
  ra += "Sẽ đổi: " + so(d["se_doi"]) + " | Trùng: " + so(d["trung"]) + " | Chờ: " + so(d["cho"]) +
        " | Bỏ qua: " + so(d["bo_qua"]) + "\n";
  const Json& moi = kq["cau_truc_moi"];
  if (!moi.empty()) {
    ra += "Cấu trúc mới (bộ quy tắc chưa gặp): " + std::to_string(moi.size()) + "\n";
    for (const auto& c : moi)
      ra += "  " + c["mo_ta"].get<std::string>() + " — " + so(c["so_file"]) +
            " file, ví dụ: " + c["vi_du"].get<std::string>() + "\n";
  }
  // The presence of `thanh_cong` is what tells a rename log from a plan; plan mode never sets it.
  if (!kq.contains("thanh_cong")) {
    const Json& se_loi = kq["se_loi"];
    ra += "Dự kiến đổi tên: " + so(kq["se_doi"]) + " file\n";
    if (!se_loi.empty()) {
      ra += "Dự kiến lỗi: " + std::to_string(se_loi.size()) + " file\n";
      for (const auto& h : se_loi)
        ra += "  " + h["cu"].get<std::string>() + " → " + h["moi"].get<std::string>() + " — " +
              h["ly_do"].get<std::string>() + "\n";
    }
  } else {
    ra += "Đã đổi tên: " + so(kq["thanh_cong"]) + "/" + so(kq["tong"]) + " file\n";
    for (const auto& c : kq["da_doi"])
      ra += "  " + c["cu"].get<std::string>() + " → " + c["moi"].get<std::string>() + "\n";
    if (!kq["loi"].empty()) {
      ra += "Lỗi: " + std::to_string(kq["loi"].size()) + "\n";
      for (const auto& l : kq["loi"]) ra += "  " + l.get<std::string>() + "\n";
    }
  }
  // `giu_cau_truc_moi` is filled in both modes, including the failed-rename branch, so this read
  // always finds it.
  if (kq["giu_cau_truc_moi"].get<std::int64_t>() > 0)
    ra += "Giữ nguyên " + so(kq["giu_cau_truc_moi"]) +
          " file thuộc cấu trúc mới (thêm --cho-cau-truc-moi để đổi tên cả các file này).\n";
  if (!kq.contains("thanh_cong")) ra += "Chưa đổi tên file nào (thêm --doi-ten để đổi tên).\n";
  return ra;
}

}  // namespace

int chay_dong_lenh_bo_quy_tac(const std::vector<std::string>& doi_so, std::string& ra, std::string& loi) {
  std::string loi_doc;
  const std::optional<TuyChon> tc = doc_tuy_chon(doi_so, loi_doc);
  // Asked for JSON, a refusal is JSON too, even when the other arguments could not be read.
  const bool json = std::find(doi_so.begin(), doi_so.end(), "--json") != doi_so.end();
  const auto tu_choi = [&](const std::string& thong_bao, bool kem_huong_dan) {
    if (json) {
      ra += ghi_json(Json{{"ok", false}, {"error", thong_bao}}) + "\n";
    } else {
      loi += thong_bao + "\n";
      if (kem_huong_dan) loi += "Dùng --help để xem cách dùng.\n";
    }
    // Every refusal exits with status 2. This covers bad usage, a rule set that cannot be opened
    // and a plan the Api refuses.
    return THOAT_SAI_CACH_DUNG;
  };
  if (!tc) return tu_choi(loi_doc, true);
  if (tc->huong_dan) {
    ra += HUONG_DAN;
    return THOAT_XONG;
  }

  HostKichBan host;  // no dialog opens: every path is given
  Api api(host, "");
  const ApiResponse mo = api.mo_bo_quy_tac(tc->bo_quy_tac, tc->thu_muc);
  // An open failure without a message is reported with an empty text.
  if (!mo.ok) return tu_choi(mo.error.value_or(""), false);

  // The folder comes from the Api's answer, not from the argument as typed.
  Json kq{{"ok", true}, {"bo_quy_tac", tc->bo_quy_tac}, {"thu_muc", mo.data->thu_muc}};
  kq["ghi_chu"] = mo.them.value("ghi_chu", Json::array());
  kq["trang_thai"] = dem_trang_thai_hang(mo.data->ket_qua);
  Json cau_truc_moi = Json::array();
  const Json cau_truc = api.thong_ke_cau_truc();
  // Only structures marked new are copied, each with the four fields the text and JSON outputs
  // show.
  for (const auto& c : cau_truc["cau_truc"])
    if (c["moi"].get<bool>())
      cau_truc_moi.push_back(Json{
          {"dau_an", c["dau_an"]}, {"mo_ta", c["mo_ta"]}, {"so_file", c["so_file"]}, {"vi_du", c["vi_du"]}});
  kq["cau_truc_moi"] = std::move(cau_truc_moi);

  bool co_loi = false;
  if (!tc->doi_ten) {
    // Plan mode asks only for the plan; no file is renamed on this path.
    const Json ke_hoach = api.ke_hoach_bo_quy_tac(tc->cho_cau_truc_moi);
    if (!ke_hoach["ok"].get<bool>()) return tu_choi(ke_hoach["error"].get<std::string>(), false);
    kq["se_doi"] = ke_hoach["se_doi"];
    kq["se_loi"] = ke_hoach["se_loi"];
    kq["giu_cau_truc_moi"] = ke_hoach["giu_cau_truc_moi"];
    // Exit status 1 when any file would fail or any file is kept back as a new structure. For
    // example, zero failures but two kept files still give 1.
    co_loi = !kq["se_loi"].empty() || kq["giu_cau_truc_moi"].get<std::int64_t>() > 0;
  } else {
    const ApiResponse doi = api.doi_ten_bo_quy_tac(tc->cho_cau_truc_moi);
    if (doi.ok) {
      kq["thanh_cong"] = doi.them["thanh_cong"];
      kq["tong"] = doi.them["tong"];
      // The rename log is only read when at least one rename succeeded; otherwise the list is
      // empty.
      kq["da_doi"] =
          doi.them["thanh_cong"].get<std::int64_t>() > 0 ? api.lay_nhat_ky_doi_ten()["cap"] : Json::array();
      kq["loi"] = doi.them["loi"];
      kq["giu_cau_truc_moi"] = doi.them["giu_cau_truc_moi"];
    } else {
      // Nothing to rename: said as the page says it, with no file touched.
      kq["thanh_cong"] = 0;
      kq["tong"] = 0;
      kq["da_doi"] = Json::array();
      kq["loi"] = Json::array();
      // The kept count comes from a plan asked with new structures not allowed, whatever
      // --cho-cau-truc-moi says, and it is 0 when the answer lacks the field.
      kq["giu_cau_truc_moi"] = api.ke_hoach_bo_quy_tac(false).value("giu_cau_truc_moi", 0);
      // The Api's refusal becomes a note, so the output keeps the rename shape with zero totals.
      kq["ghi_chu"].push_back(doi.error.value_or(""));
    }
    co_loi = !kq["loi"].empty() || kq["giu_cau_truc_moi"].get<std::int64_t>() > 0;
  }
  ra += tc->json ? ghi_json(kq) + "\n" : viet_van_ban(kq);
  // The result goes to `ra` in either form. Only refusals write to `loi`, and only in text mode.
  return co_loi ? THOAT_CO_LOI : THOAT_XONG;
}

}  // namespace dalvorine
