// The one writer of answers. Keys are written in the order of the snapshot's table; the long lists go
// straight from the state to text, the small records through their JSON form, so that every byte is what
// ghi_json writes for the same answer.
#include "doi_ten_file/tra_loi.hpp"

#include "doi_ten_file/cai_dat.hpp"
#include "doi_ten_file/ghi_json_nhanh.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

// `"ten":`, after a comma unless it is the first key of its record. Keys are plain ASCII words.
void ghi_khoa(std::string& ra, std::string_view ten, bool dau_tien = false) {
  // The key is copied without escaping, so only fixed ASCII words belong here. For example,
  // ghi_khoa(ra, "ok", true) appends "ok": and a later ghi_khoa(ra, "error") appends ,"error":.
  if (!dau_tien) ra += ',';
  ra += '"';
  ra += ten;
  ra += "\":";
}

void ghi_co(std::string& ra, bool co) {
  ra += co ? "true" : "false";
}

void ghi_so(std::string& ra, std::int64_t so) {
  // std::to_string gives the plain decimal form, so -3 is written as -3.
  ra += std::to_string(so);
}

void ghi_quy_tac(std::string& ra, std::span<const Rule> quy_tac) {
  ra += '[';
  for (std::size_t i = 0; i < quy_tac.size(); ++i) {
    if (i) ra += ',';
    // Each rule goes through the general JSON writer, so its bytes are the same as those of any
    // other Json value.
    ghi_gia_tri_json(ra, quy_tac[i]);
  }
  ra += ']';
}

// A list of {value, label} maps.
void ghi_muc_nhan(std::string& ra, std::span<const MucNhan> bang) {
  ra += '[';
  for (std::size_t i = 0; i < bang.size(); ++i) {
    // The comma comes before each brace after the first, which keeps the list free of a trailing
    // comma.
    ra += i ? ",{" : "{";
    ghi_khoa(ra, "value", true);
    ghi_chuoi_json(ra, bang[i].value);
    ghi_khoa(ra, "label");
    ghi_chuoi_json(ra, bang[i].label);
    ra += '}';
  }
  ra += ']';
}

void ghi_dinh_dang_ngay(std::string& ra) {
  std::vector<MucNhan> bang;
  // Each date key serves as both its value and its label; for example, "yyyy" becomes
  // {"value":"yyyy","label":"yyyy"}.
  for (const auto khoa : DINH_DANG_NGAY) bang.push_back({khoa, khoa});
  ghi_muc_nhan(ra, bang);
}

void ghi_nhom_loai_file(std::string& ra) {
  ra += '{';
  for (std::size_t i = 0; i < NHOM_LOAI_FILE.size(); ++i) {
    // The group map is keyed by each group's value, and only the first entry goes without a comma.
    // The result reads {"tai_lieu":"Tài liệu & văn bản",...} in table order.
    ghi_khoa(ra, NHOM_LOAI_FILE[i].value, i == 0);
    ghi_chuoi_json(ra, NHOM_LOAI_FILE[i].label);
  }
  ra += '}';
}

void ghi_ke_hoach(std::string& ra, const RenamePlanSummary& k) {
  ra += '{';
  ghi_khoa(ra, "so_file_san_sang", true);
  ghi_so(ra, k.so_file_san_sang);
  ghi_khoa(ra, "so_file_se_doi");
  ghi_so(ra, k.so_file_se_doi);
  ghi_khoa(ra, "co_the_doi_ten");
  ghi_co(ra, k.co_the_doi_ten);
  ra += '}';
}

// Room for the answer at once: a large folder's snapshot runs to megabytes.
std::size_t uoc_tinh(const StateSnapshot& s) {
  // The estimate starts from 8192 bytes, adds the old and new name lengths plus 64 for each row,
  // and adds the length plus 3 (two quotes and a comma) for each template name. For example, 1000
  // rows with two 20-byte names come to 8192 + 1000 × 104 = 112192 bytes. The estimate only sets
  // reserve: a low one makes the string grow, and a high one wastes memory.
  std::size_t n = 8192;
  for (const auto& h : s.ket_qua) n += h.cu.size() + h.moi.size() + 64;
  for (const auto& t : s.file_mau_chon) n += t.size() + 3;
  for (const auto& t : s.file_mau_bo_qua) n += t.size() + 3;
  return n;
}

