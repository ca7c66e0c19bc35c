// The scanner reads just enough JSON to find values' bounds: strings are skipped to their closing quote
// (escapes included), lists and objects to their matching bracket, whitespace is allowed between tokens.
// It never reads past the text; anything malformed ends the search with no snapshot.
#include "doi_ten_file/cua_so/chup_trong_tra_loi.hpp"

#include <cstring>
#include <string>

namespace dalvorine {

namespace {

class BoQuet {
 public:
  explicit BoQuet(std::string_view van_ban) : s_(van_ban) {}

  std::size_t vi_tri() const { return i_; }
  bool het() const { return i_ >= s_.size(); }
  char ky_tu() const { return het() ? '\0' : s_[i_]; }

  void bo_khoang_trang() {
    while (!het() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }

  // At '"': to just past the closing quote. A quote closes the string when the backslashes right before
  // it are even in number (each pair is one escaped backslash).
  bool bo_chuoi() {
    const std::size_t noi_dung = i_ + 1;
    std::size_t tu = noi_dung;
    while (tu < s_.size()) {
      const void* p = std::memchr(s_.data() + tu, '"', s_.size() - tu);
      if (p == nullptr) return false;
      const std::size_t ngoac = static_cast<std::size_t>(static_cast<const char*>(p) - s_.data());
      std::size_t dau_gach = ngoac;
      while (dau_gach > noi_dung && s_[dau_gach - 1] == '\\') --dau_gach;
      if ((ngoac - dau_gach) % 2 == 0) {
        i_ = ngoac + 1;
        return true;
      }
      tu = ngoac + 1;
    }
    return false;
  }

  // Any value, to just past its end; brackets must match in kind.
  bool bo_gia_tri() {
    const char c = ky_tu();
    if (c == '"') return bo_chuoi();
    if (c == '{' || c == '[') return bo_ngoac();
    const std::size_t dau = i_;
    while (!het() && std::strchr(",]} \t\n\r", s_[i_]) == nullptr) ++i_;
    return i_ > dau;
  }

  // At '[': each element's bounds, to just past the ']'.
  bool doc_mang(std::vector<DoanVanBan>& phan_tu) {
    ++i_;
    bo_khoang_trang();
    if (ky_tu() == ']') {
      ++i_;
      return true;
    }
    for (;;) {
      bo_khoang_trang();
      const std::size_t dau = i_;
      if (!bo_gia_tri()) return false;
      phan_tu.push_back({dau, i_});
      bo_khoang_trang();
      const char c = ky_tu();
      ++i_;
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

  // At '{': calls `moi_khoa(key as written, position of its value)` for each key; the callback reads
  // the value itself (and so leaves the scanner just past it). To just past the '}'.
  template <class HamKhoa>
  bool doc_doi_tuong(HamKhoa&& moi_khoa) {
    ++i_;
    bo_khoang_trang();
    if (ky_tu() == '}') {
      ++i_;
      return true;
    }
    for (;;) {
      bo_khoang_trang();
      if (ky_tu() != '"') return false;
      const std::size_t dau_khoa = i_ + 1;
      if (!bo_chuoi()) return false;
      const std::string_view khoa = s_.substr(dau_khoa, i_ - 1 - dau_khoa);
      bo_khoang_trang();
      if (ky_tu() != ':') return false;
      ++i_;
      bo_khoang_trang();
      if (het() || !moi_khoa(khoa)) return false;
      bo_khoang_trang();
      const char c = ky_tu();
      ++i_;
      if (c == '}') return true;
      if (c != ',') return false;
    }
  }

 private:
  bool bo_ngoac() {
    std::string dang_mo;
    while (!het()) {
      const char c = s_[i_];
      if (c == '"') {
        if (!bo_chuoi()) return false;
        continue;
      }
      if (c == '{' || c == '[') {
        dang_mo.push_back(c == '{' ? '}' : ']');
      } else if (c == '}' || c == ']') {
        if (dang_mo.empty() || dang_mo.back() != c) return false;
        dang_mo.pop_back();
        if (dang_mo.empty()) {
          ++i_;
          return true;
        }
      }
      ++i_;
    }
    return false;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// The tracked keys of one object level. `lap` is set when one of them comes twice: which one JSON.parse
// keeps is not this scanner's guess to make.
struct KhoaCuaMotTang {
  std::optional<ChupTrongTraLoi> chup_du_lieu;  // the root's "data", when it is an object with a snapshot
  ChupTrongTraLoi chup;
  bool co_ket_qua = false;
  bool lap = false;
};

bool dat_doan(DoanVanBan& doan, std::size_t dau, std::size_t cuoi, bool& lap) {
  if (doan.co()) lap = true;
  doan = {dau, cuoi};
  return true;
}

// Reads the object at the scanner; with `la_goc`, a "data" object is searched too.
bool doc_tang(BoQuet& quet, bool la_goc, KhoaCuaMotTang& tang) {
  bool da_thay_du_lieu = false;
  return quet.doc_doi_tuong([&](std::string_view khoa) {
    const std::size_t dau = quet.vi_tri();
    if (khoa == "ket_qua") {
      if (tang.co_ket_qua) tang.lap = true;
      tang.co_ket_qua = true;
      tang.chup.hang.clear();
      if (quet.ky_tu() != '[') return false;
      if (!quet.doc_mang(tang.chup.hang)) return false;
      return dat_doan(tang.chup.ket_qua, dau, quet.vi_tri(), tang.lap);
    }
    if (khoa == "file_mau_chon" || khoa == "file_mau_bo_qua") {
      if (!quet.bo_gia_tri()) return false;
      auto& doan = khoa == "file_mau_chon" ? tang.chup.file_mau_chon : tang.chup.file_mau_bo_qua;
      return dat_doan(doan, dau, quet.vi_tri(), tang.lap);
    }
    if (la_goc && khoa == "data") {
      if (da_thay_du_lieu) tang.lap = true;
      da_thay_du_lieu = true;
      tang.chup_du_lieu.reset();
      if (quet.ky_tu() != '{') return quet.bo_gia_tri();
      KhoaCuaMotTang con;
      if (!doc_tang(quet, false, con)) return false;
      if (con.lap) tang.lap = true;
      if (con.co_ket_qua) tang.chup_du_lieu = std::move(con.chup);
      return true;
    }
    return quet.bo_gia_tri();
  });
}

}  // namespace

std::optional<ChupTrongTraLoi> tim_chup_trong_tra_loi(std::string_view van_ban) {
  BoQuet quet(van_ban);
  quet.bo_khoang_trang();
  if (quet.ky_tu() != '{') return std::nullopt;
  KhoaCuaMotTang goc;
  if (!doc_tang(quet, true, goc) || goc.lap) return std::nullopt;
  quet.bo_khoang_trang();
  if (!quet.het()) return std::nullopt;
  if (goc.co_ket_qua) return std::move(goc.chup);
  return std::move(goc.chup_du_lieu);
}

}  // namespace dalvorine
