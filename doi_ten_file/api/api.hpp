// The Api object: the whole application state for the life of the window, and the page-facing
// operations that change it. Every operation answers with the complete state snapshot (or a Vietnamese
// failure message); nothing escapes for an expected failure, and a folder that cannot be listed is
// answered as a failure that names it. File names are kept as their exact bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "doi_ten_file/api/host.hpp"
#include "doi_ten_file/cau_noi/tra_loi.hpp"
#include "logic/doi_ten.hpp"
#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/tai_lieu.hpp"
#include "logic/thu_muc.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// The current working directory as an absolute path text; empty when it cannot be read (removed).
std::string thu_muc_mac_dinh();

// Serves one call at a time: the caller must not enter it from two threads at once (CauNoi says how).
// Page-facing operations are public and named as the page calls them; internal operations begin
// with "_" and are private, so neither the dispatcher nor the page can reach them. A snapshot in an
// answer views the lists of this object: the answer is to be written before the next call.
class Api {
 public:
  // Starts in the current working directory, as the program does.
  explicit Api(Host& host);
  // Starts in the given folder (tests and tools that must not change the working directory).
  Api(Host& host, std::string_view thu_muc_bat_dau);

  Api(const Api&) = delete;
  Api& operator=(const Api&) = delete;

  // --- state and About ---
  StateSnapshot lay_trang_thai() const;
  Json lay_gioi_thieu() const;
  void mo_website();

  // --- folder, file types and samples ---
  ApiResponse chon_thu_muc();
  // A folder typed, pasted or dropped by the user: what chon_thu_muc does with the dialog's answer, except
  // that a path which is not a folder changes nothing (the dialog can only answer folders; a typo must
  // not strand the user without the folder they had).
  ApiResponse mo_thu_muc(const std::string& duong_dan);
  ApiResponse dat_loai_file(const Json& loai);
  ApiResponse quet_tu_dong();
  ApiResponse chon_file_mau();
  ApiResponse them_file_mau(const std::vector<std::string>& duong_dan);
  ApiResponse xoa_file_mau(const std::string& ten);
  ApiResponse xoa_tat_ca_file_mau();

  // --- rules, template, extension change and rename ---
  // `hau_to_cau_hinh` and `doi_duoi`: null keeps the stored value; a map (an empty one included)
  // replaces it, normalised.
  ApiResponse cap_nhat_quy_tac(std::vector<Rule> quy_tac_moi, const Json& hau_to_cau_hinh_moi = nullptr,
                               const Json& doi_duoi_moi = nullptr);
  ApiResponse cap_nhat_doi_duoi(const Json& doi_duoi_moi);
  // The name options beside the template: {"ok": true, "tuy_chon": {...}}.
  Json lay_tuy_chon_ten() const;
  // Stores the options normalised (a layout entry that cannot be used is dropped, and said under
  // "ghi_chu" in the answer), then rescans as a rule edit does.
  ApiResponse cap_nhat_tuy_chon_ten(const Json& tuy_chon_moi);
  ApiResponse quet();
  ApiResponse doi_ten();

  // --- what the page shows beside the snapshot (none of them changes the state) ---
  // What each rule of the list decided in the scan that made the result list (ThongKeCacQuyTac).
  TraLoi thong_ke_quy_tac() const;
  // The folder's file types outside the catalogue, the most frequent first (LoaiNgoaiDanhMuc).
  TraLoi dem_loai_trong_thu_muc() const;
  // How many rules differ from the list last derived from the samples, i.e. how many edits a fresh
  // derivation (new samples, types or folder, "Quét tự động") would replace (SoQuyTacDaSua).
  TraLoi dem_quy_tac_da_sua() const;
  // The main sample's new name under other name options, which are not kept: {"ok": true,
  // "xem_truoc_mau": text, "ghi_chu": [notes on the options]} (the text is empty without sample or rules).
  Json xem_thu_tuy_chon_ten(const Json& tuy_chon) const;
  // How many of the folder's files would get another new name or status under this rule list, which is
  // not kept: {"ok": true, "so_file_doi": n}; {"ok": false, "error": ...} when the folder cannot be scanned.
  Json thu_quy_tac(std::vector<Rule> quy_tac_thu) const;
  // The parts of any file name as the rules see them (the cluster preview of its stem under the current
  // rules), for a row of the preview that is not the sample: {"ok": true, "cum": [ClusterPreview...]}.
  Json cum_cua_ten(std::string_view ten) const;
  // The rows whose current name looks like other names but is spelled differently (tim_ten_khac_dang):
  // {"ok": true, "hang": [{"cu", "to_hop", "dau_thanh"}...]}, in list order.
  Json lay_dang_unicode() const;

