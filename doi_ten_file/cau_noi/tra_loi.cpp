// The one writer of answers. Keys are written in the order of the snapshot's table; the long lists go
// straight from the state to text, the small records through their JSON form, so that every byte is what
// ghi_json writes for the same answer.
#include "doi_ten_file/cau_noi/tra_loi.hpp"

#include "doi_ten_file/api/cai_dat.hpp"
#include "doi_ten_file/cau_noi/ghi_json_nhanh.hpp"
#include "logic/bang.hpp"

namespace dalvorine {

namespace {

// One JSON object written key by key, in the order of the calls; the closing brace goes when it goes out
// of scope.
class GhiBanGhi {
 public:
  // Opens the object at once, and the destructor closes it, so the record's last key must be
  // written before the object leaves scope; copying is deleted so that a single brace pair is
  // written per record.
  explicit GhiBanGhi(std::string& ra) : ra_(ra) { ra_ += '{'; }
  ~GhiBanGhi() { ra_ += '}'; }
  GhiBanGhi(const GhiBanGhi&) = delete;
  GhiBanGhi& operator=(const GhiBanGhi&) = delete;

  void chuoi(std::string_view khoa, std::string_view v) { ghi_chuoi_json(khoa_(khoa), v); }
  void co(std::string_view khoa, bool v) { khoa_(khoa) += v ? "true" : "false"; }
  void so(std::string_view khoa, std::int64_t v) { khoa_(khoa) += std::to_string(v); }
  void json(std::string_view khoa, const Json& v) { ghi_gia_tri_json(khoa_(khoa), v); }
  void ds_chuoi(std::string_view khoa, std::span<const std::string> v) {
    ghi_danh_sach_chuoi_json(khoa_(khoa), v);
  }
  // Any other value: `ghi(ra)` writes it.
  template <typename Ham>
  void gia_tri(std::string_view khoa, Ham&& ghi) {
    ghi(khoa_(khoa));
  }

 private:
  // Each write goes through here: a comma before every key but the first, then the quoted key and
  // a colon. For example, so("a", 1) then co("b", true) give {"a":1,"b":true}.
  std::string& khoa_(std::string_view khoa) {
    if (co_khoa_) ra_ += ',';
    co_khoa_ = true;
    ghi_chuoi_json(ra_, khoa);
    ra_ += ':';
    return ra_;
  }

