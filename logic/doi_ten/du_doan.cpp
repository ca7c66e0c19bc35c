// The rename pass foretold: the folder is listed once and the ready rows walked in list order, each
// predicted rename applied to that picture of the folder, so chains, swaps, shared targets, a row's own
// name and entries outside the selection come out as the pass will meet them. The name checks and the
// lines are the pass's own code; nothing here changes the disk.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "logic/doi_ten.hpp"
#include "logic/doi_ten/noi_bo.hpp"
#include "logic/thu_muc/noi_bo.hpp"

namespace dalvorine {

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
// entry takes the platform's default.
bool bo_qua_hoa_thuong(nen_tang::ThuMucDoiTen& mo, const std::vector<std::string_view>& cac_muc) {
  for (const auto& m : cac_muc) {
    const std::string dao = dao_hoa_thuong_ascii(m);
    if (dao.empty()) continue;
    if (std::find(cac_muc.begin(), cac_muc.end(), dao) != cac_muc.end()) return false;
    return mo.la_chinh_no(std::string(m), dao);
  }
  return nen_tang::BO_QUA_HOA_THUONG_MAC_DINH;
}

}  // namespace

namespace doi_ten_noi_bo {

DuDoanDoiTen du_doan_trong_thu_muc(nen_tang::ThuMucDoiTen* mo, const nen_tang::LoiHeThong& loi_mo,
                                   std::string_view thu_muc, const std::vector<std::string_view>& cac_muc,
                                   const std::vector<ResultRow>& ket_qua) {
  DuDoanDoiTen kq;
  const auto se_loi = [&](const ResultRow& h, const std::string& dong) {
    kq.se_loi.push_back({h.cu, h.moi, dong.substr(h.cu.size() + 2)});
  };
  const bool bo_qua_hoa = mo && bo_qua_hoa_thuong(*mo, cac_muc);
  // The folder as the pass will find it: each entry's name as compared, and its spelling. Both are views:
  // into the listed names and the rows (alive for the whole call), and into `khoa_gap` for the keys of a
  // file system that ignores case. No name is copied where case counts.
  std::deque<std::string> khoa_gap;
  const auto khoa = [&](std::string_view ten) -> std::string_view {
    if (!bo_qua_hoa) return ten;
    return khoa_gap.emplace_back(khoa_khong_phan_biet_hoa(ten));
  };
  std::unordered_map<std::string_view, std::string_view> anh;
  anh.reserve(cac_muc.size() + 1);
  for (const auto& m : cac_muc) anh.emplace(khoa(m), m);

  for (const auto& h : ket_qua) {
    if (!la_hang_san_sang(h)) continue;
    if (const auto dong = dong_ten_bi_tu_choi(h)) {
      se_loi(h, *dong);
      continue;
    }
    if (!mo) {
      se_loi(h, h.cu + ": " + viet_loi(loi_mo, nen_tang::duong_dan_hien_thi(thu_muc)));
      continue;
    }
    if (const auto loi = mo->loi_ten_qua_dai(h.moi)) {
      se_loi(h, h.cu + ": " + viet_loi(*loi, nen_tang::duong_dan_hien_thi(thu_muc, h.moi)));
      continue;
    }
    const std::string_view khoa_cu = khoa(h.cu), khoa_moi = khoa(h.moi);
    const auto dich = anh.find(khoa_moi);
    if (dich != anh.end()) {
      // Found under the new name: only the file itself under another spelling of its name is renamed.
      if (h.moi == h.cu || khoa_cu != khoa_moi) {
        se_loi(h, dong_da_ton_tai(h));
      } else {
        dich->second = h.moi;
        ++kq.se_doi;
      }
      continue;
    }
    const auto nguon = anh.find(khoa_cu);
    if (nguon == anh.end()) {
      se_loi(h, dong_loi_hai_duong_dan(nen_tang::loi_khong_co_muc(), thu_muc, h));
      continue;
    }
    anh.erase(nguon);
    anh.emplace(khoa_moi, h.moi);
    ++kq.se_doi;
  }
  return kq;
}

}  // namespace doi_ten_noi_bo

DuDoanDoiTen du_doan_doi_ten(std::string_view thu_muc, const std::vector<ResultRow>& ket_qua) {
  if (!std::any_of(ket_qua.begin(), ket_qua.end(), la_hang_san_sang)) return {};
  const std::string duong_dan(thu_muc);
  nen_tang::LoiHeThong loi_mo;
  const auto mo = nen_tang::mo_thu_muc_doi_ten(duong_dan, loi_mo);
  // Every name in one buffer: a folder of 100,000 entries costs a few allocations, not 100,000.
  std::string bo_dem;
  std::vector<std::size_t> ket_thuc;
  if (mo) {
    thu_muc_noi_bo::duyet_muc(duong_dan, [&](std::string_view ten, bool) {
      bo_dem.append(ten);
      ket_thuc.push_back(bo_dem.size());
    });
  }
  std::vector<std::string_view> cac_muc;
  cac_muc.reserve(ket_thuc.size());
  for (std::size_t i = 0, dau = 0; i < ket_thuc.size(); dau = ket_thuc[i++])
    cac_muc.push_back(std::string_view(bo_dem).substr(dau, ket_thuc[i] - dau));
  return doi_ten_noi_bo::du_doan_trong_thu_muc(mo.get(), loi_mo, thu_muc, cac_muc, ket_qua);
}

}  // namespace dalvorine
