// Regular expressions as the program reads them: ICU syntax, always case-insensitive by Unicode case
// folding, "\d" any decimal digit, "\b" a Unicode word boundary, and "\s" exactly the program's own
// white-space set (see van_ban.hpp). A pattern that does not compile matches nothing, silently. Every
// match runs under a bound on the engine's work steps, so a typed pattern such as "(a+)+$" can never hang
// a scan: a match that needs more counts as no match for that text. The bound counts steps, not time,
// and starts afresh for every text, so whether a pattern matches a text depends on the two alone.
#pragma once

#include <unicode/regex.h>

#include <memory>
#include <string>
#include <string_view>

namespace dalvorine {

// The outcome of one match: `qua_gioi_han` when the engine gave up at the bound (read as no match).
enum class KetQuaKhop { khop, khong_khop, qua_gioi_han };

class BieuThuc {
 public:
  explicit BieuThuc(std::string_view mau, bool khong_phan_biet_hoa = true);
  ~BieuThuc();
  BieuThuc(BieuThuc&&) noexcept;
  BieuThuc& operator=(BieuThuc&&) noexcept;
  BieuThuc(const BieuThuc&) = delete;
  BieuThuc& operator=(const BieuThuc&) = delete;

  bool hop_le() const { return mau_ != nullptr; }
  // The whole text matches the pattern (`toan_bo`), or the pattern matches somewhere in it.
  KetQuaKhop so_khop(std::string_view s, bool toan_bo) const;
  bool khop_toan_bo(std::string_view s) const { return so_khop(s, true) == KetQuaKhop::khop; }
  bool tim_thay(std::string_view s) const { return so_khop(s, false) == KetQuaKhop::khop; }

 private:
  std::unique_ptr<icu::RegexPattern> mau_;
  // A matcher is reused from match to match: an object of this class serves one thread at a time.
  mutable std::unique_ptr<icu::RegexMatcher> bo_khop_;
  mutable icu::UnicodeString van_ban_;  // the text under match; the matcher refers to it
};

// The bound of one match, in ICU's units: ICU counts 10,000 engine steps (chiefly the backtracking states
// it saves) as one unit of its "time limit", and resets the count whenever the matcher is reset to a new
// text; no clock is involved. See bench/README.md for what a unit costs.
inline constexpr int32_t GIOI_HAN_BUOC_KHOP = 10;

// The pattern rewritten for ICU: "\s" and "\S" (outside "\Q...\E") become the program's white-space set.
std::string chuyen_mau_sang_icu(std::string_view mau);

}  // namespace dalvorine