  std::string& ra_;
  // Set by the first key, so a record with no keys is written as {}.
  bool co_khoa_ = false;
};

// A list of {value, label} maps.
void ghi_muc_nhan(std::string& ra, std::span<const MucNhan> bang) {
  ghi_mang_json(ra, bang, [](std::string& r, const MucNhan& m) {
    GhiBanGhi b(r);
    b.chuoi("value", m.value);
    b.chuoi("label", m.label);
  });
}

// Each date format's key serves as both its value and its label.
void ghi_dinh_dang_ngay(std::string& ra) {
  std::vector<MucNhan> bang;
  for (const auto khoa : DINH_DANG_NGAY) bang.push_back({khoa, khoa});
  ghi_muc_nhan(ra, bang);
}

// An object, not a list: each entry's value becomes a key and its label that key's value, in table
// order.
void ghi_nhom_loai_file(std::string& ra) {
  GhiBanGhi b(ra);
  for (const MucNhan& m : NHOM_LOAI_FILE) b.chuoi(m.value, m.label);
}

void ghi_ke_hoach(std::string& ra, const RenamePlanSummary& k) {
  GhiBanGhi b(ra);
  b.so("so_file_san_sang", k.so_file_san_sang);
  b.so("so_file_se_doi", k.so_file_se_doi);
  b.co("co_the_doi_ten", k.co_the_doi_ten);
}

// Room for the answer at once: a large folder's snapshot runs to megabytes.
std::size_t uoc_tinh(const StateSnapshot& s) {
  std::size_t n = 8192;
  for (const auto& h : s.ket_qua) n += h.cu.size() + h.moi.size() + 64;
  for (const auto& t : s.file_mau_chon) n += t.size() + 3;
  for (const auto& t : s.file_mau_bo_qua) n += t.size() + 3;
  return n;
}

// `ghi(ra)` writes a value; `doan`, when given, receives where it went.
template <typename Ham>
void ghi_va_ghi_nho(std::string& ra, DoanVanBan* doan, Ham&& ghi) {
  // Records the start before writing and the end after, as a half-open span of `ra`; the span
  // counts from the start of `ra`, not from the answer.
  const std::size_t dau = ra.size();
  ghi(ra);
  if (doan) *doan = {dau, ra.size()};
}

// The rows, each noted in `hang` when it is given.
void ghi_ket_qua(std::string& ra, std::span<const ResultRow> ket_qua, std::vector<DoanVanBan>* hang) {
  // Without a record to fill, the rows go through the plain list writer; with one, each row's span
  // is noted as it is written.
  if (!hang) {
    ghi_ket_qua_json(ra, ket_qua);
    return;
  }
  // Sizes `hang` once for all the rows, which are then appended in order, one per row.
  hang->reserve(ket_qua.size());
  ghi_mang_json(ra, ket_qua, [hang](std::string& r, const ResultRow& h) {
    ghi_va_ghi_nho(r, &hang->emplace_back(), [&](std::string& r2) { ghi_hang_json(r2, h); });
  });
}

// `chup`: where the large parts go, as offsets into `ra`; null when nobody asks.
void ghi_trang_thai(std::string& ra, const StateSnapshot& s, ChupTrongTraLoi* chup) {
  // Reserves on top of what `ra` already holds, since the answer may be appended after earlier
  // text.
  ra.reserve(ra.size() + uoc_tinh(s));
  // Keys are written in the snapshot's fixed order, so moving or adding a call here changes the
  // bytes of every answer.
  GhiBanGhi b(ra);
  b.chuoi("ten_phan_mem", TEN_PHAN_MEM);
  b.chuoi("ban_quyen", BAN_QUYEN);
  b.chuoi("website", WEBSITE);
  b.chuoi("phien_ban", PHIEN_BAN);
  b.chuoi("tagline", KHAU_HIEU);
  b.chuoi("eula_short", THONG_BAO_NGAN);
  b.json("about", tao_gioi_thieu());
  b.chuoi("thu_muc", s.thu_muc);
  b.ds_chuoi("loai_file", s.loai_file);
  b.json("loai_file_options", s.loai_file_options);
  b.gia_tri("loai_file_nhom", ghi_nhom_loai_file);
  b.co("tu_dong_quet", s.tu_dong_quet);
  b.so("so_file_quet", s.so_file_quet);
  b.chuoi("mo_ta_quet_tu_dong", s.mo_ta_quet_tu_dong);
  b.ds_chuoi("file_mau", s.file_mau);
  // The pointer to member picks which of the record's two sample spans this list fills; with no
  // record, nothing is noted.
  const auto ds_chuoi = [&](std::string_view khoa, std::span<const std::string> ds,
                            DoanVanBan ChupTrongTraLoi::*noi) {
    b.gia_tri(khoa, [&](std::string& r) {
      ghi_va_ghi_nho(r, chup ? &(chup->*noi) : nullptr,
                     [&](std::string& r2) { ghi_danh_sach_chuoi_json(r2, ds); });
    });
  };
  ds_chuoi("file_mau_chon", s.file_mau_chon, &ChupTrongTraLoi::file_mau_chon);
  ds_chuoi("file_mau_bo_qua", s.file_mau_bo_qua, &ChupTrongTraLoi::file_mau_bo_qua);
  b.chuoi("mo_ta_cau_truc_mau", s.mo_ta_cau_truc_mau);
  b.chuoi("stem_mau", s.stem_mau);
  b.chuoi("ext_mau", s.ext_mau);
  b.gia_tri("quy_tac", [&](std::string& r) { ghi_mang_json(r, s.quy_tac, ghi_gia_tri_json); });
  b.chuoi("hau_to_cuoi", s.hau_to_cuoi);
  b.so("stt_bat_dau", s.stt_bat_dau);
  b.json("hau_to_cau_hinh", s.hau_to_cau_hinh);
  b.json("doi_duoi", s.doi_duoi);
  b.json("doi_duoi_options", lay_doi_duoi_options());
  b.gia_tri("dinh_dang_ngay_options", ghi_dinh_dang_ngay);
  b.gia_tri("hanh_dong_options", [](std::string& r) { ghi_muc_nhan(r, HANH_DONG); });
  b.gia_tri("kieu_khop_options", [](std::string& r) { ghi_muc_nhan(r, KIEU_KHOP); });
  b.chuoi("mo_ta_quy_tac", s.mo_ta_quy_tac);
  b.chuoi("mo_ta_quy_tac_goc", s.mo_ta_quy_tac_goc);
  b.chuoi("xem_truoc_mau", s.xem_truoc_mau);
  b.json("xem_cum_mau", s.xem_cum_mau);
  // The span of the whole list is noted around the rows, whose own spans are noted inside it.
  b.gia_tri("ket_qua", [&](std::string& r) {
    ghi_va_ghi_nho(r, chup ? &chup->ket_qua : nullptr,
                   [&](std::string& r2) { ghi_ket_qua(r2, s.ket_qua, chup ? &chup->hang : nullptr); });
  });
  b.chuoi("thong_ke", s.thong_ke);
  b.co("co_quy_tac", s.co_quy_tac);
  b.gia_tri("doi_ten_ke_hoach", [&](std::string& r) { ghi_ke_hoach(r, s.doi_ten_ke_hoach); });
}

// Keys come in the order ok, error, the extra keys of `them`, then data; "error" and "data" are
// written only when present.
void ghi_phong_bi(std::string& ra, const ApiResponse& r, ChupTrongTraLoi* chup) {
  GhiBanGhi b(ra);
  b.co("ok", r.ok);
  if (r.error) b.chuoi("error", *r.error);
  for (auto it = r.them.begin(); it != r.them.end(); ++it) b.json(it.key(), it.value());
  if (r.data) b.gia_tri("data", [&](std::string& ra_data) { ghi_trang_thai(ra_data, *r.data, chup); });
}

void ghi_thong_ke(std::string& ra, const ThongKeCacQuyTac& t) {
  GhiBanGhi b(ra);
  b.co("ok", true);
  b.gia_tri("quy_tac", [&](std::string& r) {
    ghi_mang_json(r, t.quy_tac, [](std::string& r2, const ThongKeQuyTac& q) {
      GhiBanGhi m(r2);
      m.so("so_file", q.so_file);
      m.ds_chuoi("vi_du", q.vi_du);
      m.chuoi("canh_bao", q.canh_bao);
      // An empty che_boi is written as the literal null, otherwise as its number.
      m.gia_tri("che_boi", [&](std::string& r3) { r3 += q.che_boi ? std::to_string(*q.che_boi) : "null"; });
    });
  });
}

void ghi_loai_ngoai(std::string& ra, const LoaiNgoaiDanhMuc& l) {
  GhiBanGhi b(ra);
  b.co("ok", true);
  b.gia_tri("loai", [&](std::string& r) {
    // The span is built by hand because T is deduced from std::span<const T>, and a vector
    // argument would not deduce it.
    ghi_mang_json(r, std::span(l.loai), [](std::string& r2, const std::pair<std::string, std::int64_t>& m) {
      GhiBanGhi g(r2);
      g.chuoi("value", m.first);
      g.so("so_luong", m.second);
    });
  });
}

void ghi_so_da_sua(std::string& ra, const SoQuyTacDaSua& s) {
  GhiBanGhi b(ra);
  b.co("ok", true);
  b.so("so_quy_tac_da_sua", s.so_quy_tac_da_sua);
}

// Picks the writer by the kind of answer; `chup` is filled only by an answer that carries a snapshot.
struct GhiTheoLoai {
  std::string& ra;
  std::optional<ChupTrongTraLoi>* chup;

