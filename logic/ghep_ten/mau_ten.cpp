// Expanding a name template for one file: date and sequence tokens, the stem shielded so that it is
// never expanded or trimmed, and the separator clean-up. Sequence numbers never overflow (saturating
// addition) and a hand-written width never pads past DO_DAI_STT_TOI_DA digits.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "logic/bang.hpp"
#include "logic/ghep_ten.hpp"

namespace dalvorine {

namespace {

// NUL cannot occur in a file name or in a template typed on the page, so this marker never clashes.
constexpr std::string_view DAU_STEM{"\0STEM\0", 6};
constexpr std::string_view MO_STT = "{stt:";

// One "{stt:N}" token: where it starts, how many bytes it takes, and its width, already bounded.
struct TokenStt {
  std::size_t vi_tri;
  std::size_t do_dai_byte;
  int do_rong;
};

std::optional<TokenStt> tim_token_stt(std::string_view s, std::size_t tu) {
  for (auto vi_tri = s.find(MO_STT, tu); vi_tri != std::string_view::npos;
       vi_tri = s.find(MO_STT, vi_tri + 1)) {
    std::size_t i = vi_tri + MO_STT.size();
    int do_rong = 0;
    bool co_chu_so = false;
    for (int so = doc_chu_so(s, i); so >= 0; so = doc_chu_so(s, i)) {
      // Accumulating past the bound would overflow on widths like 99999999999; the bound is all we need.
      do_rong = std::min(do_rong * 10 + so, DO_DAI_STT_TOI_DA);
      co_chu_so = true;
    }
    if (co_chu_so && i < s.size() && s[i] == '}') return TokenStt{vi_tri, i + 1 - vi_tri, do_rong};
  }
  return std::nullopt;
}

// The number padded with zeros to at least do_rong digits; a negative number keeps its sign in front.
std::string viet_stt(std::int64_t so, int do_rong) {
  std::string chu_so =
      std::to_string(so < 0 ? -static_cast<std::uint64_t>(so) : static_cast<std::uint64_t>(so));
  if (chu_so.size() < static_cast<std::size_t>(do_rong)) chu_so.insert(0, do_rong - chu_so.size(), '0');
  return so < 0 ? "-" + chu_so : chu_so;
}

std::string thay_token_stt(std::string_view s, std::int64_t so) {
  std::string kq;
  std::size_t dau = 0;
  for (auto token = tim_token_stt(s, 0); token; token = tim_token_stt(s, dau)) {
    kq.append(s.substr(dau, token->vi_tri - dau)).append(viet_stt(so, token->do_rong));
    dau = token->vi_tri + token->do_dai_byte;
  }
  kq.append(s.substr(dau));
  return kq;
}

bool la_trong(std::string_view mau) {
  return cat_khoang_trang(mau).empty();
}

// The first half of expanding a template that is not blank: trimmed, its date tokens written out. Read
// once per name, so that every date token of one name shows the same day even across midnight.
std::string mo_ngay(std::string_view mau, const NgayThang& ngay) {
  std::string kq = cat_khoang_trang(mau);
  for (const auto khoa : DINH_DANG_NGAY) {
    kq = thay_tat_ca(kq, "{date:" + std::string(khoa) + "}", viet_ngay(ngay, khoa));
  }
  return kq;
}

// The second half: the sequence tokens, then the ends.
std::string mo_stt(std::string_view da_mo_ngay, std::int64_t so) {
  std::string kq = cat_khoang_trang(thay_token_stt(da_mo_ngay, so));
  // A template whose first parts came out empty must not leave the name opening with dashes; all go.
  kq.erase(0, std::min(kq.find_first_not_of('-'), kq.size()));
  return kq;
}

// What a template gives before the stem goes in, prepared once per template and day: a folder scan
// composes every file's name with the same template, and only a sequence token makes one file's
// expansion differ from the next. One per thread, for the template used last.
struct MauDaChuanBi {
  bool co = false;
  std::string mau;
  bool trong = false;
  bool co_ngay = false;
  NgayThang ngay;
  std::string da_mo_ngay;  // the stem shielded, the dates written out
  bool co_stt = false;
  std::string da_mo;  // without a sequence token: the whole expansion
};

const MauDaChuanBi& chuan_bi_mau(std::string_view mau, std::optional<NgayThang> ngay) {
  thread_local MauDaChuanBi m;
  if (!m.co || m.mau != mau) {
    m = MauDaChuanBi();
    m.co = true;
    m.mau = mau;
    m.trong = la_trong(mau);
  }
  if (m.trong) return m;
  const NgayThang hom_nay_nay = ngay ? *ngay : hom_nay();
  if (!m.co_ngay || !(m.ngay == hom_nay_nay)) {
    m.co_ngay = true;
    m.ngay = hom_nay_nay;
    // The stem goes in last, so its own braces are never read as tokens and its ends are never trimmed.
    m.da_mo_ngay = mo_ngay(thay_tat_ca(mau, "{stem}", DAU_STEM), hom_nay_nay);
    m.co_stt = tim_token_stt(m.da_mo_ngay, 0).has_value();
    m.da_mo = m.co_stt ? std::string() : mo_stt(m.da_mo_ngay, 0);
  }
  return m;
}

// lam_sach_mau_ghep on a text handed over, cleaned where it stands: a folder scan cleans every name.
std::string lam_sach_tai_cho(std::string kq, std::string_view phan_cach) {
  if (phan_cach.empty()) return cat_khoang_trang(kq);
  const std::string doi = std::string(phan_cach) + std::string(phan_cach);
  while (kq.find(doi) != std::string::npos) kq = thay_tat_ca(kq, doi, phan_cach);
  // The separator's characters count one by one at the ends: with "ab", a leading "b" goes too.
  std::size_t dau = 0, cuoi = kq.size();  // what stays: [dau, cuoi)
  const auto con = [&] { return std::string_view(kq).substr(dau, cuoi - dau); };
  for (bool tiep = true; tiep;) {
    tiep = false;
    for (std::string_view phan_con = phan_cach; !phan_con.empty();) {
      const std::string_view k = phan_con.substr(0, dau_ky_tu(phan_con, 1).size());
      phan_con.remove_prefix(k.size());
      for (; con().starts_with(k); tiep = true) dau += k.size();
      for (; con().ends_with(k); tiep = true) cuoi -= k.size();
    }
  }
  kq.erase(cuoi);
  kq.erase(0, dau);
  return kq;
}

}  // namespace

std::string xu_ly_mau_hau_to(std::string_view mau, std::int64_t chi_so, std::int64_t stt_bat_dau,
                             std::optional<NgayThang> ngay) {
  if (la_trong(mau)) return std::string();
  return mo_stt(mo_ngay(mau, ngay ? *ngay : hom_nay()), cong_bao_hoa(stt_bat_dau, chi_so));
}

std::string ghep_ten_theo_mau(std::string_view stem_goc, std::string_view mau, std::int64_t chi_so,
                              std::int64_t stt_bat_dau, std::string_view phan_cach,
                              std::optional<NgayThang> ngay) {
  const MauDaChuanBi& m = chuan_bi_mau(mau, ngay);
  if (m.trong) return std::string(stem_goc);
  const std::string phan_cach_chuan = dau_ky_tu(phan_cach, 2);
  std::string rieng;  // the expansion of this file, when a sequence token makes it differ
  const std::string_view da_mo = m.co_stt ? (rieng = mo_stt(m.da_mo_ngay, cong_bao_hoa(stt_bat_dau, chi_so)))
                                          : std::string_view(m.da_mo);
  return lam_sach_tai_cho(thay_tat_ca(da_mo, DAU_STEM, stem_goc), phan_cach_chuan);
}

bool co_stt_trong_mau(std::string_view mau) {
  return tim_token_stt(mau, 0).has_value();
}

std::string mo_ta_hau_to_mau(std::string_view mau, std::int64_t stt_bat_dau, std::optional<NgayThang> ngay) {
  if (la_trong(mau)) return std::string();
  return xu_ly_mau_hau_to(mau, 0, stt_bat_dau, ngay);
}

std::string lam_sach_mau_ghep(std::string_view text, std::string_view phan_cach) {
  return lam_sach_tai_cho(std::string(text), phan_cach);
}

}  // namespace dalvorine
