// Regular expressions as the program reads them: ICU syntax, always case-insensitive by Unicode case
// folding, "\d" any decimal digit, "\b" a Unicode word boundary, and "\s" exactly the program's own
// white-space set (see van_ban.hpp). A pattern that does not compile matches nothing, silently. Every
// match runs under a work bound; a match that hits it counts as no match, so a typed pattern such as
// "(a+)+$" can never hang a scan. A pattern that keeps hitting the bound is given up for good.
#pragma once

#include <unicode/regex.h>

#include <memory>
#include <string>
#include <string_view>

namespace dalvorine {

class BieuThuc {
 public:
  explicit BieuThuc(std::string_view mau, bool khong_phan_biet_hoa = true);
  ~BieuThuc();
  BieuThuc(BieuThuc&&) noexcept;
  BieuThuc& operator=(BieuThuc&&) noexcept;
  BieuThuc(const BieuThuc&) = delete;
  BieuThuc& operator=(const BieuThuc&) = delete;

  bool hop_le() const { return mau_ != nullptr; }
  // The whole text matches the pattern.
  bool khop_toan_bo(std::string_view s) const;
  // The pattern matches somewhere in the text.
  bool tim_thay(std::string_view s) const;

 private:
  bool khop(std::string_view s, bool toan_bo) const;

  std::unique_ptr<icu::RegexPattern> mau_;
  // A matcher is reused from match to match: an object of this class serves one thread at a time.
  mutable std::unique_ptr<icu::RegexMatcher> bo_khop_;
  mutable icu::UnicodeString van_ban_;  // the text under match; the matcher refers to it
  mutable int so_lan_qua_gioi_han_ = 0;
};

// The pattern rewritten for ICU: "\s" and "\S" (outside "\Q...\E") become the program's white-space set.
std::string chuyen_mau_sang_icu(std::string_view mau);

}  // namespace dalvorine
