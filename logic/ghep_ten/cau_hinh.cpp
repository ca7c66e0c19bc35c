// The suffix configuration: whatever the page sends becomes a complete record that keeps every
// invariant (known date key, width 1..8, first number 0 or more, separator of at most two characters,
// an order holding each part at least once), and that record becomes the name template.
#include <algorithm>
#include <array>

#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"

namespace dalvorine {

namespace {

constexpr std::array<std::string_view, 4> CAC_PHAN{"ten", "chu", "ngay", "stt"};
constexpr int DO_DAI_TOI_THIEU = 1;
constexpr int DO_DAI_TOI_DA = 8;

bool la_ten_phan(std::string_view s) {
  return std::find(CAC_PHAN.begin(), CAC_PHAN.end(), s) != CAC_PHAN.end();
}

// A part that is not a map (null, false, 0, "", or anything the page should not send) reads as an
// empty map, so all its fields take their defaults instead of failing the whole configuration.
const Json& doc_phan(const Json& cau_hinh, std::string_view ten) {
  static const Json rong = Json::object();
  const Json* v = tim_khoa(cau_hinh, ten);
  return v != nullptr && v->is_object() ? *v : rong;
}

bool doc_co(const Json& phan, std::string_view khoa, bool mac_dinh) {
  const Json* v = tim_khoa(phan, khoa);
  return v == nullptr ? mac_dinh : gia_tri_dung(*v);
}

std::string doc_dinh_dang(const Json& phan, std::string mac_dinh) {
  const Json* v = tim_khoa(phan, "dinh_dang");
  if (v == nullptr || !v->is_string()) return mac_dinh;
  const auto& s = v->get_ref<const std::string&>();
  const bool hop_le = std::find(DINH_DANG_NGAY.begin(), DINH_DANG_NGAY.end(), s) != DINH_DANG_NGAY.end();
  return hop_le ? s : mac_dinh;
}

int doc_do_dai(const Json& phan, int mac_dinh) {
  const Json* v = tim_khoa(phan, "do_dai");
  const auto so = v == nullptr ? std::nullopt : doc_so_nguyen(*v);
  if (!so) return mac_dinh;
  return static_cast<int>(std::clamp<std::int64_t>(*so, DO_DAI_TOI_THIEU, DO_DAI_TOI_DA));
}

std::int64_t doc_bat_dau(const Json& phan, std::int64_t mac_dinh) {
  const Json* v = tim_khoa(phan, "bat_dau");
  const auto so = v == nullptr ? std::nullopt : doc_so_nguyen(*v);
  return so ? std::max<std::int64_t>(*so, 0) : mac_dinh;
}

std::string doc_gia_tri(const Json& phan, std::string mac_dinh) {
  const Json* v = tim_khoa(phan, "gia_tri");
  if (v == nullptr) return mac_dinh;
  return gia_tri_dung(*v) ? cat_khoang_trang(dang_van_ban(*v)) : std::string();
}

}  // namespace

void to_json(Json& j, const SuffixConfig& c) {
  j = Json::object();
  j["ten"] = Json{{"bat", c.ten_bat}};
  j["chu"] = Json{{"bat", c.chu_bat}, {"gia_tri", c.chu_gia_tri}};
  j["ngay"] = Json{{"bat", c.ngay_bat}, {"dinh_dang", c.ngay_dinh_dang}};
  j["stt"] = Json{{"bat", c.stt_bat}, {"do_dai", c.stt_do_dai}, {"bat_dau", c.stt_bat_dau}};
  j["phan_cach"] = c.phan_cach;
  j["thu_tu"] = c.thu_tu;
}

SuffixConfig hau_to_cau_hinh_mac_dinh() {
  return SuffixConfig{};
}

std::string chuan_hoa_phan_cach(const Json& val) {
  if (val.is_null()) return "_";
  return dau_ky_tu(dang_van_ban(val), 2);
}

std::vector<std::string> chuan_hoa_thu_tu_hau_to(const Json& thu_tu) {
  const std::vector<std::string> mac_dinh(CAC_PHAN.begin(), CAC_PHAN.end());
  // Anything but a list (the page always sends one) falls back to the default order.
  if (!thu_tu.is_array() || thu_tu.empty()) return mac_dinh;
  std::vector<std::string> kq;
  for (const auto& v : thu_tu) {
    if (v.is_string() && la_ten_phan(v.get_ref<const std::string&>())) kq.push_back(v.get<std::string>());
  }
  // The stem leads unless the user placed it somewhere on purpose.
  if (std::find(kq.begin(), kq.end(), "ten") == kq.end()) kq.insert(kq.begin(), "ten");
  for (const auto phan : CAC_PHAN) {
    if (std::find(kq.begin(), kq.end(), phan) == kq.end()) kq.emplace_back(phan);
  }
  return kq;
}

SuffixConfig chuan_hoa_hau_to_cau_hinh(const Json& cau_hinh) {
  SuffixConfig c;
  if (!cau_hinh.is_object()) return c;
  const Json& ten = doc_phan(cau_hinh, "ten");
  const Json& chu = doc_phan(cau_hinh, "chu");
  const Json& ngay = doc_phan(cau_hinh, "ngay");
  const Json& stt = doc_phan(cau_hinh, "stt");
  c.ten_bat = doc_co(ten, "bat", c.ten_bat);
  c.chu_bat = doc_co(chu, "bat", c.chu_bat);
  c.chu_gia_tri = doc_gia_tri(chu, c.chu_gia_tri);
  c.ngay_bat = doc_co(ngay, "bat", c.ngay_bat);
  c.ngay_dinh_dang = doc_dinh_dang(ngay, c.ngay_dinh_dang);
  c.stt_bat = doc_co(stt, "bat", c.stt_bat);
  c.stt_do_dai = doc_do_dai(stt, c.stt_do_dai);
  c.stt_bat_dau = doc_bat_dau(stt, c.stt_bat_dau);
  const Json* phan_cach = tim_khoa(cau_hinh, "phan_cach");
  if (phan_cach != nullptr) c.phan_cach = chuan_hoa_phan_cach(*phan_cach);
  const Json* thu_tu = tim_khoa(cau_hinh, "thu_tu");
  c.thu_tu = chuan_hoa_thu_tu_hau_to(thu_tu != nullptr ? *thu_tu : Json());
  return c;
}

std::optional<std::string> phan_hau_to_theo_loai(const SuffixConfig& cau_hinh, std::string_view loai) {
  if (loai == "ten" && cau_hinh.ten_bat) return "{stem}";
  if (loai == "chu" && cau_hinh.chu_bat && !cau_hinh.chu_gia_tri.empty()) return cau_hinh.chu_gia_tri;
  if (loai == "ngay" && cau_hinh.ngay_bat) return "{date:" + cau_hinh.ngay_dinh_dang + "}";
  if (loai == "stt" && cau_hinh.stt_bat) return "{stt:" + std::to_string(cau_hinh.stt_do_dai) + "}";
  return std::nullopt;
}

MauTen tao_mau_tu_cau_hinh(const SuffixConfig& cau_hinh) {
  // A record filled in by hand may break the invariants; a round trip through its JSON form restores them.
  return tao_mau_tu_cau_hinh(Json(cau_hinh));
}

MauTen tao_mau_tu_cau_hinh(const Json& cau_hinh) {
  const SuffixConfig c = chuan_hoa_hau_to_cau_hinh(cau_hinh);
  std::string mau;
  bool dau_tien = true;
  for (const auto& loai : c.thu_tu) {
    const auto manh = phan_hau_to_theo_loai(c, loai);
    if (!manh) continue;
    if (!dau_tien) mau += c.phan_cach;
    mau += *manh;
    dau_tien = false;
  }
  return {mau, c.stt_bat_dau};
}

}  // namespace dalvorine
