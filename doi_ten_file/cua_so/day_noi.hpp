// The window's wire: how a page call and its answer travel between the page (cau_noi.js) and the program.
// Each piece is in its own file; this is the one place that says how they fit.
//
// 1. The call. The page calls the channel object "cau_noi" (CauNoiQt::goi) with the call id, the
//    operation's name, its arguments as JSON text and the base id. A call id is "<document>-<number>":
//    the page document's random prefix (letters and digits, a new one on every load), a dash and the
//    call's sequence number; la_ma_goi says which ids the program takes. The base id is the id of the last
//    answer the page read that carried a state snapshot, "" when it has none.
// 2. Serving. One worker thread serves the calls in order, each to its end (cau_noi_qt.hpp), through the
//    one bridge (CauNoi, cau_noi.hpp). The writer tells where the snapshot's rows and sample lists lie in
//    the text it wrote (ChupTrongTraLoi, tra_loi.hpp); TraLoiGon (tra_loi_gon.hpp) picks the served form.
// 3. The answer. On the GUI thread the served bytes go into the answer store (KhoTraLoi, kho_tra_loi.hpp)
//    under the call id, and only the id crosses the channel, in the signal tra_loi(id). The page fetches
//    "dalvorine:tra-loi/<id>" (GET, from its own file:// document) and parses the bytes natively. Each
//    answer is served once and then forgotten; any other address is not found, any other request denied;
//    the first answer of a new document drops those an earlier document never fetched. The page hands
//    the answers to their callers in call order.
// 4. The served forms:
//    - the Api's text as it is (it starts with "{" or is a bare value, never "["), when the answer has no
//      snapshot, when the page's base is not the worker's, or when nothing of the base is reused;
//    - otherwise the list [BASE_ID, KEPT_KEYS, RUNS, ANSWER]:
//      BASE_ID   the call id of the base answer;
//      KEPT_KEYS the snapshot's keys among "ket_qua", "file_mau_chon", "file_mau_bo_qua" whose whole
//                value is the base's, in text order; they hold null in ANSWER, at their place;
//      RUNS      [] when `ket_qua` is kept whole or travels whole; else [k0, n0, k1, n1, ...]: from row 0,
//                k rows are the base's rows at the same indices, then n rows are the next ones of ANSWER's
//                `ket_qua` (which holds only those), and so on to the last row;
//      ANSWER    the Api's text with those values taken out.
//    The page puts the base's own (frozen) objects back, so an unchanged part is the very same object.
// 5. Events, delivered before the answer of the call that caused them: tien_do(viec, xong, tong) becomes
//    the page's "dalvorine:tien-do" event, tha_thu_muc(duong_dan) (a folder dropped on the window) its
//    "dalvorine:tha-thu-muc" event.
#pragma once

#include <algorithm>
#include <string_view>

namespace dalvorine {

// The scheme of the answer store and the path of an answer under it: "dalvorine:tra-loi/<id>".
inline constexpr const char* SCHEME_TRA_LOI = "dalvorine";
inline constexpr std::string_view DUONG_DAN_TRA_LOI = "tra-loi/";

// A call id as the page makes them: 1 to 64 ASCII letters and digits, "-", 1 to 16 digits. Such an id
// is written into an address and into a served delta as it is.
inline bool la_ma_goi(std::string_view ma) {
  const auto la_so = [](char c) { return c >= '0' && c <= '9'; };
  const auto la_chu_so = [&](char c) { return la_so(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const std::size_t gach = ma.find('-');
  if (gach == std::string_view::npos || gach < 1 || gach > 64) return false;
  const std::string_view phien = ma.substr(0, gach), so = ma.substr(gach + 1);
  return !so.empty() && so.size() <= 16 && std::all_of(phien.begin(), phien.end(), la_chu_so) &&
         std::all_of(so.begin(), so.end(), la_so);
}

}  // namespace dalvorine
