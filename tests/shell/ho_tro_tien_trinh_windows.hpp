// The Windows side of the child processes of the tests (included by ho_tro_tien_trinh.hpp): there is no
// fork, so a program is started with CreateProcessW and spoken to over pipes; there are no POSIX users.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "tests/ho_tro/nen_tang_test.hpp"

namespace dalvorine::test {

namespace chi_tiet {

using Tay = std::unique_ptr<void, decltype(&CloseHandle)>;

inline Tay tay(HANDLE h) {
  return Tay(h == INVALID_HANDLE_VALUE ? nullptr : h, &CloseHandle);
}

// The folder of the running test program.
inline std::wstring thu_muc_chuong_trinh_nay() {
  std::wstring ten(32768, L'\0');
  ten.resize(GetModuleFileNameW(nullptr, ten.data(), static_cast<DWORD>(ten.size())));
  return ten.substr(0, ten.find_last_of(L"\\/") + 1);
}

}  // namespace chi_tiet

inline KetQuaCon chay_chuong_trinh(const std::string& chuong_trinh, const std::string& thu_muc,
                                   const std::string& dau_vao, const std::vector<std::string>& doi_so) {
  std::wstring duong_dan = duong_dan_he_thong(chuong_trinh).native();
  if (std::filesystem::path(duong_dan).is_relative())
    duong_dan = chi_tiet::thu_muc_chuong_trinh_nay() + duong_dan;

  SECURITY_ATTRIBUTES ke_thua{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE vao_doc = nullptr, vao_ghi = nullptr, ra_doc = nullptr, ra_ghi = nullptr;
  // The whole input fits in its pipe, so writing it never waits for the child to read.
  const DWORD co_vao = static_cast<DWORD>(std::max<std::size_t>(dau_vao.size() + 1, 65536));
  if (!CreatePipe(&vao_doc, &vao_ghi, &ke_thua, co_vao)) return {"", "CreatePipe failed", -1};
  const auto dong_vao_doc = chi_tiet::tay(vao_doc);
  auto dong_vao_ghi = chi_tiet::tay(vao_ghi);
  if (!CreatePipe(&ra_doc, &ra_ghi, &ke_thua, 0)) return {"", "CreatePipe failed", -1};
  const auto dong_ra_doc = chi_tiet::tay(ra_doc);
  auto dong_ra_ghi = chi_tiet::tay(ra_ghi);
  // The parent's ends stay with the parent.
  SetHandleInformation(vao_ghi, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(ra_doc, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW khoi_dong{};
  khoi_dong.cb = sizeof khoi_dong;
  khoi_dong.dwFlags = STARTF_USESTDHANDLES;
  khoi_dong.hStdInput = vao_doc;
  khoi_dong.hStdOutput = ra_ghi;
  khoi_dong.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring dong_lenh = L"\"" + duong_dan + L"\"";
  // Each argument quoted; the tests' arguments hold no quote and end in no backslash.
  for (const std::string& d : doi_so) dong_lenh += L" \"" + duong_dan_he_thong(d).native() + L"\"";
  const std::wstring noi_chay = duong_dan_he_thong(thu_muc).native();
  PROCESS_INFORMATION tien_trinh{};
  if (!CreateProcessW(duong_dan.c_str(), dong_lenh.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      noi_chay.c_str(), &khoi_dong, &tien_trinh)) {
    return {"", "CreateProcessW failed: " + loi_he_thong(static_cast<int>(GetLastError())), -1};
  }
  const auto dong_tien_trinh = chi_tiet::tay(tien_trinh.hProcess);
  CloseHandle(tien_trinh.hThread);
  // Only the child holds the write end of its output now, so reading ends when the child does.
  dong_ra_ghi.reset();

  DWORD da_ghi = 0;
  WriteFile(vao_ghi, dau_vao.data(), static_cast<DWORD>(dau_vao.size()), &da_ghi, nullptr);
  dong_vao_ghi.reset();  // the end of the input

  KetQuaCon kq;
  char bo_dem[4096];
  DWORD doc_duoc = 0;
  while (ReadFile(ra_doc, bo_dem, sizeof bo_dem, &doc_duoc, nullptr) && doc_duoc > 0)
    kq.dau_ra.append(bo_dem, doc_duoc);
  WaitForSingleObject(tien_trinh.hProcess, INFINITE);
  DWORD ma = 0;
  kq.ma_thoat = GetExitCodeProcess(tien_trinh.hProcess, &ma) ? static_cast<int>(ma) : -1;
  return kq;
}

inline KetQuaCon chay_khong_quyen_root(const std::function<std::string()>&) {
  return {"", std::string(KHONG_CO_QUYEN_POSIX), -1};
}

}  // namespace dalvorine::test
