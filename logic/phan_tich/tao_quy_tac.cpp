// Deriving a rule list from sample names or from a whole folder. The result is deterministic: one rule
// per distinct suggested pattern, ordered by priority and then by value in code-point order, each with
// the longest example seen (the earliest at equal length).
#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "logic/phan_tich.hpp"
#include "logic/thu_muc.hpp"

namespace dalvorine {

namespace {

Rule tao_quy_tac(const MauKhop& mau, const std::string& vi_du) {
  return Rule{{"kieu_khop", mau.kieu_khop},
              {"gia_tri", mau.gia_tri},
              {"vi_du", vi_du},
              {"hanh_dong", goi_y_hanh_dong(vi_du)},
              {"thay_bang", ""},
              {"uu_tien", uu_tien_quy_tac(mau.kieu_khop, mau.gia_tri)}};
}

struct QuyTacDangTao {
  Rule quy_tac;
  std::size_t do_dai_vi_du = 0;  // in code points
  int uu_tien = 0;
  std::string gia_tri;
};

}  // namespace

KetQuaTaoQuyTac tao_quy_tac_tu_file_mau(const std::vector<std::string>& danh_sach_ten) {
  const std::vector<std::string> dai_dien = loc_file_mau_dai_dien(danh_sach_ten).dai_dien;
  if (dai_dien.empty()) return {};

  std::vector<QuyTacDangTao> bang;
  std::unordered_map<std::string, std::size_t> theo_khoa;
  for (const std::string& ten : dai_dien) {
    for (const Cluster& c : phan_tich_file_mau(ten).cum) {
      MauKhop mau = goi_y_mau_khop(c.noi_dung);
      // Spellings that look the same make one rule, and a decomposed spelling is no longer an example
      // for having more code points.
      const std::string khoa = khoa_tuong_duong(mau.gia_tri);
      const auto [it, moi] = theo_khoa.try_emplace(mau.kieu_khop + "::" + khoa, bang.size());
      const std::size_t do_dai = dem_ky_tu(khoa_tuong_duong(c.noi_dung));
      if (moi) {
        const int uu_tien = uu_tien_quy_tac(mau.kieu_khop, mau.gia_tri);
        bang.push_back({tao_quy_tac(mau, c.noi_dung), do_dai, uu_tien, std::move(mau.gia_tri)});
      } else if (QuyTacDangTao& q = bang[it->second]; do_dai > q.do_dai_vi_du) {
        q.quy_tac["vi_du"] = c.noi_dung;
        q.do_dai_vi_du = do_dai;
      }
    }
  }
  // Bytewise order of UTF-8 is code-point order.
  std::stable_sort(bang.begin(), bang.end(), [](const QuyTacDangTao& a, const QuyTacDangTao& b) {
    return a.uu_tien != b.uu_tien ? a.uu_tien < b.uu_tien : a.gia_tri < b.gia_tri;
  });

  KetQuaTaoQuyTac kq;
  kq.quy_tac.reserve(bang.size());
  for (QuyTacDangTao& q : bang) kq.quy_tac.push_back(std::move(q.quy_tac));
  chuan_hoa_quy_tac(kq.quy_tac);
  kq.mau_chinh = phan_tich_file_mau(dai_dien.front());
  return kq;
}

KetQuaTuDong tu_dong_tao_quy_tac_tu_thu_muc(std::string_view thu_muc,
                                            const std::vector<std::string>& loai_file) {
  KetQuaTuDong kq;
  try {
    kq.tat_ca = danh_sach_ten_file_thu_muc(thu_muc, loai_file);
  } catch (const LoiDocThuMuc&) {
    return {};  // a folder that cannot be listed holds, for the rules, nothing
  } catch (const std::system_error&) {
    return {};
  }
  if (kq.tat_ca.empty()) return kq;
  DaiDienVaBoQua loc = loc_file_mau_dai_dien(kq.tat_ca);
  kq.dai_dien = std::move(loc.dai_dien);
  kq.bo_qua = std::move(loc.bo_qua);
  if (kq.dai_dien.empty()) return kq;
  KetQuaTaoQuyTac tao = tao_quy_tac_tu_file_mau(kq.dai_dien);
  kq.quy_tac = std::move(tao.quy_tac);
  kq.mau_chinh = std::move(tao.mau_chinh);
  return kq;
}

}  // namespace dalvorine