  // emplace replaces any earlier record with a fresh, empty one, so spans are only ever filled
  // into a record that starts empty.
  ChupTrongTraLoi* chup_moi() const { return chup ? &chup->emplace() : nullptr; }
  void operator()(const Json& v) const { ghi_gia_tri_json(ra, v); }
  void operator()(const StateSnapshot& s) const { ghi_trang_thai(ra, s, chup_moi()); }
  // A record is opened only when the envelope carries a snapshot, so a failure or a cancel leaves
  // `chup` as nullopt.
  void operator()(const ApiResponse& r) const { ghi_phong_bi(ra, r, r.data ? chup_moi() : nullptr); }
  void operator()(const ThongKeCacQuyTac& t) const { ghi_thong_ke(ra, t); }
  void operator()(const LoaiNgoaiDanhMuc& l) const { ghi_loai_ngoai(ra, l); }
  void operator()(const SoQuyTacDaSua& s) const { ghi_so_da_sua(ra, s); }
};

}  // namespace

Json tao_gioi_thieu() {
  return Json{{"name", TEN_PHAN_MEM},        {"code", MA_SAN_PHAM},    {"version", PHIEN_BAN},
              {"tagline", KHAU_HIEU},        {"copyright", BAN_QUYEN}, {"author", TAC_GIA},
              {"eula_short", THONG_BAO_NGAN}};
}

// Only success sets ok; that_bai leaves it false and sets error; huy keeps every default, which is
// written as {"ok":false}.
ApiResponse ApiResponse::thanh_cong(StateSnapshot data, Json them) {
  ApiResponse r;
  r.ok = true;
  r.them = std::move(them);
  r.data = std::move(data);
  return r;
}

ApiResponse ApiResponse::that_bai(std::string error) {
  ApiResponse r;
  r.error = std::move(error);
  return r;
}

ApiResponse ApiResponse::huy() {
  return ApiResponse();
}

void ghi_tra_loi(std::string& ra, const TraLoi& tra_loi, std::optional<ChupTrongTraLoi>* chup) {
  // Cleared first so that a record left from an earlier answer is not reported for one without a
  // snapshot.
  if (chup) chup->reset();
  const std::size_t goc = ra.size();
  std::visit(GhiTheoLoai{ra, chup}, tra_loi);
  // When `ra` was empty, the spans already count from the answer's first byte.
  if (goc == 0 || !chup || !*chup) return;
  // Offsets from the answer's own first byte, whatever `ra` held before it.
  ChupTrongTraLoi& c = **chup;
  // For example, with 10 bytes already in `ra`, a list written at [50, 900) is reported as [40,
  // 890).
  for (DoanVanBan* d : {&c.ket_qua, &c.file_mau_chon, &c.file_mau_bo_qua}) *d = {d->dau - goc, d->cuoi - goc};
  for (DoanVanBan& d : c.hang) d = {d.dau - goc, d.cuoi - goc};
}

std::string ghi_tra_loi(const TraLoi& tra_loi) {
  std::string ra;
  ghi_tra_loi(ra, tra_loi);
  return ra;
}

Json cay_tra_loi(const TraLoi& tra_loi) {
  // Parses the writer's own text back, so a test compares exactly what the page receives.
  return Json::parse(ghi_tra_loi(tra_loi));
}

}  // namespace dalvorine
