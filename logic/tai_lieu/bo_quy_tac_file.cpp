// The rule-set document: written from the state's records, read back strictly. What the writer writes the
// reader always takes back (rules are written as the matcher reads them), and the reader takes nothing
// else: a field missing, of another type, holding a value the normaliser would change, or not known to
// this version is refused, naming the field.
#include <algorithm>
#include <stdexcept>

#include "logic/tai_lieu.hpp"
#include "logic/thu_muc.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine {

namespace {

// qua_sau refuses a text as soon as its brackets open a 65th level, for example 65 "[" in a row.
constexpr int DO_SAU_TOI_DA = 64;

// Thrown only through sai and caught only in doc_bo_quy_tac, where its text becomes the returned
// message. Other exceptions are not caught there.
class LoiDoc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The prefix shared by every message about a damaged field.
const std::string HONG = "File bộ quy tắc bị hỏng: ";

[[noreturn]] void sai(const std::string& thong_bao) {
  throw LoiDoc(thong_bao);
}

// For example truong("quy_tac[0].gia_tri") gives trường “quy_tac[0].gia_tri”.
std::string truong(std::string_view ten) {
  return "trường “" + std::string(ten) + "”";
}

// Nesting deeper than any rule set has is refused before parsing: the parser and the tree recurse.
bool qua_sau(std::string_view s) {
  // Brackets inside string literals are not counted. A stray closer only lowers the count, and the
  // text is left to the parser.
  int sau = 0;
  bool trong_chuoi = false, thoat = false;
  for (const char c : s) {
    if (trong_chuoi) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // but an escaped backslash followed by a quote does.
      if (thoat)
        thoat = false;
      else if (c == '\\')
        thoat = true;
      else if (c == '"')
        trong_chuoi = false;
    } else if (c == '"') {
      trong_chuoi = true;
    } else if (c == '[' || c == '{') {
      if (++sau > DO_SAU_TOI_DA) return true;
    } else if (c == ']' || c == '}') {
      --sau;
    }
  }
  return false;
}

enum class Kieu { chuoi, so_nguyen, danh_sach, ban_ghi };

bool dung_kieu(const Json& v, Kieu kieu) {
  switch (kieu) {
    case Kieu::chuoi:
      return v.is_string();
    case Kieu::so_nguyen:
      // Signed and unsigned integers pass here, but a floating value such as 1.0 is refused.
      return v.is_number_integer();
    case Kieu::danh_sach:
      return v.is_array();
    case Kieu::ban_ghi:
      return v.is_object();
  }
  return false;
}

std::string_view ten_kieu(Kieu kieu) {
  switch (kieu) {
    case Kieu::chuoi:
      return "một chuỗi";
    case Kieu::so_nguyen:
      return "một số nguyên";
    case Kieu::danh_sach:
      return "một danh sách";
    case Kieu::ban_ghi:
      return "một bản ghi";
  }
  return "";
}

const Json& kiem_kieu(const Json& v, Kieu kieu, const std::string& ten) {
  if (!dung_kieu(v, kieu)) sai(HONG + truong(ten) + " phải là " + std::string(ten_kieu(kieu)) + ".");
  return v;
}

// noi is the path of the enclosing record. With noi "quy_tac[2]" and khoa "gia_tri" the message
// names quy_tac[2].gia_tri. A missing key and a wrong type get different messages.
const Json& can_co(const Json& ban_ghi, std::string_view khoa, Kieu kieu, const std::string& noi = "") {
  const std::string ten = noi.empty() ? std::string(khoa) : noi + "." + std::string(khoa);
  const auto it = ban_ghi.find(khoa);
  if (it == ban_ghi.end()) sai(HONG + "thiếu " + truong(ten) + ".");
  return kiem_kieu(*it, kieu, ten);
}

// An absent key is accepted. A present one must still have the given type.
void co_the_co(const Json& ban_ghi, std::string_view khoa, Kieu kieu, const std::string& noi) {
  const auto it = ban_ghi.find(khoa);
  if (it != ban_ghi.end()) kiem_kieu(*it, kieu, noi + "." + std::string(khoa));
}

