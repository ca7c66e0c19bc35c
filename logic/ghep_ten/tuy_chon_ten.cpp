// The name options: how a deleted cluster's neighbours join, part order per structure, numbering order,
// the date's source and the clean-ups of the new stem. Read loosely like the other configurations: every
// value that cannot be used takes its default, and a layout entry that cannot be used is dropped with a
// note for the user. The defaults give exactly the names made without options.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "logic/ghep_ten.hpp"

namespace dalvorine {

namespace {

// The value of `khoa` when it is one of `cho_phep`, else the first of them (the default).
template <std::size_t N>
std::string doc_lua_chon(const Json& ban_ghi, std::string_view khoa,
                         const std::array<std::string_view, N>& cho_phep) {
  // Matching is exact, so a value outside `cho_phep` (including one in other letter case, like
  // "HOA" for chu) or a value that is not a string gives the first allowed value. For example, chu
  // "HOA" reads as "giu".
  const Json& v = lay_khoa(ban_ghi, khoa);
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    for (const auto c : cho_phep)
      if (s == c) return s;
  }
  return std::string(cho_phep[0]);
}

// An absent key reads as false. Unlike the reader in cau_hinh.cpp there is no default argument,
// because every flag here is off by default.
bool doc_co(const Json& ban_ghi, std::string_view khoa) {
  const Json* v = tim_khoa(ban_ghi, khoa);
  return v ? gia_tri_dung(*v) : false;
}

// The number of clusters a structure fingerprint stands for, or none when the text is no fingerprint:
// pieces joined by "|", each a cluster kind followed by ".", "_", "-" or "∅".
std::optional<std::size_t> so_cum_cua_dau_an(std::string_view dau_an) {
  // Example: "NUM_|TXT∅" holds two pieces, so it stands for 2 clusters. A bare kind such as "NUM"
  // is rejected, since its suffix is empty and not in SAU. A trailing "|" leaves an empty last
  // piece, which is rejected too.
  static constexpr std::array<std::string_view, 5> LOAI{"NUM", "SIG", "DK", "DON", "TXT"};
  static constexpr std::array<std::string_view, 4> SAU{".", "_", "-", "∅"};
  if (dau_an.empty()) return std::nullopt;
  std::size_t so = 0;
  while (true) {
    const std::size_t gach = dau_an.find('|');
    const std::string_view manh = dau_an.substr(0, gach);
    const bool hop_le = std::any_of(LOAI.begin(), LOAI.end(), [&](std::string_view l) {
      if (!manh.starts_with(l)) return false;
      const std::string_view duoi = manh.substr(l.size());
      return std::find(SAU.begin(), SAU.end(), duoi) != SAU.end();
    });
    if (!hop_le) return std::nullopt;
    ++so;
    if (gach == std::string_view::npos) return so;
    dau_an.remove_prefix(gach + 1);
  }
}

// The index `i` counts from 0, while the note shown to the user counts from 1.
std::string thu_tu_bo_cuc(std::size_t i) {
  return "Bố cục thứ " + std::to_string(i + 1);
}

// Each step has its own check: the entry must be a map, its fingerprint must parse, and its order
// must be a list. A failed step drops the whole entry with a note. A bad position drops only that
// position. An order that ends up empty still yields an entry.
std::optional<BoCucCauTruc> doc_bo_cuc(const Json& v, std::size_t i, std::vector<std::string>& ghi_chu) {
  if (!v.is_object()) {
    ghi_chu.push_back(thu_tu_bo_cuc(i) + " không phải một bản ghi — bỏ qua.");
    return std::nullopt;
  }
  const Json& dau_an = lay_khoa(v, "dau_an");
  const auto so_cum =
      dau_an.is_string() ? so_cum_cua_dau_an(dau_an.get_ref<const std::string&>()) : std::nullopt;
  if (!so_cum) {
    ghi_chu.push_back(thu_tu_bo_cuc(i) + ": cấu trúc không hợp lệ — bỏ qua.");
    return std::nullopt;
  }
  BoCucCauTruc bc;
  bc.dau_an = dau_an.get<std::string>();
  const Json& thu_tu = lay_khoa(v, "thu_tu");
  if (!thu_tu.is_array()) {
    ghi_chu.push_back(thu_tu_bo_cuc(i) + ": thứ tự các cụm phải là một danh sách — bỏ qua.");
    return std::nullopt;
  }
  std::vector<bool> da_co(*so_cum, false);
  for (const Json& x : thu_tu) {
    const auto vi_tri = doc_so_nguyen(x);
    // The range test comes before `da_co[*vi_tri]`, so short-circuiting keeps the index inside the
    // vector. With 3 clusters, [2, 0, 2, 3] keeps [2, 0]: the second 2 is a repeat and 3 is out of
    // range.
    if (!vi_tri || *vi_tri < 0 || static_cast<std::size_t>(*vi_tri) >= *so_cum || da_co[*vi_tri]) {
      ghi_chu.push_back(thu_tu_bo_cuc(i) + ": bỏ qua vị trí " + dang_van_ban(x) + " (cấu trúc có " +
                        std::to_string(*so_cum) + " cụm, mỗi vị trí một lần).");
      continue;
    }
    da_co[*vi_tri] = true;
    bc.thu_tu.push_back(static_cast<int>(*vi_tri));
  }
  // An absent or null separator leaves none, and the stem's own delimiters are used. Any other
  // string, or any other kind of value, is noted and also leaves none; the entry is still kept.
  const Json& phan_cach = lay_khoa(v, "phan_cach");
  if (phan_cach.is_string()) {
    const auto& s = phan_cach.get_ref<const std::string&>();
    if (s == "_" || s == "-" || s == "." || s == " " || s.empty())
      bc.phan_cach = s;
    else
      ghi_chu.push_back(thu_tu_bo_cuc(i) + ": dấu nối \"" + s + "\" không dùng được — giữ dấu nối của tên.");
  } else if (!phan_cach.is_null()) {
    ghi_chu.push_back(thu_tu_bo_cuc(i) + ": dấu nối không đọc được — giữ dấu nối của tên.");
  }
  return bc;
}

}  // namespace

