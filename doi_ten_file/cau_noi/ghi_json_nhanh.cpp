// The fast writer. Texts that are well-formed UTF-8 (every file name of a usual folder) are copied in runs
// with only '"', '\' and the control characters escaped; a text with a byte sequence that is not UTF-8
// goes through nlohmann::json itself, whose replacement of bad sequences is then reproduced exactly.
#include "doi_ten_file/cau_noi/ghi_json_nhanh.hpp"

#include <cstdint>
#include <cstring>

namespace dalvorine {

namespace {

// The length of the well-formed UTF-8 sequence that starts at s[i] (a byte >= 0x80), or 0 when it is not
// one: the table of well-formed byte sequences of the Unicode standard, which is what nlohmann accepts.
std::size_t do_dai_utf8(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return i + k < s.size() ? static_cast<std::uint8_t>(s[i + k]) : 0; };
  const auto tiep = [&](std::size_t k, std::uint8_t tu = 0x80, std::uint8_t den = 0xBF) {
    return b(k) >= tu && b(k) <= den;
  };
  const std::uint8_t dau = b(0);
  if (dau >= 0xC2 && dau <= 0xDF) return tiep(1) ? 2 : 0;
  if (dau == 0xE0) return tiep(1, 0xA0) && tiep(2) ? 3 : 0;
  if ((dau >= 0xE1 && dau <= 0xEC) || dau == 0xEE || dau == 0xEF) return tiep(1) && tiep(2) ? 3 : 0;
  if (dau == 0xED) return tiep(1, 0x80, 0x9F) && tiep(2) ? 3 : 0;
  if (dau == 0xF0) return tiep(1, 0x90) && tiep(2) && tiep(3) ? 4 : 0;
  if (dau >= 0xF1 && dau <= 0xF3) return tiep(1) && tiep(2) && tiep(3) ? 4 : 0;
  if (dau == 0xF4) return tiep(1, 0x80, 0x8F) && tiep(2) && tiep(3) ? 4 : 0;
  return 0;
}

void ghi_thoat(std::string& ra, std::uint8_t c) {
  static constexpr char HEX[] = "0123456789abcdef";
  switch (c) {
    case '\b':
      ra += "\\b";
      return;
    case '\t':
      ra += "\\t";
      return;
    case '\n':
      ra += "\\n";
      return;
    case '\f':
      ra += "\\f";
      return;
    case '\r':
      ra += "\\r";
      return;
    case '"':
      ra += "\\\"";
      return;
    case '\\':
      ra += "\\\\";
      return;
    default:
      break;
  }
  ra += "\\u00";
  ra += HEX[c >> 4];
  ra += HEX[c & 0xF];
}

// Whether the eight bytes at `p` are all ASCII that JSON takes as it is (no control character, '"' or
// '\\'), tested together: file names are mostly such runs.
bool tam_byte_thuong(const char* p) {
  constexpr std::uint64_t MOT = 0x0101010101010101, CAO = 0x8080808080808080;
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  const auto co_byte_bang = [&](std::uint8_t b) {
    const std::uint64_t v = x ^ (MOT * b);
    return ((v - MOT) & ~v & CAO) != 0;
  };
  // Without a high bit, a byte below 0x20 is one that borrows when 0x20 is taken from it.
  return (x & CAO) == 0 && ((x - MOT * 0x20) & ~x & CAO) == 0 && !co_byte_bang('"') && !co_byte_bang('\\');
}

}  // namespace

void ghi_chuoi_json(std::string& ra, std::string_view s) {
  const std::size_t bat_dau = ra.size();
  ra += '"';
  std::size_t dau = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < s.size();) {
    if (i + 8 <= s.size() && tam_byte_thuong(s.data() + i)) {
      i += 8;
      continue;
    }
    const auto c = static_cast<std::uint8_t>(s[i]);
    if (c >= 0x80) {
      const std::size_t n = do_dai_utf8(s, i);
      if (n == 0) {
        ra.resize(bat_dau);
        ghi_gia_tri_json(ra, Json(std::string(s)));
        return;
      }
      i += n;
    } else if (c < 0x20 || c == '"' || c == '\\') {
      ra.append(s.substr(dau, i - dau));
      ghi_thoat(ra, c);
      dau = ++i;
    } else {
      ++i;
    }
  }
  ra.append(s.substr(dau));
  ra += '"';
}

void ghi_danh_sach_chuoi_json(std::string& ra, std::span<const std::string> ds) {
  ghi_mang_json(ra, ds, [](std::string& r, const std::string& t) { ghi_chuoi_json(r, t); });
}

void ghi_hang_json(std::string& ra, const ResultRow& h) {
  ra += "{\"cu\":";
  ghi_chuoi_json(ra, h.cu);
  ra += ",\"moi\":";
  ghi_chuoi_json(ra, h.moi);
  ra += ",\"trang_thai\":";
  ghi_chuoi_json(ra, h.trang_thai);
  if (h.la_mau) ra += ",\"la_mau\":true";
  if (h.doi_duoi) ra += ",\"doi_duoi\":true";
  ra += '}';
}

void ghi_ket_qua_json(std::string& ra, std::span<const ResultRow> ket_qua) {
  ghi_mang_json(ra, ket_qua, ghi_hang_json);
}

void ghi_gia_tri_json(std::string& ra, const Json& v) {
  ra += ghi_json(v);
}

}  // namespace dalvorine
