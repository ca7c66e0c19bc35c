// Folder handling: folder paths, the file-type catalogue and the type selection, listing a folder in
// name order, and the scan that previews every file and resolves name collisions (the rename pass is in
// doi_ten.hpp). File names are carried as their exact bytes
// (a name that is not valid UTF-8 included); only the JSON writer replaces bad bytes, for display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/thu_muc/nen_tang.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// A folder that exists but cannot be enumerated (access denied, removed while being read...).
class LoiDocThuMuc : public std::runtime_error {
 public:
  LoiDocThuMuc(std::string thu_muc, int ma_loi, const std::string& mo_ta);
  const std::string& thu_muc() const { return thu_muc_; }
  int ma_loi() const { return ma_loi_; }

 private:
  std::string thu_muc_;
  int ma_loi_;
};

// ---------- paths ----------

std::string chuan_hoa_duong_dan_thu_muc(const Json& path);  // absent is null
std::string chuan_hoa_duong_dan_thu_muc(std::string_view path);
bool thu_muc_hop_le(std::string_view path);
// The process's working directory, the default folder; empty when it cannot be read.
std::string lay_thu_muc_lam_viec();
// Whether a regular file of that bare name (links followed) lies directly in the folder, under the file
// system's own comparison of names (on Windows letter case is ignored).
bool la_file_trong_thu_muc(std::string_view thu_muc, std::string_view ten);

// ---------- file types ----------

std::string chuan_hoa_loai_file(const Json& loai);
std::vector<std::string> chuan_hoa_danh_sach_loai_file(const Json& loai);
bool file_khop_loai(std::string_view ten_file, const std::vector<std::string>& loai);
// Counts by lower-cased extension, in the order each extension was first met in enumeration.
std::vector<std::pair<std::string, std::int64_t>> dem_file_theo_loai(std::string_view thu_muc);
std::vector<std::string> goi_y_loai_file(std::string_view thu_muc, const Json& uu_tien = nullptr);
std::string mo_ta_loai_file(const std::vector<std::string>& danh_sach);
// The 39 catalogue entries as maps value, label, icon, nhom, so_luong.
Json lay_loai_file_voi_so_luong(std::string_view thu_muc);
// The folder's file types that the catalogue does not list, with their counts: the most frequent first,
// equal counts in code-point order of the type. Empty for a path that names no existing folder.
std::vector<std::pair<std::string, std::int64_t>> dem_loai_ngoai_danh_muc(std::string_view thu_muc);
// The same from counts already taken (as dem_file_theo_loai gives them); a type without a count has 0.
Json lay_loai_file_voi_so_luong(const std::vector<std::pair<std::string, std::int64_t>>& dem);
const FileTypeEntry* tim_loai_file(const Json& ext);
void to_json(Json& j, const FileTypeEntry& e);

// ---------- listing ----------

// One row of the result list. `la_mau` and `doi_duoi` appear in JSON only when true.
struct ResultRow {
  std::string cu;
  std::string moi;
  std::string trang_thai;
  bool la_mau = false;
  bool doi_duoi = false;
};
void to_json(Json& j, const ResultRow& r);

// A ready row, one that the rename pass renames: its status is "OK" or "TRÙNG".
bool la_hang_san_sang(const ResultRow& r);
std::size_t dem_hang_san_sang(const std::vector<ResultRow>& ket_qua);
// The rows whose status is exactly `trang_thai`.
std::size_t dem_trang_thai(const std::vector<ResultRow>& ket_qua, std::string_view trang_thai);

inline constexpr std::string_view MOI_CHUA_CO = "—";

std::vector<ResultRow> liet_ke_file_thu_muc(std::string_view thu_muc,
                                            const std::vector<std::string>& loai_file);
std::vector<std::string> danh_sach_ten_file_thu_muc(std::string_view thu_muc,
                                                    const std::vector<std::string>& loai_file);

// ---------- scan ----------

// What one scan needs beyond the folder: the rules, the name template with its first number and separator,
// the sample names to flag, the type selection, the extension change, the date the template writes (the
// caller's today: the core reads no clock here) and the name options.
struct CaiDatQuet {
  std::vector<Rule> quy_tac;
  std::string hau_to_mau;
  std::int64_t stt_bat_dau = 1;
  std::unordered_set<std::string> file_mau_goi_y;
  std::vector<std::string> loai_file;
  std::optional<ExtensionChange> doi_duoi;
  std::string phan_cach = "_";
  NgayThang ngay;
  TuyChonTen tuy_chon;
};

// One structure of the listed files: its fingerprint and display form, how many files have it, the first
// of them in listing order with its new name, and the cluster texts of its files that no rule matches
// (the most frequent first, at most CUM_KHONG_KHOP_TOI_DA, each with the number of its files).
struct ThongKeCauTruc {
  std::string dau_an;
  std::string mo_ta;
  std::int64_t so_file = 0;
  std::string vi_du;
  std::string ten_moi;
  std::vector<std::pair<std::string, std::int64_t>> cum_khong_khop;
};
inline constexpr std::size_t CUM_KHONG_KHOP_TOI_DA = 5;
// Keys dau_an, mo_ta, so_file, vi_du, ten_moi, cum_khong_khop ([{noi_dung, so_file}]), in this order.
void to_json(Json& j, const ThongKeCauTruc& t);

// The structures of rows listed without rules (no cluster is said to be uncovered): the most files first,
// equal counts in order of first appearance.
std::vector<ThongKeCauTruc> thong_ke_cau_truc(const std::vector<ResultRow>& hang);

// `thong_ke`, when given, receives what each rule decided in this scan (BoQuyTac::thong_ke), one record
// per rule in list order, gathered while the files are scanned. `cau_truc`, when given, receives the
// structures of the scanned files (ordered as thong_ke_cau_truc orders them) with the clusters no rule
// matches, gathered in the same pass.
std::vector<ResultRow> quet_thu_muc(std::string_view thu_muc, const CaiDatQuet& cai_dat,
                                    std::vector<ThongKeQuyTac>* thong_ke = nullptr,
                                    std::vector<ThongKeCauTruc>* cau_truc = nullptr);
// The same scan over names the caller has just listed with danh_sach_ten_file_thu_muc (the folder's files
// of the selection, in listing order), so that one operation does not list the folder twice; the
// selection of `cai_dat` is not used. `thu_muc`, the folder they were listed from, is read only when an
// option needs the files' last-modified times.
std::vector<ResultRow> quet_ten_file(const std::vector<std::string>& ten_file, const CaiDatQuet& cai_dat,
                                     std::vector<ThongKeQuyTac>* thong_ke = nullptr,
                                     std::string_view thu_muc = {},
                                     std::vector<ThongKeCauTruc>* cau_truc = nullptr);

}  // namespace dalvorine
