// Writing the large parts of an answer straight to JSON text, without first building them as a JSON tree:
// the bytes are exactly those that ghi_json writes for the same values (compact, keys in the same order,
// control characters escaped as nlohmann::json escapes them, bytes that are not UTF-8 shown as U+FFFD).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "logic/thu_muc.hpp"
#include "logic/van_ban.hpp"

namespace dalvorine {

// A text as a JSON string, quotes included.
void ghi_chuoi_json(std::string& ra, std::string_view s);
// A list of texts as a JSON array.
void ghi_danh_sach_chuoi_json(std::string& ra, std::span<const std::string> ds);
// One ResultRow record (the keys and order of to_json(ResultRow)).
void ghi_hang_json(std::string& ra, const ResultRow& h);
// The result list as a JSON array of ResultRow records.
void ghi_ket_qua_json(std::string& ra, std::span<const ResultRow> ket_qua);
// Any value, by ghi_json itself.
void ghi_gia_tri_json(std::string& ra, const Json& v);

// A JSON array, each element written by `ghi(ra, element)`.
template <typename T, typename Ham>
void ghi_mang_json(std::string& ra, std::span<const T> ds, Ham&& ghi) {
  ra += '[';
  for (std::size_t i = 0; i < ds.size(); ++i) {
    if (i) ra += ',';
    ghi(ra, ds[i]);
  }
  ra += ']';
}

}  // namespace dalvorine
