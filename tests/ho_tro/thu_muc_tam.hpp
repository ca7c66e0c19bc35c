// A temporary folder for tests that read or rename on disk: created fresh, removed with everything in it
// when the object goes out of scope. Names are raw bytes, so tests can make names that are not UTF-8.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dalvorine::test {

class ThuMucTam {
 public:
  ThuMucTam() {
    std::string mau = (std::filesystem::temp_directory_path() / "dalvorine-test-XXXXXX").string();
    if (!mkdtemp(mau.data())) throw std::runtime_error("mkdtemp failed");
    duong_dan_ = mau;
  }
  ~ThuMucTam() {
    std::error_code ec;
    // Restore write permission on anything a test locked, so that removal succeeds.
    std::filesystem::permissions(duong_dan_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(duong_dan_, ec);
  }
  ThuMucTam(const ThuMucTam&) = delete;
  ThuMucTam& operator=(const ThuMucTam&) = delete;

  const std::string& duong_dan() const { return duong_dan_; }
  std::string noi(const std::string& ten) const { return duong_dan_ + "/" + ten; }

  // Creates an empty file (or one with the given content).
  void tao_file(const std::string& ten, const std::string& noi_dung = "") const {
    std::ofstream f(noi(ten), std::ios::binary);
    if (!f) throw std::runtime_error("cannot create " + ten);
    f << noi_dung;
  }
  void tao_files(const std::vector<std::string>& ten) const {
    for (const auto& t : ten) tao_file(t);
  }
  void tao_thu_muc(const std::string& ten) const { std::filesystem::create_directories(noi(ten)); }
  void tao_lien_ket(const std::string& dich, const std::string& ten) const {
    if (symlink(dich.c_str(), noi(ten).c_str()) != 0) throw std::runtime_error("symlink failed");
  }
  bool co(const std::string& ten) const {
    struct stat st;
    return lstat(noi(ten).c_str(), &st) == 0;
  }
  std::string doc(const std::string& ten) const {
    std::ifstream f(noi(ten), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Every entry name of the folder, sorted bytewise.
  std::vector<std::string> ten_cac_muc() const {
    std::vector<std::string> kq;
    if (DIR* d = opendir(duong_dan_.c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string ten = e->d_name;
        if (ten != "." && ten != "..") kq.push_back(ten);
      }
      closedir(d);
    }
    std::sort(kq.begin(), kq.end());
    return kq;
  }

 private:
  std::string duong_dan_;
};

}  // namespace dalvorine::test
