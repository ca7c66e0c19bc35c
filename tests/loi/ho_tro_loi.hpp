// What the fault tests share: the real JSON-lines shell run as a child (optionally under the fault shim,
// or as another user), one request and one answer at a time; a picture of a folder tree by inode and size;
// and the checks every rename pass must pass: nothing lost, one line per ready row not renamed, nothing
// changed outside the folder.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logic/van_ban.hpp"
#include "tests/ho_tro/thu_muc_tam.hpp"

extern char** environ;

namespace dalvorine::test {

inline const std::string API_EXE = DALVORINE_API_EXE;
inline const std::string CHEN_LOI = DALVORINE_CHEN_LOI;

// The shell as a child process in `thu_muc`, with extra environment variables and a command prefix
// (setpriv ... to run it as another user).
class PhienShell {
 public:
  PhienShell(const std::string& thu_muc, const std::map<std::string, std::string>& bien,
             const std::vector<std::string>& tien_to = {}) {
    int vao[2], ra[2];
    if (pipe2(vao, O_CLOEXEC) != 0 || pipe2(ra, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> moi_truong;
    for (char** e = environ; *e; ++e) {
      const std::string dong = *e;
      if (!bien.count(dong.substr(0, dong.find('=')))) moi_truong.push_back(dong);
    }
    for (const auto& [k, v] : bien) moi_truong.push_back(k + "=" + v);
    std::vector<std::string> lenh = tien_to;
    lenh.push_back(API_EXE);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(vao[0], STDIN_FILENO);
      dup2(ra[1], STDOUT_FILENO);
      if (chdir(thu_muc.c_str()) != 0) _exit(126);
      std::vector<char*> argv, envp;
      for (auto& s : lenh) argv.push_back(s.data());
      argv.push_back(nullptr);
      for (auto& s : moi_truong) envp.push_back(s.data());
      envp.push_back(nullptr);
      execvpe(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(vao[0]);
    close(ra[1]);
    vao_ = vao[1];
    ra_ = ra[0];
  }
  ~PhienShell() { ket_thuc(); }
  PhienShell(const PhienShell&) = delete;
  PhienShell& operator=(const PhienShell&) = delete;

  // The whole answer line ({"result": ...}, {"error": ...}); none when the shell is gone.
  std::optional<Json> gui(const std::string& op, const Json& args = Json::array()) {
    return gui_dong(Json{{"op", op}, {"args", args}}.dump());
  }
  // A request line as written.
  std::optional<Json> gui_dong(std::string dong) {
    dong += "\n";
    for (std::size_t da = 0; da < dong.size();) {
      const ssize_t n = write(vao_, dong.data() + da, dong.size() - da);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      da += static_cast<std::size_t>(n);
    }
    std::string tra_loi;
    for (;;) {
      const auto het = dem_.find('\n');
      if (het != std::string::npos) {
        tra_loi = dem_.substr(0, het);
        dem_.erase(0, het + 1);
        break;
      }
      char buf[65536];
      const ssize_t n = read(ra_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      dem_.append(buf, static_cast<std::size_t>(n));
    }
    Json j = Json::parse(tra_loi, nullptr, false);  // also refuses invalid UTF-8
    if (j.is_discarded()) ADD_FAILURE() << "answer is not JSON: " << tra_loi.substr(0, 300);
    return j;
  }
  // The "result" of an answer; a failure of the test when there is none.
  Json goi(const std::string& op, const Json& args = Json::array()) {
    const auto tl = gui(op, args);
    if (!tl) {
      ADD_FAILURE() << op << ": the shell stopped answering";
      return Json();
    }
    if (!tl->contains("result")) ADD_FAILURE() << op << ": " << tl->dump().substr(0, 500);
    return tl->value("result", Json());
  }
  // Closes the input and waits; the raw wait status.
  int ket_thuc() {
    if (pid_ <= 0) return trang_thai_;
    close(vao_);
    close(ra_);
    while (waitpid(pid_, &trang_thai_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return trang_thai_;
  }

 private:
  pid_t pid_ = -1;
  int vao_ = -1, ra_ = -1;
  int trang_thai_ = 0;
  std::string dem_;
};

// The environment that preloads the shim.
inline std::map<std::string, std::string> voi_chen_loi(std::map<std::string, std::string> bien) {
  bien["LD_PRELOAD"] = CHEN_LOI;
  bien["LANG"] = "C.UTF-8";
  return bien;
}

// One entry of a tree, as a path relative to the root.
struct MucDia {
  std::string kieu;  // "file", "thu_muc", "lien_ket"
  ino_t ino = 0;
  off_t co = 0;
  std::string dich;  // a link's target
  bool operator==(const MucDia&) const = default;
};
using AnhChup = std::map<std::string, MucDia>;

inline void chup_vao(const std::string& goc, const std::string& tuong_doi, AnhChup& kq) {
  const std::string day_du = tuong_doi.empty() ? goc : goc + "/" + tuong_doi;
  DIR* d = opendir(day_du.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    const std::string ten = e->d_name;
    if (ten == "." || ten == "..") continue;
    const std::string rel = tuong_doi.empty() ? ten : tuong_doi + "/" + ten;
    struct stat st;
    if (lstat((goc + "/" + rel).c_str(), &st) != 0) continue;
    MucDia m{S_ISDIR(st.st_mode) ? "thu_muc" : S_ISLNK(st.st_mode) ? "lien_ket" : "file", st.st_ino, 0, ""};
    if (S_ISREG(st.st_mode)) m.co = st.st_size;
    if (S_ISLNK(st.st_mode)) {
      char buf[4096];
      const ssize_t n = readlink((goc + "/" + rel).c_str(), buf, sizeof buf);
      if (n > 0) m.dich.assign(buf, static_cast<std::size_t>(n));
    }
    kq[rel] = m;
    if (S_ISDIR(st.st_mode)) chup_vao(goc, rel, kq);
  }
  closedir(d);
}

// Every entry under `goc`, links not followed.
inline AnhChup chup(const std::string& goc) {
  AnhChup kq;
  chup_vao(goc, "", kq);
  return kq;
}

// Where each regular file of `truoc` whose path starts with `tien_to` is now, by inode (several places
// for a file with several names); an empty list when it is gone.
inline std::map<std::string, std::vector<std::string>> noi_o_moi(const AnhChup& truoc, const AnhChup& sau,
                                                                 const std::string& tien_to) {
  std::map<ino_t, std::vector<std::string>> theo_inode;
  for (const auto& [p, m] : sau)
    if (m.kieu == "file") theo_inode[m.ino].push_back(p);
  std::map<std::string, std::vector<std::string>> kq;
  for (const auto& [p, m] : truoc) {
    if (m.kieu != "file" || p.rfind(tien_to, 0) != 0) continue;
    kq[p] = theo_inode[m.ino];
  }
  return kq;
}

// Nothing lost: every regular file under `tien_to` before is somewhere under the root after, same size.
inline void kiem_tra_khong_mat(const AnhChup& truoc, const AnhChup& sau, const std::string& tien_to) {
  for (const auto& [p, noi] : noi_o_moi(truoc, sau, tien_to)) {
    EXPECT_FALSE(noi.empty()) << "lost: " << p;
    for (const auto& q : noi) EXPECT_EQ(sau.at(q).co, truoc.at(p).co) << p << " -> " << q;
  }
}

// Entries outside the listed top-level names are exactly as they were.
inline void kiem_tra_ngoai_khong_doi(const AnhChup& truoc, const AnhChup& sau,
                                     const std::set<std::string>& duoc_doi) {
  const auto ngoai = [&](const AnhChup& a) {
    AnhChup kq;
    for (const auto& [p, m] : a)
      if (!duoc_doi.count(p.substr(0, p.find('/')))) kq[p] = m;
    return kq;
  };
  const AnhChup t = ngoai(truoc), s = ngoai(sau);
  EXPECT_EQ(t.size(), s.size());
  for (const auto& [p, m] : t) {
    const auto it = s.find(p);
    EXPECT_TRUE(it != s.end() && it->second == m) << "changed outside the folder: " << p;
  }
  for (const auto& [p, m] : s) EXPECT_TRUE(t.count(p)) << "appeared outside the folder: " << p;
}

struct HangSanSang {
  std::string cu, moi;
};

// The ready rows of a snapshot, in order.
inline std::vector<HangSanSang> hang_san_sang(const Json& trang_thai) {
  std::vector<HangSanSang> kq;
  for (const auto& h : trang_thai.at("ket_qua")) {
    const std::string tt = h.at("trang_thai");
    if (tt == "OK" || tt == "TRÙNG") kq.push_back({h.at("cu"), h.at("moi")});
  }
  return kq;
}

// Rules that keep every cluster, so that each file's new name is its stem with the default template's
// "_QĐ_v1" added: no two rows collide, and after a pass every row is ready again. Answers the snapshot.
inline Json giu_moi_cum(PhienShell& sh) {
  const Json tl = sh.goi("cap_nhat_quy_tac",
                         Json::array({Json::array(
                             {Json{{"kieu_khop", "chinh_xac"}, {"gia_tri", "bao"}, {"hanh_dong", "giu"}}})}));
  EXPECT_EQ(tl.value("ok", false), true) << tl.dump().substr(0, 300);
  return tl.value("data", Json::object());
}

// The outcome of one pass, row by row: renamed, or the line it got.
struct KetQuaHang {
  bool da_doi = false;
  std::string dong;
};

// The answer of doi_ten against the rows and the disk: count + lines = ready rows; lines in row order,
// each naming its row; a renamed row's file is at `thu_muc_sau/moi`, another row's line is its own.
// `thu_muc_sau` is the folder's path relative to the root after the pass.
inline std::vector<KetQuaHang> kiem_tra_luot(const std::vector<HangSanSang>& hang, const Json& tra_loi,
                                             const AnhChup& truoc, const AnhChup& sau,
                                             const std::string& thu_muc_truoc,
                                             const std::string& thu_muc_sau) {
  std::vector<KetQuaHang> kq(hang.size());
  EXPECT_EQ(tra_loi.value("ok", false), true) << tra_loi.dump().substr(0, 300);
  const auto& loi = tra_loi.at("loi");
  const std::int64_t thanh_cong = tra_loi.at("thanh_cong");
  EXPECT_EQ(tra_loi.at("tong"), static_cast<std::int64_t>(hang.size()));
  EXPECT_EQ(thanh_cong + static_cast<std::int64_t>(loi.size()), static_cast<std::int64_t>(hang.size()));
  std::map<ino_t, std::set<std::string>> theo_inode;
  for (const auto& [p, m] : sau)
    if (m.kieu == "file") theo_inode[m.ino].insert(p);
  std::size_t dong = 0;
  std::int64_t da_doi = 0;
  for (std::size_t i = 0; i < hang.size(); ++i) {
    const auto it = truoc.find(thu_muc_truoc + "/" + hang[i].cu);
    if (it == truoc.end()) {
      ADD_FAILURE() << "no file before the pass: " << hang[i].cu;
      continue;
    }
    const auto& noi = theo_inode[it->second.ino];
    if (noi.count(thu_muc_sau + "/" + hang[i].moi) && !noi.count(thu_muc_sau + "/" + hang[i].cu)) {
      kq[i].da_doi = true;
      ++da_doi;
      continue;
    }
    if (dong >= loi.size()) {
      ADD_FAILURE() << "not renamed and no line: " << hang[i].cu;
      continue;
    }
    kq[i].dong = loi[dong++];
    EXPECT_EQ(kq[i].dong.rfind(hang[i].cu + ": ", 0), 0u) << kq[i].dong;
  }
  EXPECT_EQ(da_doi, thanh_cong);
  EXPECT_EQ(dong, loi.size());
  return kq;
}

// A snapshot answer: a map with the 37 keys.
inline void kiem_tra_con_tra_loi(const Json& trang_thai) {
  ASSERT_TRUE(trang_thai.is_object()) << trang_thai.dump().substr(0, 300);
  EXPECT_EQ(trang_thai.size(), 37u);
  EXPECT_TRUE(trang_thai.contains("ket_qua"));
}

}  // namespace dalvorine::test