  // --- rule sets: documents the user saves and opens on purpose ---
  // Saves the rules, the template, the extension change, the types, the name options and the structures
  // of the listed files to `duong_dan` (none: the save dialog, on the folder with its name suggested):
  // {"ok": true, "duong_dan": PATH}, a failure naming the reason, or cancel. Changes nothing.
  TraLoi luu_bo_quy_tac(const std::optional<std::string>& duong_dan);
  // Opens a set (none: the open dialog) on the current folder: its rules, template, extension change,
  // types and name options replace the current ones and the folder is scanned; "ghi_chu" lists the set's
  // types the folder has no file of. A file that cannot be used changes nothing. `thu_muc_moi` (the
  // command line): the folder to open it on, taken once the set has been read.
  ApiResponse mo_bo_quy_tac(const std::optional<std::string>& duong_dan,
                            const std::optional<std::string>& thu_muc_moi = std::nullopt);
  // {"ok": true, "cau_truc": [...]}: the structures of the listed files (ThongKeCauTruc), the most files
  // first, each with "moi": whether the opened set never saw it (false when no set is open).
  Json thong_ke_cau_truc() const;
  // {"ok": true, "hang": [i...]}: the places in the result list of the rows of one structure, for the
  // page's filter by structure.
  Json hang_theo_cau_truc(const std::string& dau_an) const;
  // The rename of an opened set run without a person: what would happen ({"ok", "se_doi", "se_loi",
  // "giu_cau_truc_moi"}: rows of new structures left alone unless `cho_cau_truc_moi`), and the pass itself.
  Json ke_hoach_bo_quy_tac(bool cho_cau_truc_moi) const;
  ApiResponse doi_ten_bo_quy_tac(bool cho_cau_truc_moi);

  // --- the rename plan checked before, and undone after ---
  // What doi_ten would do now: {"ok": true, "se_doi": N, "se_loi": [{cu, moi, ly_do}...]}, or doi_ten's
  // failure when there is no ready row. Changes nothing.
  TraLoi kiem_tra_doi_ten() const;
  // Takes back the most recent pass still to be undone (answered as doi_ten answers, counting files
  // restored), then rescans; a failure when there is nothing to undo.
  ApiResponse hoan_tac();
  // {"ok": true, "cap": [{cu, moi}...]}: the renames hoan_tac would take back now, in the order made.
  Json lay_nhat_ky_doi_ten() const;
  // {"ok": true, "ky_tu_cam": [...]}: the characters the current folder's volume never allows in a file
  // name (besides control characters), so that the page can warn while the user types.
  Json lay_ky_tu_cam() const;

 private:
  // --- construction and internal operations ---
  void _khoi_tao();
  std::string _dat_thu_muc(std::string_view path);
  ApiResponse _mo_thu_muc(const std::string& raw);
  std::unordered_set<std::string> _tap_file_mau_goi_y() const;
  void _cap_nhat_ket_qua();
  void _xoa_quy_tac();
  bool _tu_dong_quet();
  void _xuly_doi_loai_file();
  void _xuly_doi_thu_muc();
  void _dong_bo_hau_to(const Json& cau_hinh = nullptr);
  void _quet();
  void _liet_ke();
  void _xoa_ket_qua();
  // The same two over the names the automatic scan has just listed (the folder is not listed again).
  void _quet(const std::vector<std::string>& ten_file);
  void _liet_ke(const std::vector<std::string>& ten_file);
  bool _thu_muc_hop_le() const;
  // Everything the scan needs from the state, the host's today included.
  CaiDatQuet _cai_dat_quet() const;