// A record that the program normalises (template, extension change, name options): each key present
// must be one the normaliser knows and hold exactly the value it keeps. A key left out takes its default,
// so that a file written before a later option was added still opens.
template <typename BanGhi, typename ChuanHoa>
BanGhi doc_ban_ghi_chuan(const Json& v, const std::string& ten, ChuanHoa&& chuan_hoa) {
  kiem_kieu(v, Kieu::ban_ghi, ten);
  BanGhi kq = chuan_hoa(v);
  // Converting the normalised record back to JSON gives the exact keys and values the writer would
  // emit. Each key of the input is checked against this, so an unknown key or a value the
  // normaliser would change is refused.
  const Json chuan = kq;
  for (const auto& [khoa, gia_tri] : v.items()) {
    const auto it = chuan.find(khoa);
    if (it == chuan.end()) sai(HONG + truong(ten + "." + khoa) + " không có trong định dạng này.");
    if (*it != gia_tri) sai(HONG + truong(ten + "." + khoa) + " có giá trị không hợp lệ.");
  }
  return kq;
}

// A rule field as the matcher reads it: a text as it is, a number or truth value in its text form.
std::optional<std::string> van_ban_truong(const Rule& r, std::string_view khoa) {
  const Json& v = lay_khoa(r, khoa);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return dang_van_ban(v);
  return std::nullopt;
}

// The rule as it acts: the six keys in their order, then the keys the page added, unchanged.
Json viet_quy_tac(const Rule& r) {
  // Defaults make the output pass doc_quy_tac. kieu_khop falls back to chinh_xac, vi_du to the
  // value, and uu_tien to 100. Extra keys from the page are copied only when they are not among
  // the six, so they can never override them.
  const std::string gia_tri = van_ban_truong(r, "gia_tri").value_or("");
  Json j = Json::object();
  j["kieu_khop"] = van_ban_truong(r, "kieu_khop").value_or("chinh_xac");
  j["gia_tri"] = gia_tri;
  j["vi_du"] = van_ban_truong(r, "vi_du").value_or(gia_tri);
  j["hanh_dong"] = chuan_hoa_hanh_dong(lay_khoa(r, "hanh_dong"));
  j["thay_bang"] = van_ban_truong(r, "thay_bang").value_or("");
  j["uu_tien"] = doc_uu_tien(r);
  if (r.is_object())
    for (const auto& [khoa, gia] : r.items())
      if (!j.contains(khoa)) j[khoa] = gia;
  return j;
}

// The rule is returned unchanged, extra keys included, matching what viet_quy_tac writes.
// hanh_dong must already be normalised, while the kieu_khop text and the pattern are not checked
// against known values.
Rule doc_quy_tac(const Json& v, const std::string& ten) {
  kiem_kieu(v, Kieu::ban_ghi, ten);
  can_co(v, "kieu_khop", Kieu::chuoi, ten);
  can_co(v, "gia_tri", Kieu::chuoi, ten);
  const std::string hanh_dong = can_co(v, "hanh_dong", Kieu::chuoi, ten).get<std::string>();
  if (hanh_dong != "giu" && hanh_dong != "thay" && hanh_dong != "xoa")
    sai(HONG + truong(ten + ".hanh_dong") + " có giá trị không hợp lệ.");
  can_co(v, "uu_tien", Kieu::so_nguyen, ten);
  co_the_co(v, "vi_du", Kieu::chuoi, ten);
  co_the_co(v, "thay_bang", Kieu::chuoi, ten);
  return v;
}

// A structure record must hold exactly these four keys; any other key is refused.
CauTrucDaHoc doc_cau_truc(const Json& v, const std::string& ten) {
  kiem_kieu(v, Kieu::ban_ghi, ten);
  CauTrucDaHoc c;
  c.dau_an = can_co(v, "dau_an", Kieu::chuoi, ten).get<std::string>();
  c.mo_ta = can_co(v, "mo_ta", Kieu::chuoi, ten).get<std::string>();
  const Json& so = can_co(v, "so_file", Kieu::so_nguyen, ten);
  // A negative signed count is refused.
  if (so.is_number_integer() && !so.is_number_unsigned() && so.get<std::int64_t>() < 0)
    sai(HONG + truong(ten + ".so_file") + " có giá trị không hợp lệ.");
  // An unsigned count above GIOI_HAN_SO_NGUYEN is capped there, so for example 2^64−1 does not
  // wrap negative when cast to int64.
  c.so_file =
      so.is_number_unsigned()
          ? static_cast<std::int64_t>(std::min<std::uint64_t>(so.get<std::uint64_t>(), GIOI_HAN_SO_NGUYEN))
          : so.get<std::int64_t>();
  c.vi_du = can_co(v, "vi_du", Kieu::chuoi, ten).get<std::string>();
  for (const auto& [khoa, gia] : v.items())
    if (khoa != "dau_an" && khoa != "mo_ta" && khoa != "so_file" && khoa != "vi_du")
      sai(HONG + truong(ten + "." + khoa) + " không có trong định dạng này.");
  return c;
}

