// Name analysis and rules: a stem is cut into clusters at ".", "_" and "-", each cluster gets a kind
// (NUM, SIG, DK, DON, TXT), stems are compared by their structure fingerprint, rules are derived from
// representative samples, matched against single clusters by priority, applied to a stem, previewed and
// described. Pure functions over texts and records; only the folder derivation lists a folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/ghep_ten.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// ---------- clusters and structure fingerprints ----------

struct Cluster {
  int vi_tri = 0;
  std::string noi_dung;
  std::string phan_cach_sau;
};
void to_json(Json& j, const Cluster& c);

struct SampleInfo {
  std::string ten_day_du;
  std::string stem;
  std::string ext;
  std::vector<Cluster> cum;
};
void to_json(Json& j, const SampleInfo& s);
// An absent sample is the empty record {}.
void to_json(Json& j, const std::optional<SampleInfo>& s);

std::vector<Cluster> tach_stem(std::string_view stem);
SampleInfo phan_tich_file_mau(std::string_view ten_file);
std::string loai_cum(std::string_view noi_dung);
std::string dau_an_cau_truc(std::string_view stem);
std::string mo_ta_cau_truc(std::string_view stem);

struct DaiDienVaBoQua {
  std::vector<std::string> dai_dien;
  std::vector<std::string> bo_qua;
};
DaiDienVaBoQua loc_file_mau_dai_dien(const std::vector<std::string>& danh_sach_ten);

// ---------- rules ----------

// A rule is a JSON map (kieu_khop, gia_tri, vi_du, hanh_dong, thay_bang, uu_tien); a rule from the page
// keeps any other keys it carries. Absent keys read as "chinh_xac", "", gia_tri, "giu", "", 100.
using Rule = Json;

// `hanh_dong` is any JSON value; absent is null.
std::string chuan_hoa_hanh_dong(const Json& hanh_dong);
// Normalises the action of every rule in place and returns the same list.
std::vector<Rule>& chuan_hoa_quy_tac(std::vector<Rule>& quy_tac);

struct MauKhop {
  std::string kieu_khop;
  std::string gia_tri;
};
MauKhop goi_y_mau_khop(std::string_view noi_dung);
std::string goi_y_hanh_dong(std::string_view noi_dung);
int uu_tien_quy_tac(std::string_view kieu_khop, std::string_view gia_tri);
std::string chuan_hoa_regex_mau(const Json& mau);
// The priority a rule is ordered by: its `uu_tien` read as a whole number, 100 when absent/unreadable.
std::int64_t doc_uu_tien(const Rule& quy_tac);

// How many places of the list `quy_tac` hold a rule that differs from the rule at the same place of `goc`
// (a place that only one of the lists has counts too) in what the user sets: kind, value, normalised
// action, replacement text, priority (read as a whole number). The example and any other key do not count.
std::size_t dem_quy_tac_khac(const std::vector<Rule>& quy_tac, const std::vector<Rule>& goc);

bool khop_quy_tac(std::string_view noi_dung, const Rule& quy_tac);
// The first matching rule in priority order (stable), or nullptr. The list is not reordered.
const Rule* tim_quy_tac(std::string_view noi_dung, const std::vector<Rule>& danh_sach);

// What one rule decided over the lookups of a BoQuyTac (a scan): `so_file`, the files with at least one
// cluster that the rule decided; `vi_du`, the first three of those cluster texts met; `canh_bao`, a note
// for the user when the rule cannot match as written (a kind that matches nothing, a pattern that does
// not compile, a pattern that hit the work bound on some texts), else empty; and for a rule that decided
// nothing, `che_boi`, the place in the list of the rule that took the clusters it matches.
struct ThongKeQuyTac {
  std::int64_t so_file = 0;
  std::vector<std::string> vi_du;
  std::string canh_bao;
  std::optional<std::size_t> che_boi;
};
// Keys so_file, vi_du, canh_bao, che_boi (null when none), in this order.
void to_json(Json& j, const ThongKeQuyTac& t);

// A rule list prepared once for many lookups: ordered by priority once, each pattern compiled once,
// and the answer for each distinct cluster text remembered. It refers to the list it was built from,
// which must outlive it and stay unchanged. One thread at a time.
class BoQuyTac {
 public:
  explicit BoQuyTac(const std::vector<Rule>& danh_sach);
  ~BoQuyTac();
  BoQuyTac(const BoQuyTac&) = delete;
  BoQuyTac& operator=(const BoQuyTac&) = delete;
  const Rule* tim(std::string_view noi_dung) const;
  // What the rule that `tim` finds does to the cluster, read from the rule once, not once per cluster:
  // its normalised action ("giu" when no rule matches) and its trimmed replacement text.
  struct HanhDong {
    std::string_view hanh_dong;
    std::string_view thay_bang;
  };
  HanhDong hanh_dong(std::string_view noi_dung) const;
  bool rong() const;

