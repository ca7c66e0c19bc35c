// Text as the "Unicode tổ hợp" keyboard setting or macOS writes it: every letter decomposed (NFD), for
// tests that must meet both forms of one Vietnamese word.
#pragma once

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace dalvorine::test {

inline std::string tach_dau(std::string_view s) {
  UErrorCode loi = U_ZERO_ERROR;
  const icu::UnicodeString u =
      icu::Normalizer2::getNFDInstance(loi)->normalize(icu::UnicodeString::fromUTF8(s), loi);
  std::string kq;
  u.toUTF8String(kq);
  return kq;
}

}  // namespace dalvorine::test