// The only top-level keys accepted; any other key is refused at the end of doc_goc.
constexpr std::string_view KHOA_GOC[] = {"dinh_dang", "phien_ban", "quy_tac",      "hau_to_cau_hinh",
                                         "doi_duoi",  "loai_file", "tuy_chon_ten", "cau_truc"};

// Checks run in this order, which decides which fault is reported first. The rules come first,
// then the three normalised records, then the file types, then the structures, and unknown
// top-level keys last. An empty rule list is refused; an empty structure list is accepted.
BoQuyTacLuu doc_goc(const Json& goc) {
  BoQuyTacLuu bo;
  const Json& quy_tac = can_co(goc, "quy_tac", Kieu::danh_sach);
  for (std::size_t i = 0; i < quy_tac.size(); ++i)
    bo.quy_tac.push_back(doc_quy_tac(quy_tac[i], "quy_tac[" + std::to_string(i) + "]"));
  if (bo.quy_tac.empty()) sai("Bộ quy tắc không có quy tắc nào.");

  bo.hau_to_cau_hinh =
      doc_ban_ghi_chuan<SuffixConfig>(can_co(goc, "hau_to_cau_hinh", Kieu::ban_ghi), "hau_to_cau_hinh",
                                      [](const Json& v) { return chuan_hoa_hau_to_cau_hinh(v); });
  bo.doi_duoi = doc_ban_ghi_chuan<ExtensionChange>(can_co(goc, "doi_duoi", Kieu::ban_ghi), "doi_duoi",
                                                   [](const Json& v) { return chuan_hoa_doi_duoi(v); });
  bo.tuy_chon_ten = doc_ban_ghi_chuan<TuyChonTen>(
      can_co(goc, "tuy_chon_ten", Kieu::ban_ghi), "tuy_chon_ten", [](const Json& v) {
        std::vector<std::string> ghi_chu;
        TuyChonTen t = chuan_hoa_tuy_chon_ten(v, &ghi_chu);
        if (!ghi_chu.empty()) sai(HONG + truong("tuy_chon_ten") + ": " + ghi_chu.front());
        return t;
      });

  const Json& loai = can_co(goc, "loai_file", Kieu::danh_sach);
  for (std::size_t i = 0; i < loai.size(); ++i) {
    const std::string ten = "loai_file[" + std::to_string(i) + "]";
    const std::string mot = kiem_kieu(loai[i], Kieu::chuoi, ten).get<std::string>();
    // Each entry must already equal its non-empty normalised form. A duplicate is dropped rather
    // than refused, with the first one kept.
    const std::string chuan = chuan_hoa_loai_file(Json(mot));
    if (chuan.empty() || chuan != mot) sai(HONG + truong(ten) + " có giá trị không hợp lệ.");
    if (std::find(bo.loai_file.begin(), bo.loai_file.end(), chuan) == bo.loai_file.end())
      bo.loai_file.push_back(chuan);
  }
  if (bo.loai_file.empty()) sai(HONG + truong("loai_file") + " không có loại file nào.");

  const Json& cau_truc = can_co(goc, "cau_truc", Kieu::danh_sach);
  for (std::size_t i = 0; i < cau_truc.size(); ++i)
    bo.cau_truc.push_back(doc_cau_truc(cau_truc[i], "cau_truc[" + std::to_string(i) + "]"));

  for (const auto& [khoa, gia] : goc.items())
    if (std::find(std::begin(KHOA_GOC), std::end(KHOA_GOC), khoa) == std::end(KHOA_GOC))
      sai(HONG + truong(khoa) + " không có trong định dạng này.");
  return bo;
}

}  // namespace