void ghi_trang_thai(std::string& ra, const StateSnapshot& s) {
  // The reserve adds to the current size, because the envelope may already have written its start
  // into ra.
  ra.reserve(ra.size() + uoc_tinh(s));
  // The about record is built before the object opens, then written through the general JSON
  // writer.
  const Json about = tao_gioi_thieu();
  ra += '{';
  ghi_khoa(ra, "ten_phan_mem", true);
  ghi_chuoi_json(ra, TEN_PHAN_MEM);
  ghi_khoa(ra, "ban_quyen");
  ghi_chuoi_json(ra, BAN_QUYEN);
  ghi_khoa(ra, "website");
  ghi_chuoi_json(ra, WEBSITE);
  ghi_khoa(ra, "phien_ban");
  ghi_chuoi_json(ra, PHIEN_BAN);
  ghi_khoa(ra, "tagline");
  ghi_chuoi_json(ra, KHAU_HIEU);
  ghi_khoa(ra, "eula_short");
  ghi_chuoi_json(ra, THONG_BAO_NGAN);
  ghi_khoa(ra, "about");
  ghi_gia_tri_json(ra, about);
  ghi_khoa(ra, "thu_muc");
  ghi_chuoi_json(ra, s.thu_muc);
  ghi_khoa(ra, "loai_file");
  ghi_danh_sach_chuoi_json(ra, s.loai_file);
  ghi_khoa(ra, "loai_file_options");
  ghi_gia_tri_json(ra, s.loai_file_options);
  ghi_khoa(ra, "loai_file_nhom");
  ghi_nhom_loai_file(ra);
  ghi_khoa(ra, "tu_dong_quet");
  ghi_co(ra, s.tu_dong_quet);
  ghi_khoa(ra, "so_file_quet");
  ghi_so(ra, s.so_file_quet);
  ghi_khoa(ra, "mo_ta_quet_tu_dong");
  ghi_chuoi_json(ra, s.mo_ta_quet_tu_dong);
  ghi_khoa(ra, "file_mau");
  ghi_danh_sach_chuoi_json(ra, s.file_mau);
  ghi_khoa(ra, "file_mau_chon");
  ghi_danh_sach_chuoi_json(ra, s.file_mau_chon);
  ghi_khoa(ra, "file_mau_bo_qua");
  ghi_danh_sach_chuoi_json(ra, s.file_mau_bo_qua);
  ghi_khoa(ra, "mo_ta_cau_truc_mau");
  ghi_chuoi_json(ra, s.mo_ta_cau_truc_mau);
  ghi_khoa(ra, "stem_mau");
  ghi_chuoi_json(ra, s.stem_mau);
  ghi_khoa(ra, "ext_mau");
  ghi_chuoi_json(ra, s.ext_mau);
  ghi_khoa(ra, "quy_tac");
  ghi_quy_tac(ra, s.quy_tac);
  ghi_khoa(ra, "hau_to_cuoi");
  ghi_chuoi_json(ra, s.hau_to_cuoi);
  ghi_khoa(ra, "stt_bat_dau");
  ghi_so(ra, s.stt_bat_dau);
  ghi_khoa(ra, "hau_to_cau_hinh");
  ghi_gia_tri_json(ra, s.hau_to_cau_hinh);
  ghi_khoa(ra, "doi_duoi");
  ghi_gia_tri_json(ra, s.doi_duoi);
  ghi_khoa(ra, "doi_duoi_options");
  ghi_gia_tri_json(ra, lay_doi_duoi_options());
  ghi_khoa(ra, "dinh_dang_ngay_options");
  ghi_dinh_dang_ngay(ra);
  ghi_khoa(ra, "hanh_dong_options");
  ghi_muc_nhan(ra, HANH_DONG);
  ghi_khoa(ra, "kieu_khop_options");
  ghi_muc_nhan(ra, KIEU_KHOP);
  ghi_khoa(ra, "mo_ta_quy_tac");
  ghi_chuoi_json(ra, s.mo_ta_quy_tac);
  ghi_khoa(ra, "mo_ta_quy_tac_goc");
  ghi_chuoi_json(ra, s.mo_ta_quy_tac_goc);
  ghi_khoa(ra, "xem_truoc_mau");
  ghi_chuoi_json(ra, s.xem_truoc_mau);
  ghi_khoa(ra, "xem_cum_mau");
  ghi_gia_tri_json(ra, s.xem_cum_mau);
  ghi_khoa(ra, "ket_qua");
  // The rows, the longest part, go straight from the state to text through ghi_ket_qua_json.
  ghi_ket_qua_json(ra, s.ket_qua);
  ghi_khoa(ra, "thong_ke");
  ghi_chuoi_json(ra, s.thong_ke);
  ghi_khoa(ra, "co_quy_tac");
  ghi_co(ra, s.co_quy_tac);
  ghi_khoa(ra, "doi_ten_ke_hoach");
  ghi_ke_hoach(ra, s.doi_ten_ke_hoach);
  ra += '}';
}