  // --- snapshot and answers ---
  RenamePlanSummary _doi_ten_ke_hoach() const;
  std::string _thong_ke() const;
  std::string _mo_ta_quet_tu_dong() const;
  StateSnapshot _trang_thai() const;
  ApiResponse _ok() const;
  static ApiResponse _loi(std::string thong_bao);
  static ApiResponse _huy();
  std::string _ten_loai() const;
  // Runs a page operation; a folder that cannot be listed empties the result list (no row of a
  // folder we cannot see may be renamed) and answers a failure naming the folder.
  ApiResponse _chan_loi_doc(const std::function<ApiResponse()>& thao_tac);

  // --- rename ---
  // Why a rename has nothing to do (no ready row), as the message the user reads.
  std::string _ly_do_khong_doi_ten() const;
  // The host's progress reports for a long pass, a few hundred at most.
  BaoTienDo _bao_tien_do(std::string viec);
  // The rescan after a pass or an undo, and the answer carrying its count and lines. Whatever fails after
  // the disk has changed never hides what was done: the failure becomes one more line.
  ApiResponse _tra_loi_sau_luot(KetQuaDoiTen kq, std::int64_t tong);

  // --- samples chosen by hand ---
  std::vector<std::string> _parse_ten_file(const std::vector<std::string>& items) const;
  ApiResponse _ap_dung_file_mau(const std::vector<std::string>& ten_files);

  Host& host_;

  // The state, in the order construction sets it.
  std::string thu_muc;
  std::vector<std::string> loai_file;
  bool tu_dong_quet = false;
  std::int64_t so_file_quet = 0;
  std::vector<std::string> file_mau;
  std::vector<std::string> file_mau_chon;
  std::vector<std::string> file_mau_bo_qua;
  std::string stem_mau;
  std::string ext_mau;
  std::vector<Rule> quy_tac;
  std::string hau_to_cuoi;
  std::int64_t stt_bat_dau = 1;
  SuffixConfig hau_to_cau_hinh;
  ExtensionChange doi_duoi;
  std::vector<ResultRow> ket_qua;
  // The name options (beside the template; not part of the snapshot).
  TuyChonTen tuy_chon_ten;

  // Beside the state the page sees: what each rule decided in the scan that made `ket_qua` (empty when
  // `ket_qua` was made otherwise), and the rule list as last derived from the samples.
  std::vector<ThongKeQuyTac> thong_ke_quy_tac_;
  std::vector<Rule> quy_tac_goc_;

  // The structures of the files, gathered by the scan that made `ket_qua` (a plain listing has none: they
  // are summed from its rows when asked); and, while
  // the rules of an opened rule set stand, the structures that set was saved with.
  std::vector<ThongKeCauTruc> cau_truc_;
  std::optional<std::vector<CauTrucDaHoc>> cau_truc_bo_mo_;
  bool _la_cau_truc_moi(std::string_view dau_an) const;
  // The rows the rename of an opened set may touch: all, or without the rows of new structures.
  std::vector<ResultRow> _hang_bo_quy_tac(bool cho_cau_truc_moi, std::int64_t& giu_lai) const;

  // The rename passes of this session that can still be undone, oldest first; kept in memory only.
  struct LuotDoiTen {
    std::string thu_muc;
    std::vector<CapDoiTen> cap;
  };
  std::vector<LuotDoiTen> nhat_ky_doi_ten;
};

// The message for a folder that exists but cannot be listed.
std::string thong_bao_khong_doc_duoc(std::string_view thu_muc);

}  // namespace dalvorine
