// The picture of a folder that the rename plan runs the pass's step over. Its answers follow the real
// handle's: a look-up meets a too-long name first, a rename moves files only and never onto a taken name,
// "the same file" is a matter of identity, and names are compared as the folder's file system compares them.
#include "logic/doi_ten/anh_thu_muc.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "logic/thu_muc.hpp"

namespace dalvorine::doi_ten_noi_bo {

namespace {

// A name as a file system that ignores letter case compares it: each code point mapped to its simple
// upper case, as NTFS does; bytes that are not UTF-8 stay as they are, so distinct names stay distinct.
std::string khoa_khong_phan_biet_hoa(std::string_view ten) {
  std::string kq;
  kq.reserve(ten.size());
  const auto* s = reinterpret_cast<const uint8_t*>(ten.data());
  const auto dai = static_cast<int32_t>(ten.size());
  for (int32_t i = 0; i < dai;) {
    const int32_t dau = i;
    UChar32 c;
    U8_NEXT(s, i, dai, c);
    if (c < 0) {
      kq.append(ten.substr(static_cast<std::size_t>(dau), static_cast<std::size_t>(i - dau)));
      continue;
    }
    c = u_toupper(c);
    uint8_t bo_dem[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bo_dem, n, c);
    kq.append(reinterpret_cast<const char*>(bo_dem), static_cast<std::size_t>(n));
  }
  return kq;
}

// The name with the letter case of its ASCII letters turned over; empty when it has none.
std::string dao_hoa_thuong_ascii(std::string_view ten) {
  std::string kq(ten);
  bool co_chu = false;
  for (char& c : kq) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
      co_chu = true;
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      co_chu = true;
    }
  }
  return co_chu ? kq : std::string();
}

// Whether the folder's file system ignores letter case, found out without writing: the first entry with an
// ASCII letter is looked up under its name with the case turned over, and is either found as itself or not
// at all. Both spellings listed as two entries can only be where case counts. A folder without such an
// entry goes by what its kind of file system does.
bool do_hoa_thuong(nen_tang::ThuMucDoiTen& that, const std::vector<std::string_view>& cac_ten) {
  for (const auto& m : cac_ten) {
    const std::string dao = dao_hoa_thuong_ascii(m);
    if (dao.empty()) continue;
    if (std::find(cac_ten.begin(), cac_ten.end(), dao) != cac_ten.end()) return false;
    return that.la_chinh_no(std::string(m), dao);
  }
  return that.bo_qua_hoa_thuong();
}

}  // namespace

AnhThuMuc::AnhThuMuc(nen_tang::ThuMucDoiTen& that, std::string_view thu_muc) : that_(that) {
  // Every name in one buffer: a folder of 100,000 entries costs a few allocations, not 100,000.
  std::vector<std::size_t> ket_thuc;
  nen_tang::LoiHeThong loi;
  const bool duoc = that.liet_ke(loi, [&](const nen_tang::MucThuMuc& m) {
    bo_dem_.append(m.ten);
    ket_thuc.push_back(bo_dem_.size());
    muc_.push_back({m.la_thu_muc, m.dinh_danh});
  });
  if (!duoc) throw LoiDocThuMuc(std::string(thu_muc), loi.ma, loi.mo_ta);
  std::vector<std::string_view> cac_ten;
  cac_ten.reserve(ket_thuc.size());
  for (std::size_t i = 0, dau = 0; i < ket_thuc.size(); dau = ket_thuc[i++])
    cac_ten.push_back(std::string_view(bo_dem_).substr(dau, ket_thuc[i] - dau));
  bo_qua_hoa_ = do_hoa_thuong(that, cac_ten);
  theo_khoa_.reserve(cac_ten.size() + 1);
  for (std::size_t i = 0; i < cac_ten.size(); ++i)
    theo_khoa_.emplace(bo_qua_hoa_ ? khoa_giu(cac_ten[i]) : cac_ten[i], i);
}

std::string_view AnhThuMuc::khoa_giu(std::string_view ten) {
  return ten_giu_.emplace_back(bo_qua_hoa_ ? khoa_khong_phan_biet_hoa(ten) : std::string(ten));
}

std::optional<std::size_t> AnhThuMuc::tim(std::string_view ten) const {
  const auto it = bo_qua_hoa_ ? theo_khoa_.find(khoa_khong_phan_biet_hoa(ten)) : theo_khoa_.find(ten);
  if (it == theo_khoa_.end()) return std::nullopt;
  return it->second;
}

void AnhThuMuc::doi_khoa(std::size_t muc, std::string_view ten_cu, std::string_view ten_moi) {
  const auto it = bo_qua_hoa_ ? theo_khoa_.find(khoa_khong_phan_biet_hoa(ten_cu)) : theo_khoa_.find(ten_cu);
  if (it != theo_khoa_.end()) theo_khoa_.erase(it);
  theo_khoa_.emplace(khoa_giu(ten_moi), muc);
}

nen_tang::CoMuc AnhThuMuc::co_muc(const std::string& ten, nen_tang::LoiHeThong& loi) {
  if (auto qua_dai = that_.loi_ten_qua_dai(ten)) {
    loi = std::move(*qua_dai);
    return nen_tang::CoMuc::loi;
  }
  return tim(ten) ? nen_tang::CoMuc::co : nen_tang::CoMuc::khong;
}

bool AnhThuMuc::doi_ten(const std::string& cu, const std::string& moi, nen_tang::LoiHeThong& loi) {
  const auto nguon = tim(cu);
  if (!nguon) {
    loi = nen_tang::loi_khong_co_muc();
    return false;
  }
  if (muc_[*nguon].la_thu_muc) {
    loi = nen_tang::loi_la_thu_muc();
    return false;
  }
  if (auto qua_dai = that_.loi_ten_qua_dai(moi)) {
    loi = std::move(*qua_dai);
    return false;
  }
  if (tim(moi)) {
    loi = nen_tang::loi_da_ton_tai();
    return false;
  }
  doi_khoa(*nguon, cu, moi);
  return true;
}

bool AnhThuMuc::la_chinh_no(const std::string& cu, const std::string& moi) {
  const auto a = tim(cu), b = tim(moi);
  if (!a || !b) return false;
  if (*a == *b) return true;
  return muc_[*a].dinh_danh && muc_[*a].dinh_danh == muc_[*b].dinh_danh;
}

nen_tang::KetQuaDoiChinhNo AnhThuMuc::doi_ten_chinh_no(const std::string& cu, const std::string& moi,
                                                       nen_tang::LoiHeThong& loi) {
  const auto nguon = tim(cu);
  if (!nguon) {
    loi = nen_tang::loi_khong_co_muc();
    return nen_tang::KetQuaDoiChinhNo::loi;
  }
  if (muc_[*nguon].la_thu_muc) {
    loi = nen_tang::loi_la_thu_muc();
    return nen_tang::KetQuaDoiChinhNo::loi;
  }
  // Another name of the same file (a hard link) still holds the new name: nothing is replaced.
  if (const auto dich = tim(moi); dich && *dich != *nguon) return nen_tang::KetQuaDoiChinhNo::da_ton_tai;
  doi_khoa(*nguon, cu, moi);
  return nen_tang::KetQuaDoiChinhNo::xong;
}

std::optional<nen_tang::DinhDanhFile> AnhThuMuc::dinh_danh(const std::string& ten) {
  const auto m = tim(ten);
  return m ? muc_[*m].dinh_danh : std::nullopt;
}

}  // namespace dalvorine::doi_ten_noi_bo
