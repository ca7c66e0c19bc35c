// A temporary folder for tests that read or rename on disk: created fresh, removed with everything in it
// when the object goes out of scope. Names are the program's own (exact bytes on POSIX, so tests can make
// names that are not UTF-8; WTF-8 on Windows, so they can make names with lone surrogates).
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ho_tro/nen_tang_test.hpp"

namespace dalvorine::test {

class ThuMucTam {
 public:
  ThuMucTam() {
    namespace fs = std::filesystem;
    const fs::path goc = fs::temp_directory_path();
    std::random_device ngau_nhien;
    for (int lan = 0; lan < 100; ++lan) {
      const fs::path p = goc / ("dalvorine-test-" + std::to_string(ngau_nhien()));
      if (fs::create_directory(p)) {
        duong_dan_ = ten_tu_he_thong(fs::canonical(p));
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~ThuMucTam() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Restore write permission on anything a test locked, so that removal succeeds.
    fs::permissions(he_thong(""), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(he_thong(""), ec);
  }
  ThuMucTam(const ThuMucTam&) = delete;
  ThuMucTam& operator=(const ThuMucTam&) = delete;

  const std::string& duong_dan() const { return duong_dan_; }
  // `ten` may hold "/" between its parts on every platform; the path uses the platform's separator.
  std::string noi(const std::string& ten) const {
    std::string kq = noi_duong_dan(duong_dan_, ten);
    std::replace(kq.begin() + static_cast<std::ptrdiff_t>(duong_dan_.size()), kq.end(), '/', PHAN_CACH);
    return kq;
  }

  // Creates an empty file (or one with the given content).
  void tao_file(const std::string& ten, const std::string& noi_dung = "") const {
    if (!thu_tao_file(ten, noi_dung)) throw std::runtime_error("cannot create " + ten);
  }
  bool thu_tao_file(const std::string& ten, const std::string& noi_dung = "") const {
    std::ofstream f(he_thong(ten), std::ios::binary);
    return f && (f << noi_dung);
  }
  void tao_files(const std::vector<std::string>& ten) const {
    for (const auto& t : ten) tao_file(t);
  }
  // Sets the file's last-modified time (UTC).
  void dat_ngay_sua(const std::string& ten, std::chrono::sys_seconds luc) const {
    std::filesystem::last_write_time(he_thong(ten), std::filesystem::file_time_type::clock::from_sys(luc));
  }
  void tao_thu_muc(const std::string& ten) const { std::filesystem::create_directories(he_thong(ten)); }
  // A symbolic link (tests that make one skip on Windows first: see KHONG_CO_LIEN_KET).
  void tao_lien_ket(const std::string& dich, const std::string& ten) const {
    std::filesystem::create_symlink(duong_dan_he_thong(dich), he_thong(ten));
  }
  // Whether any entry has the name, a dangling link included.
  bool co(const std::string& ten) const {
    std::error_code ec;
    return std::filesystem::symlink_status(he_thong(ten), ec).type() != std::filesystem::file_type::not_found;
  }
  bool la_file(const std::string& ten) const {
    std::error_code ec;
    return std::filesystem::symlink_status(he_thong(ten), ec).type() == std::filesystem::file_type::regular;
  }
  std::string doc(const std::string& ten) const {
    std::ifstream f(he_thong(ten), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Every entry name of the folder (or of a folder inside it), sorted bytewise.
  std::vector<std::string> ten_cac_muc(const std::string& thu_muc = "") const {
    std::vector<std::string> kq;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(he_thong(thu_muc), ec), het; !ec && it != het;
         it.increment(ec))
      kq.push_back(ten_tu_he_thong(it->path().filename()));
    std::sort(kq.begin(), kq.end());
    return kq;
  }

 private:
  std::filesystem::path he_thong(const std::string& ten) const {
    return duong_dan_he_thong(ten.empty() ? duong_dan_ : noi(ten));
  }

  std::string duong_dan_;
};

}  // namespace dalvorine::test

// Skips the test where the system cannot store a name holding KY_TU_LA (Wine); fails elsewhere.
#define DALVORINE_CAN_TEN_LA()                                                                      \
  do {                                                                                              \
    if (!::dalvorine::test::ThuMucTam().thu_tao_file("b" + ::dalvorine::test::KY_TU_LA + ".pdf")) { \
      ASSERT_TRUE(::dalvorine::test::LA_WINDOWS) << "cannot create a name that is not UTF-8";       \
      GTEST_SKIP() << ::dalvorine::test::KHONG_LUU_DUOC_TEN_LA;                                     \
    }                                                                                               \
  } while (false)
