// Fuzz target: the bridge (CauNoi) with any operation names and any argument texts, on an Api with a
// scripted host in a temporary folder made afresh for each input. Dialog answers are mapped to places
// inside that folder, so every rename stays there. Every answer must be JSON, and no call may end in an
// unexpected error. Input: lines "<operation>\t<arguments>"; the operation "@dialog" queues an answer
// whose first byte picks the folder, a sub-folder, a file, a missing path or a cancel.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "doi_ten_file/api/api.hpp"
#include "doi_ten_file/api/host_kich_ban.hpp"
#include "doi_ten_file/cau_noi/cau_noi.hpp"

using namespace dalvorine;
namespace fs = std::filesystem;

namespace {

// Kept for the whole run and removed at exit; never destroyed, so the exit handler can still read it.
const fs::path& goc() {
  static const fs::path& p = *[] {
    std::string mau = (fs::temp_directory_path() / "dalvorine-fuzz-XXXXXX").string();
    if (!mkdtemp(mau.data())) std::abort();
    return new fs::path(mau);
  }();
  static const bool da_dang_ky = std::atexit([] {
                                   std::error_code ec;
                                   fs::remove_all(goc(), ec);
                                 }) == 0;
  (void)da_dang_ky;
  return p;
}

void lam_moi_thu_muc() {
  std::error_code ec;
  for (const auto& muc : fs::directory_iterator(goc(), ec)) fs::remove_all(muc.path(), ec);
  fs::create_directory(goc() / "con", ec);
  for (const char* ten : {"HD_001_signed.pdf", "HD_002_signed.pdf", "BC-2024-scan.pdf", "don_dk_03.docx",
                          "con/x_1.pdf", "a\xff_b.pdf"}) {
    std::ofstream(goc() / ten) << ten;
  }
}

Json tra_loi_hop_thoai(std::string_view doi_so) {
  const char chon = doi_so.empty() ? 0 : doi_so[0];
  switch (static_cast<unsigned char>(chon) % 5) {
    case 0:
      return goc().string();
    case 1:
      return Json::array({(goc() / "con").string()});
    case 2:
      return Json::array({(goc() / "HD_001_signed.pdf").string(), (goc() / "con/x_1.pdf").string()});
    case 3:
      return (goc() / "khong_co").string();
    default:
      return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* du_lieu, std::size_t co) {
  lam_moi_thu_muc();
  HostKichBan host(NgayThang{2026, 3, 5});
  Api api(host, goc().string());
  CauNoi cau_noi(api);
  std::string_view vao(reinterpret_cast<const char*>(du_lieu), co);
  for (int lan = 0; lan < 16 && !vao.empty(); ++lan) {
    const auto het = vao.find('\n');
    const std::string_view dong = vao.substr(0, het);
    vao = het == std::string_view::npos ? std::string_view() : vao.substr(het + 1);
    const auto tab = dong.find('\t');
    const std::string_view ten = dong.substr(0, tab);
    const std::string_view doi_so = tab == std::string_view::npos ? std::string_view() : dong.substr(tab + 1);
    if (ten == "@dialog") {
      host.xep_tra_loi(tra_loi_hop_thoai(doi_so));
      continue;
    }
    const Json tl = Json::parse(cau_noi.goi_van_ban(ten, doi_so), nullptr, false);
    if (tl.is_discarded()) std::abort();
    if (tl.is_object() && tl.contains("error") &&
        tl["error"].get<std::string>().rfind("Lỗi không mong đợi", 0) == 0) {
      std::abort();
    }
  }
  // Whatever came before, the state can still be shown.
  if (cay_tra_loi(api.lay_trang_thai()).size() != 37) std::abort();
  return 0;
}
