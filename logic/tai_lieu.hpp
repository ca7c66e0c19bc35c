// Documents the user keeps: a rule set, everything set up for one kind of folder (the rules, the name
// template, the extension change, the types, the name options, and the structures the rules were checked
// on), saved and opened on purpose like any file. The format carries its kind and version; it is written
// beside the old file and moved over it, and read strictly: anything unexpected is refused with a
// Vietnamese message that names it, and the caller's state is left as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/ghep_ten.hpp"
#include "logic/phan_tich.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// The kind marker and the format version this program writes and reads.
inline constexpr std::string_view DINH_DANG_BO_QUY_TAC = "dalvorine.bo_quy_tac";
inline constexpr std::int64_t PHIEN_BAN_BO_QUY_TAC = 1;
// The extension suggested for a rule-set file.
inline constexpr std::string_view DUOI_BO_QUY_TAC = ".dalvorine.json";
// A rule set is a few kilobytes; anything far larger is not one.
inline constexpr std::size_t CO_TOI_DA_BO_QUY_TAC = 16u << 20;

// A structure the rules were checked on: its fingerprint, its display form, how many files had it and
// one of their names.
struct CauTrucDaHoc {
  std::string dau_an;
  std::string mo_ta;
  std::int64_t so_file = 0;
  std::string vi_du;
  bool operator==(const CauTrucDaHoc&) const = default;
};

struct BoQuyTacLuu {
  std::vector<Rule> quy_tac;
  SuffixConfig hau_to_cau_hinh;  // the first sequence number is its stt part
  ExtensionChange doi_duoi;
  std::vector<std::string> loai_file;
  TuyChonTen tuy_chon_ten;
  std::vector<CauTrucDaHoc> cau_truc;
};

// The document's text: UTF-8 JSON, keys dinh_dang, phien_ban, quy_tac, hau_to_cau_hinh, doi_duoi,
// loai_file, tuy_chon_ten, cau_truc, in this order (bytes of a name that are not UTF-8 as U+FFFD).
std::string viet_bo_quy_tac(const BoQuyTacLuu& bo);

// Either the set or the message that says what is wrong with the text.
struct KetQuaDocBoQuyTac {
  std::optional<BoQuyTacLuu> bo;
  std::string loi;
};
KetQuaDocBoQuyTac doc_bo_quy_tac(std::string_view van_ban);

// The same through the file-system seam. Saving answers the message of a failure, none on success; the
// old file stays whole whenever saving fails.
std::optional<std::string> luu_bo_quy_tac_vao_file(const std::string& duong_dan, const BoQuyTacLuu& bo);
KetQuaDocBoQuyTac mo_bo_quy_tac_tu_file(const std::string& duong_dan);

}  // namespace dalvorine