std::string viet_bo_quy_tac(const BoQuyTacLuu& bo) {
  Json j = Json::object();
  j["dinh_dang"] = DINH_DANG_BO_QUY_TAC;
  j["phien_ban"] = PHIEN_BAN_BO_QUY_TAC;
  j["quy_tac"] = Json::array();
  for (const Rule& r : bo.quy_tac) j["quy_tac"].push_back(viet_quy_tac(r));
  j["hau_to_cau_hinh"] = bo.hau_to_cau_hinh;
  j["doi_duoi"] = bo.doi_duoi;
  j["loai_file"] = bo.loai_file;
  j["tuy_chon_ten"] = bo.tuy_chon_ten;
  j["cau_truc"] = Json::array();
  for (const CauTrucDaHoc& c : bo.cau_truc)
    j["cau_truc"].push_back(
        Json{{"dau_an", c.dau_an}, {"mo_ta", c.mo_ta}, {"so_file", c.so_file}, {"vi_du", c.vi_du}});
  // Invalid UTF-8 in names is replaced instead of throwing. The text is indented by 2 and ends
  // with a newline.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The order is depth check, non-throwing parse, kind marker, then version. Only after all four
// pass are the fields read.
KetQuaDocBoQuyTac doc_bo_quy_tac(std::string_view van_ban) {
  try {
    if (qua_sau(van_ban)) sai("File bộ quy tắc bị hỏng (lồng nhau quá sâu).");
    const Json goc = Json::parse(van_ban, nullptr, false);
    if (goc.is_discarded()) sai("File bộ quy tắc bị hỏng (không phải JSON hợp lệ).");
    const auto dinh_dang = goc.is_object() ? goc.find("dinh_dang") : goc.end();
    if (!goc.is_object() || dinh_dang == goc.end() || *dinh_dang != DINH_DANG_BO_QUY_TAC)
      sai("File này không phải bộ quy tắc của Dalvorine.");
    const Json& phien_ban = can_co(goc, "phien_ban", Kieu::so_nguyen);
    // An unsigned version is compared as uint64, so a huge value gets the "newer version" message
    // instead of wrapping through int64.
    if (phien_ban.is_number_unsigned() ? phien_ban.get<std::uint64_t>() > PHIEN_BAN_BO_QUY_TAC
                                       : phien_ban.get<std::int64_t>() > PHIEN_BAN_BO_QUY_TAC)
      sai("Bộ quy tắc được lưu bởi phiên bản Dalvorine mới hơn (định dạng " + phien_ban.dump() +
          ") — phiên bản này chỉ đọc được định dạng " + std::to_string(PHIEN_BAN_BO_QUY_TAC) +
          ". Hãy cập nhật Dalvorine.");
    // A version at or below the supported one that is not exactly it, such as 0 or −3, is reported
    // as an invalid value.
    if (phien_ban != PHIEN_BAN_BO_QUY_TAC) sai(HONG + truong("phien_ban") + " có giá trị không hợp lệ.");
    return {doc_goc(goc), ""};
  } catch (const LoiDoc& e) {
    return {std::nullopt, e.what()};
  }
}

// Answers none on success. On failure the message carries the path, the system error code and its
// description.
std::optional<std::string> luu_bo_quy_tac_vao_file(const std::string& duong_dan, const BoQuyTacLuu& bo) {
  nen_tang::LoiHeThong loi;
  if (nen_tang::ghi_tai_lieu(duong_dan, viet_bo_quy_tac(bo), loi)) return std::nullopt;
  return "Không lưu được bộ quy tắc:\n" + duong_dan + "\n[" + std::string(nen_tang::TEN_MA_LOI) + " " +
         std::to_string(loi.ma) + "] " + loi.mo_ta;
}

KetQuaDocBoQuyTac mo_bo_quy_tac_tu_file(const std::string& duong_dan) {
  nen_tang::LoiHeThong loi;
  std::string noi_dung;
  // The size limit passed on is 16 << 20 = 16777216 bytes.
  if (!nen_tang::doc_tai_lieu(duong_dan, CO_TOI_DA_BO_QUY_TAC, noi_dung, loi)) {
    return {std::nullopt, "Không mở được bộ quy tắc:\n" + duong_dan + "\n[" +
                              std::string(nen_tang::TEN_MA_LOI) + " " + std::to_string(loi.ma) + "] " +
                              loi.mo_ta};
  }
  return doc_bo_quy_tac(noi_dung);
}

}  // namespace dalvorine