void ghi_phong_bi(std::string& ra, const ApiResponse& r) {
  ra += '{';
  ghi_khoa(ra, "ok", true);
  ghi_co(ra, r.ok);
  // "error" appears only when one is set, right after "ok".
  if (r.error) {
    ghi_khoa(ra, "error");
    ghi_chuoi_json(ra, *r.error);
  }
  for (auto it = r.them.begin(); it != r.them.end(); ++it) {
    ra += ',';
    // Extra keys come from the caller, so unlike the fixed keys they are escaped through
    // ghi_chuoi_json. They go after "error" and before "data", in the order in which iterating
    // them yields them.
    ghi_chuoi_json(ra, it.key());
    ra += ':';
    ghi_gia_tri_json(ra, it.value());
  }
  // "data" is always the last key, holding the whole snapshot.
  if (r.data) {
    ghi_khoa(ra, "data");
    ghi_trang_thai(ra, *r.data);
  }
  ra += '}';
}

}  // namespace

Json tao_gioi_thieu() {
  return Json{{"name", TEN_PHAN_MEM},        {"code", MA_SAN_PHAM},    {"version", PHIEN_BAN},
              {"tagline", KHAU_HIEU},        {"copyright", BAN_QUYEN}, {"author", TAC_GIA},
              {"eula_short", THONG_BAO_NGAN}};
}

// Only error stays unset; ok, them and data all take their given values.
ApiResponse ApiResponse::thanh_cong(StateSnapshot data, Json them) {
  ApiResponse r;
  r.ok = true;
  r.them = std::move(them);
  r.data = std::move(data);
  return r;
}

ApiResponse ApiResponse::that_bai(std::string error) {
  ApiResponse r;
  // Only error is set here; ok, them and data keep the defaults of ApiResponse.
  r.error = std::move(error);
  return r;
}

ApiResponse ApiResponse::huy() {
  // A default response carries neither error nor data, so its envelope holds only "ok" and
  // whatever the default them writes.
  return ApiResponse();
}

void ghi_tra_loi(std::string& ra, const TraLoi& tra_loi) {
  // A bare Json answer is written as it stands, and a snapshot is written without the envelope.
  // Anything else is read as an ApiResponse and wrapped in the envelope.
  if (const auto* gia_tri = std::get_if<Json>(&tra_loi))
    ghi_gia_tri_json(ra, *gia_tri);
  else if (const auto* trang_thai = std::get_if<StateSnapshot>(&tra_loi))
    ghi_trang_thai(ra, *trang_thai);
  else
    ghi_phong_bi(ra, std::get<ApiResponse>(tra_loi));
}

std::string ghi_tra_loi(const TraLoi& tra_loi) {
  std::string ra;
  ghi_tra_loi(ra, tra_loi);
  return ra;
}

Json cay_tra_loi(const TraLoi& tra_loi) {
  // The written bytes are parsed back, so the tree holds exactly what the writer produced. For a
  // large snapshot, this means building and parsing megabytes.
  return Json::parse(ghi_tra_loi(tra_loi));
}

}  // namespace dalvorine
