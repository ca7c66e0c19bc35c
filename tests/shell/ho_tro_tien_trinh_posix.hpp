// The POSIX side of the child processes of the tests (included by ho_tro_tien_trinh.hpp): fork and exec.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace dalvorine::test {

namespace chi_tiet {

inline std::string doc_het(int fd) {
  std::string kq;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      kq.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return kq;
}

inline void ghi_het(int fd, const std::string& s) {
  std::size_t da_ghi = 0;
  while (da_ghi < s.size()) {
    const ssize_t n = write(fd, s.data() + da_ghi, s.size() - da_ghi);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    da_ghi += static_cast<std::size_t>(n);
  }
}

inline int cho_con(pid_t pid) {
  int trang_thai = 0;
  while (waitpid(pid, &trang_thai, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(trang_thai) ? WEXITSTATUS(trang_thai) : -1;
}

// In the child: drop root to an unprivileged user. Returns an error text, or "" on success.
inline std::string bo_quyen_root() {
  if (geteuid() != 0) return "";
  if (setgroups(0, nullptr) != 0 || setgid(NGUOI_DUNG_THUONG) != 0 || setuid(NGUOI_DUNG_THUONG) != 0) {
    return std::string("cannot drop root privileges: ") + std::strerror(errno);
  }
  return "";
}

}  // namespace chi_tiet

inline KetQuaCon chay_chuong_trinh(const std::string& chuong_trinh, const std::string& thu_muc,
                                   const std::string& dau_vao, const std::vector<std::string>& doi_so) {
  int vao[2], ra[2];
  if (pipe(vao) != 0 || pipe(ra) != 0) return {"", "pipe failed", -1};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(vao[0], STDIN_FILENO);
    dup2(ra[1], STDOUT_FILENO);
    close(vao[0]), close(vao[1]), close(ra[0]), close(ra[1]);
    if (chdir(thu_muc.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(chuong_trinh.c_str())};
    for (const std::string& d : doi_so) argv.push_back(const_cast<char*>(d.c_str()));
    argv.push_back(nullptr);
    execv(chuong_trinh.c_str(), argv.data());
    _exit(127);
  }
  close(vao[0]);
  close(ra[1]);
  chi_tiet::ghi_het(vao[1], dau_vao);  // small input: the pipe takes it all before the child answers
  close(vao[1]);
  KetQuaCon kq;
  kq.dau_ra = chi_tiet::doc_het(ra[0]);
  close(ra[0]);
  kq.ma_thoat = chi_tiet::cho_con(pid);
  return kq;
}

// The child writes what `kich_ban` returns on a pipe and leaves without running any destructor of the
// parent.
inline KetQuaCon chay_khong_quyen_root(const std::function<std::string()>& kich_ban) {
  int ra[2];
  if (pipe(ra) != 0) return {"", "pipe failed", -1};
  const pid_t pid = fork();
  if (pid == 0) {
    close(ra[0]);
    const std::string loi = chi_tiet::bo_quyen_root();
    std::string dau_ra;
    if (!loi.empty()) {
      dau_ra = "SKIP " + loi;
    } else {
      try {
        dau_ra = kich_ban();
      } catch (const std::exception& e) {
        dau_ra = std::string("FAULT ") + e.what();
      }
    }
    chi_tiet::ghi_het(ra[1], dau_ra);
    close(ra[1]);
    _exit(0);
  }
  close(ra[1]);
  KetQuaCon kq;
  kq.dau_ra = chi_tiet::doc_het(ra[0]);
  close(ra[0]);
  kq.ma_thoat = chi_tiet::cho_con(pid);
  if (kq.dau_ra.rfind("SKIP ", 0) == 0) kq.ly_do_bo_qua = kq.dau_ra.substr(5);
  return kq;
}

}  // namespace dalvorine::test