  // The lookups made since the last call belong to one file: the scan calls it after each file.
  void ket_thuc_file() const;
  // One record per rule of the list, in its order, over every lookup made so far. The rules that decided
  // nothing are tried against every distinct text looked up, to name the rule that took those clusters.
  std::vector<ThongKeQuyTac> thong_ke() const;

 private:
  struct DuLieu;
  std::unique_ptr<DuLieu> d_;
};

struct KetQuaTaoQuyTac {
  std::vector<Rule> quy_tac;
  std::optional<SampleInfo> mau_chinh;  // none: the empty record
};
KetQuaTaoQuyTac tao_quy_tac_tu_file_mau(const std::vector<std::string>& danh_sach_ten);

struct KetQuaTuDong {
  std::vector<Rule> quy_tac;
  std::optional<SampleInfo> mau_chinh;
  std::vector<std::string> dai_dien;
  std::vector<std::string> bo_qua;
  std::vector<std::string> tat_ca;
};
// Lists the folder's files of the selected types (listing order) and derives the rules from their
// representatives. A folder that is missing or cannot be listed gives five empty results.
KetQuaTuDong tu_dong_tao_quy_tac_tu_thu_muc(std::string_view thu_muc,
                                            const std::vector<std::string>& loai_file);

// ---------- rule application and previews ----------

inline constexpr std::string_view KQ_OK = "OK";
inline constexpr std::string_view KQ_CHO_THAY = "CHO_THAY";
inline constexpr std::string_view KQ_RONG = "RONG";

struct KetQuaStem {
  std::optional<std::string> stem_moi;  // present only with "OK"
  std::string ma;                       // "OK", "CHO_THAY" or "RONG"
};
KetQuaStem ap_dung_quy_tac_len_stem(std::string_view stem, const BoQuyTac& quy_tac,
                                    std::string_view hau_to_mau = "", std::int64_t chi_so = 0,
                                    std::int64_t stt_bat_dau = 1, std::string_view phan_cach = "_",
                                    std::optional<NgayThang> ngay = std::nullopt,
                                    const TuyChonTen& tuy_chon = {});
KetQuaStem ap_dung_quy_tac_len_stem(std::string_view stem, const std::vector<Rule>& quy_tac,
                                    std::string_view hau_to_mau = "", std::int64_t chi_so = 0,
                                    std::int64_t stt_bat_dau = 1, std::string_view phan_cach = "_",
                                    std::optional<NgayThang> ngay = std::nullopt);

struct NamePreview {
  std::string ten_moi;
  std::string trang_thai;  // "OK", "CHỜ" or "BỎ QUA"
};
void to_json(Json& j, const NamePreview& p);

inline constexpr std::string_view TEN_THIEU_THAY_THE = "(thiếu nội dung thay thế)";
inline constexpr std::string_view TEN_RONG = "(tên rỗng sau xử lý)";

// `tuy_chon`: the name options; the defaults make the name as it is made without them.
NamePreview xem_truoc_ten(std::string_view stem, std::string_view ext, const BoQuyTac& quy_tac,
                          std::string_view hau_to_mau = "", std::int64_t chi_so = 0,
                          std::int64_t stt_bat_dau = 1,
                          const std::optional<ExtensionChange>& doi_duoi = std::nullopt,
                          std::string_view phan_cach = "_", std::optional<NgayThang> ngay = std::nullopt,
                          const TuyChonTen& tuy_chon = {});
NamePreview xem_truoc_ten(std::string_view stem, std::string_view ext, const std::vector<Rule>& quy_tac,
                          std::string_view hau_to_mau = "", std::int64_t chi_so = 0,
                          std::int64_t stt_bat_dau = 1,
                          const std::optional<ExtensionChange>& doi_duoi = std::nullopt,
                          std::string_view phan_cach = "_", std::optional<NgayThang> ngay = std::nullopt);

struct ClusterPreview {
  std::string noi_dung;
  std::string phan_cach_sau;
  std::string hanh_dong;
  std::string thay_bang;
  std::string quy_tac;
};
void to_json(Json& j, const ClusterPreview& p);
std::vector<ClusterPreview> xem_truoc_cum(std::string_view stem, const std::vector<Rule>& quy_tac);

std::string mo_ta_quy_tac(const std::vector<Rule>& quy_tac, std::string_view hau_to_mau = "",
                          std::int64_t stt_bat_dau = 1,
                          const std::optional<ExtensionChange>& doi_duoi = std::nullopt,
                          std::optional<NgayThang> ngay = std::nullopt);

}  // namespace dalvorine
