// Path syntax as text. The lexical forms never consult the disk, so ".." is taken literally: the seams
// use them only where the path does not exist or the system could not be asked.
#include "logic/thu_muc/cu_phap_duong_dan.hpp"

#include <vector>

namespace dalvorine::nen_tang {

namespace {

constexpr std::string_view TIEN_TO_DAI = "\\\\?\\";
constexpr std::string_view TIEN_TO_THIET_BI = "\\\\.\\";

bool la_chu_ascii(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "C:" at the start.
bool co_o_dia(std::string_view s) {
  return s.size() >= 2 && la_chu_ascii(s[0]) && s[1] == ':';
}

// The components after the root with "." and ".." settled; `tuyet_doi` says whether ".." stops at the root.
std::string noi_thanh_phan(std::string_view phan_sau_goc, char phan_cach, bool tuyet_doi) {
  std::vector<std::string_view> phan;
  std::size_t dau = 0;
  while (dau <= phan_sau_goc.size()) {
    std::size_t cuoi = phan_sau_goc.find(phan_cach, dau);
    if (cuoi == std::string_view::npos) cuoi = phan_sau_goc.size();
    const std::string_view c = phan_sau_goc.substr(dau, cuoi - dau);
    dau = cuoi + 1;
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (!phan.empty() && phan.back() != "..") {
        phan.pop_back();
      } else if (!tuyet_doi) {
        phan.push_back(c);
      }
      continue;
    }
    phan.push_back(c);
  }
  std::string kq;
  for (std::size_t i = 0; i < phan.size(); ++i) {
    if (i) kq += phan_cach;
    kq += phan[i];
  }
  return kq;
}

}  // namespace

std::string tu_vung_posix(std::string_view duong_dan) {
  const bool tuyet_doi = !duong_dan.empty() && duong_dan[0] == '/';
  std::string kq = noi_thanh_phan(duong_dan, '/', tuyet_doi);
  if (tuyet_doi) return "/" + kq;
  return kq.empty() ? "." : kq;
}

std::size_t do_dai_goc_windows(std::string_view s) {
  if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') {
    // \\server\share\ : the server and the share belong to the root.
    std::size_t sau_may = s.find('\\', 2);
    if (sau_may == std::string_view::npos) return s.size();
    std::size_t sau_chia_se = s.find('\\', sau_may + 1);
    return sau_chia_se == std::string_view::npos ? s.size() : sau_chia_se + 1;
  }
  if (co_o_dia(s)) return s.size() >= 3 && s[2] == '\\' ? 3 : 2;
  return !s.empty() && s[0] == '\\' ? 1 : 0;
}

std::string dang_thuong_windows(std::string_view s) {
  if (s.substr(0, TIEN_TO_DAI.size()) != TIEN_TO_DAI) return std::string(s);
  const std::string_view sau = s.substr(TIEN_TO_DAI.size());
  if (sau.size() >= 4 && (sau[0] == 'U' || sau[0] == 'u') && (sau[1] == 'N' || sau[1] == 'n') &&
      (sau[2] == 'C' || sau[2] == 'c') && sau[3] == '\\')
    return "\\\\" + std::string(sau.substr(4));
  if (co_o_dia(sau) && sau.size() == 2) return std::string(sau) + "\\";
  if (co_o_dia(sau) && sau[2] == '\\') return std::string(sau);
  return std::string(s);  // a volume name or another device: no ordinary form
}

std::string dang_dai_windows(std::string_view s) {
  if (s.substr(0, TIEN_TO_DAI.size()) == TIEN_TO_DAI ||
      s.substr(0, TIEN_TO_THIET_BI.size()) == TIEN_TO_THIET_BI)
    return std::string(s);
  if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') return "\\\\?\\UNC\\" + std::string(s.substr(2));
  if (co_o_dia(s) && s.size() >= 3 && s[2] == '\\') return std::string(TIEN_TO_DAI) + std::string(s);
  return std::string(s);
}

std::string tu_vung_windows(std::string_view duong_dan) {
  std::string s(duong_dan);
  for (char& c : s)
    if (c == '/') c = '\\';
  s = dang_thuong_windows(s);
  const std::size_t dai_goc = do_dai_goc_windows(s);
  std::string goc = s.substr(0, dai_goc);
  const bool mang = goc.size() >= 2 && goc[0] == '\\' && goc[1] == '\\';
  if (mang && goc.back() != '\\') goc += '\\';
  const bool tuyet_doi = !goc.empty() && goc.back() == '\\';
  std::string kq = goc + noi_thanh_phan(std::string_view(s).substr(dai_goc), '\\', tuyet_doi);
  return kq.empty() ? "." : kq;
}

}  // namespace dalvorine::nen_tang