// Every field is compared, bo_cuc included, so any layout at all makes the options non-default.
bool TuyChonTen::la_mac_dinh() const {
  return *this == TuyChonTen{};
}

void to_json(Json& j, const BoCucCauTruc& b) {
  j = Json{{"dau_an", b.dau_an},
           {"thu_tu", b.thu_tu},
           {"phan_cach", b.phan_cach ? Json(*b.phan_cach) : Json(nullptr)}};
}

void to_json(Json& j, const TuyChonTen& t) {
  j = Json{{"noi_khi_xoa", t.noi_khi_xoa},
           {"bo_cuc", t.bo_cuc},
           {"thu_tu_danh_so", t.thu_tu_danh_so},
           {"nguon_ngay", t.nguon_ngay},
           {"chuan_hoa_unicode", t.chuan_hoa_unicode},
           {"dau_thanh", t.dau_thanh},
           {"bo_dau", t.bo_dau},
           {"chu", t.chu},
           {"khoang_trang", t.khoang_trang}};
}

// A value that is not a map gives the defaults with no note. When the caller passes no vector,
// notes go to a local one and are discarded, so doc_bo_cuc always has somewhere to write.
TuyChonTen chuan_hoa_tuy_chon_ten(const Json& tuy_chon, std::vector<std::string>* ghi_chu) {
  TuyChonTen t;
  if (!tuy_chon.is_object()) return t;
  t.noi_khi_xoa =
      doc_lua_chon(tuy_chon, "noi_khi_xoa", std::array<std::string_view, 2>{"lien", "giu_phan_cach"});
  t.thu_tu_danh_so = doc_lua_chon(tuy_chon, "thu_tu_danh_so",
                                  std::array<std::string_view, 3>{"ten", "so_trong_ten", "ngay_sua"});
  t.nguon_ngay = doc_lua_chon(tuy_chon, "nguon_ngay", std::array<std::string_view, 2>{"hom_nay", "ngay_sua"});
  t.chuan_hoa_unicode = doc_co(tuy_chon, "chuan_hoa_unicode");
  t.dau_thanh = doc_lua_chon(tuy_chon, "dau_thanh", std::array<std::string_view, 3>{"giu", "cu", "moi"});
  t.bo_dau = doc_co(tuy_chon, "bo_dau");
  t.chu =
      doc_lua_chon(tuy_chon, "chu", std::array<std::string_view, 4>{"giu", "hoa", "thuong", "hoa_dau_tu"});
  t.khoang_trang =
      doc_lua_chon(tuy_chon, "khoang_trang", std::array<std::string_view, 4>{"giu", "_", "-", ""});

  std::vector<std::string> ghi_chu_rieng;
  std::vector<std::string>& gc = ghi_chu ? *ghi_chu : ghi_chu_rieng;
  const Json& bo_cuc = lay_khoa(tuy_chon, "bo_cuc");
  if (bo_cuc.is_array()) {
    std::unordered_set<std::string> da_co;
    for (std::size_t i = 0; i < bo_cuc.size(); ++i) {
      auto bc = doc_bo_cuc(bo_cuc[i], i, gc);
      if (!bc) continue;
      // A fingerprint is claimed only after its entry has been fully read. The first usable entry
      // wins, and an earlier entry that was rejected does not block a later one.
      if (!da_co.insert(bc->dau_an).second) {
        gc.push_back(thu_tu_bo_cuc(i) + ": cấu trúc này đã có bố cục ở trên — bỏ qua.");
        continue;
      }
      t.bo_cuc.push_back(std::move(*bc));
    }
  } else if (!bo_cuc.is_null()) {
    gc.push_back("Bố cục phải là một danh sách — bỏ qua.");
  }
  return t;
}

// Fingerprints are unique after chuan_hoa_tuy_chon_ten, so the first match is the only one. The
// pointer refers into tuy_chon.bo_cuc and stays valid only while that vector is unchanged.
const BoCucCauTruc* tim_bo_cuc(const TuyChonTen& tuy_chon, std::string_view dau_an) {
  for (const auto& b : tuy_chon.bo_cuc)
    if (b.dau_an == dau_an) return &b;
  return nullptr;
}

}  // namespace dalvorine
