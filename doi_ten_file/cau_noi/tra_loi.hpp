// The answers of the page operations as records, and the one writer that turns any of them into JSON text.
// A snapshot holds the values computed when it was built and views of the lists of the state it shows, so
// that a 100,000-row folder is written from the state itself, never copied into a JSON tree first. The text
// is compact JSON with the keys in their fixed order, always valid UTF-8 (bytes of a name that are not
// UTF-8 show as U+FFFD), byte for byte what ghi_json writes for the same values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/thu_muc.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// A fresh About record: its seven keys in their fixed order (lay_gioi_thieu adds the website to a copy).
Json tao_gioi_thieu();

// The rename plan of a snapshot: so_file_san_sang, so_file_se_doi, co_the_doi_ten.
struct RenamePlanSummary {
  std::int64_t so_file_san_sang = 0;
  std::int64_t so_file_se_doi = 0;
  bool co_the_doi_ten = false;
};

// The state as the page sees it: the 37 keys of the snapshot, in their order. The keys whose values are the
// program's constants and tables (ten_phan_mem, ban_quyen, website, phien_ban, tagline, eula_short, about,
// loai_file_nhom and the four *_options lists) are not fields: the writer writes them from there. The
// views (std::span) refer to the lists of the Api that built the snapshot: write it before the next call.
struct StateSnapshot {
  std::string thu_muc;
  std::span<const std::string> loai_file;
  Json loai_file_options;  // the catalogue, each entry with the folder's count
  bool tu_dong_quet = false;
  std::int64_t so_file_quet = 0;
  std::string mo_ta_quet_tu_dong;
  std::span<const std::string> file_mau;
  std::span<const std::string> file_mau_chon;
  std::span<const std::string> file_mau_bo_qua;
  std::string mo_ta_cau_truc_mau;
  std::string stem_mau;
  std::string ext_mau;
  std::span<const Rule> quy_tac;
  std::string hau_to_cuoi;
  std::int64_t stt_bat_dau = 1;
  SuffixConfig hau_to_cau_hinh;
  ExtensionChange doi_duoi;
  std::string mo_ta_quy_tac;
  std::string mo_ta_quy_tac_goc;
  std::string xem_truoc_mau;
  std::vector<ClusterPreview> xem_cum_mau;
  std::span<const ResultRow> ket_qua;
  std::string thong_ke;
  bool co_quy_tac = false;
  RenamePlanSummary doi_ten_ke_hoach;
};

// The envelope of the operations that change the state. Written as {"ok": true, <them>..., "data": ...}
// on success, {"ok": false, "error": ...} on failure and {"ok": false} for a cancelled dialog.
struct ApiResponse {
  static ApiResponse thanh_cong(StateSnapshot data, Json them = Json::object());
  static ApiResponse that_bai(std::string error);
  static ApiResponse huy();

  bool ok = false;
  std::optional<std::string> error;
  Json them = Json::object();  // keys of a success of its own (doi_ten's counts and lines), in order
  std::optional<StateSnapshot> data;
};

// The look-ups the page makes beside the snapshot; each is written as {"ok": true, <its key>: ...}.
// What each rule decided in the scan that made the result list (thong_ke_quy_tac): under "quy_tac", one
// record {so_file, vi_du, canh_bao, che_boi} per rule in list order, che_boi null where there is none. The
// view refers to the Api's counts.
struct ThongKeCacQuyTac {
  std::span<const ThongKeQuyTac> quy_tac;
};
// The folder's file types outside the catalogue (dem_loai_trong_thu_muc): under "loai", one record
// {value, so_luong} per type, in the order of the list.
struct LoaiNgoaiDanhMuc {
  std::vector<std::pair<std::string, std::int64_t>> loai;
};
// How many rules a fresh derivation would replace (dem_quy_tac_da_sua): under "so_quy_tac_da_sua".
struct SoQuyTacDaSua {
  std::int64_t so_quy_tac_da_sua = 0;
};

// Any answer of a page operation: a plain value (the About record, null), the snapshot alone
// (lay_trang_thai), the envelope, or a look-up.
using TraLoi =
    std::variant<Json, StateSnapshot, ApiResponse, ThongKeCacQuyTac, LoaiNgoaiDanhMuc, SoQuyTacDaSua>;

// A value's bytes in an answer's text, [dau, cuoi), counted from the answer's first byte.
struct DoanVanBan {
  std::size_t dau = 0;
  std::size_t cuoi = 0;

  std::string_view trong(std::string_view van_ban) const { return van_ban.substr(dau, cuoi - dau); }
  bool operator==(const DoanVanBan&) const = default;
};

// Where the writer put the large parts of the state snapshot an answer carries (the answer itself for
// lay_trang_thai, its "data" for the envelope): the `ket_qua` list and each of its rows, in order, and the
// two sample lists. Equal values are written as equal bytes, so a later stage compares them as text.
struct ChupTrongTraLoi {
  DoanVanBan ket_qua;
  std::vector<DoanVanBan> hang;
  DoanVanBan file_mau_chon;
  DoanVanBan file_mau_bo_qua;
  bool operator==(const ChupTrongTraLoi&) const = default;
};

// Appends the answer's JSON text to `ra`. With `chup`, also tells where the snapshot's parts went: set to
// nullopt when the answer carries no snapshot. The text is the same with or without it.
void ghi_tra_loi(std::string& ra, const TraLoi& tra_loi, std::optional<ChupTrongTraLoi>* chup = nullptr);
std::string ghi_tra_loi(const TraLoi& tra_loi);

// The answer as a JSON tree, read back from the text the writer writes: for tests, which compare trees.
Json cay_tra_loi(const TraLoi& tra_loi);

}  // namespace dalvorine
