// Helpers shared by the name-analysis sources only: the kind tests on a trimmed cluster text, the
// loose reading of a rule's fields (a rule from the page may lack keys or carry values of any type),
// and the pattern match that every rule lookup uses, so that one rule always matches the same way.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "logic/bieu_thuc.hpp"
#include "logic/phan_tich.hpp"

namespace dalvorine::noi_bo {

inline constexpr std::string_view LOAI_NUM = "NUM";
inline constexpr std::string_view LOAI_SIG = "SIG";
inline constexpr std::string_view LOAI_DK = "DK";
inline constexpr std::string_view LOAI_DON = "DON";
inline constexpr std::string_view LOAI_TXT = "TXT";

// The kind of a text that is already trimmed; phan_loai_khoa when the text is its equivalence key already.
std::string_view phan_loai(std::string_view da_cat);
std::string_view phan_loai_khoa(std::string_view da_cat);

// Hashing for maps keyed by text that are looked up with views, so that cluster texts are looked up as
// they come, without a copy.
struct BamXem {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The clusters of a stem exactly as tach_stem cuts them, handed one by one to
// `lam(noi_dung, phan_cach_sau)` as views into the stem (the delimiter is empty after the last one),
// without building the list: the scan walks the clusters of every file of a folder.
template <typename Ham>
void duyet_cum(std::string_view stem, Ham&& lam) {
  constexpr std::string_view PHAN_CACH = "._-";
  std::size_t dau = 0;
  while (dau <= stem.size()) {
    const std::size_t het = stem.find_first_of(PHAN_CACH, dau);
    const std::string_view noi_dung =
        cat_khoang_trang_xem(stem.substr(dau, het == std::string_view::npos ? het : het - dau));
    if (het == std::string_view::npos) {
      if (!noi_dung.empty()) lam(noi_dung, std::string_view());
      return;
    }
    // A delimiter after an empty piece is dropped: of a run of delimiters only the first survives.
    if (!noi_dung.empty()) lam(noi_dung, stem.substr(het, 1));
    dau = het + 1;
  }
}

// The patterns that derivation suggests, one per kind (numbers: any length, and 4 or more digits).
inline constexpr std::string_view MAU_SO = R"(^\d+$)";
inline constexpr std::string_view MAU_SO_DAI = R"(^\d{4,}$)";
inline constexpr std::string_view MAU_SIG = "^(signed|sign|scan|scanned|copy)$";
inline constexpr std::string_view MAU_DK = R"(.*(đơn\s*đk|đk|\bdk\b).*)";
inline constexpr std::string_view MAU_DON = "^đơn$";

// For a prepared pattern that is one of the suggested ones, the kind test that accepts exactly the
// texts the pattern matches (anchored or searched as khop_quy_tac does); none for any other pattern. The
// tests take the text's equivalence key, as every match does.
// Derived rules then never need the pattern engine, which keeps a scan of a large folder fast.
using KiemTraCoDinh = bool (*)(std::string_view da_cat);
KiemTraCoDinh kiem_tra_mau_co_dinh(std::string_view mau);

// --- reading a rule ---

// A field read as text: a text as it is, a number or a truth value in its text form; null, a list or
// a map count as absent.
std::optional<std::string> doc_van_ban_truong(const Json& v);
std::string doc_truong(const Rule& quy_tac, std::string_view khoa, std::string_view mac_dinh);

inline constexpr std::string_view KHOP_CHINH_XAC = "chinh_xac";
inline constexpr std::string_view KHOP_REGEX = "regex";

// --- matching ---

// A pattern as it is compiled, and whether it is anchored (then it must match the whole text).
struct MauChuan {
  std::string mau;
  bool neo = false;
};
// The pattern is compiled from its equivalence key, so that it meets texts the way they look.
MauChuan chuan_bi_mau(const Json& gia_tri);
// `noi_dung` is the trimmed cluster text's equivalence key. A match that hits the work bound says so (it
// counts as none).
KetQuaKhop khop_mau(const MauChuan& mau, const BieuThuc& bieu_thuc, std::string_view noi_dung);

}  // namespace dalvorine::noi_bo
