// The floor, in the plainest code that does the work: no state, no records, no JSON. Names are sorted by
// index over their lower-cased keys, as a program that keeps the original names must.
#include "bench/nen.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "logic/van_ban.hpp"

namespace dalvorine::bench {

namespace {

// Calls `lam` once for each entry except "." and "..", in the order readdir gives them. The
// string_view points into the dirent, and the next readdir may overwrite it, so a callback that
// keeps a name must copy it. If the folder cannot be opened, it throws.
template <typename F>
void moi_ten(const std::string& thu_muc, F&& lam) {
  DIR* d = ::opendir(thu_muc.c_str());
  if (!d) throw std::runtime_error("opendir " + thu_muc);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view t = e->d_name;
    if (t != "." && t != "..") lam(t);
  }
  ::closedir(d);
}

}  // namespace

std::size_t liet_ke_sap_xep(const std::string& thu_muc) {
  std::vector<std::string> ten;
  std::vector<std::string> khoa;
  // Builds two parallel vectors: the names as read, and their keys from chu_thuong. Index i in one
  // vector matches index i in the other.
  moi_ten(thu_muc, [&](std::string_view t) {
    ten.emplace_back(t);
    khoa.push_back(chu_thuong(t));
  });
  std::vector<std::size_t> thu_tu(ten.size());
  std::iota(thu_tu.begin(), thu_tu.end(), std::size_t{0});
  // Sorts indices rather than strings, so no name or key is moved. The original names stay where
  // they were read.
  std::sort(thu_tu.begin(), thu_tu.end(), [&](std::size_t a, std::size_t b) { return khoa[a] < khoa[b]; });
  // The result exists only to depend on the work. For "b.pdf" and "A.txt" the keys are "b.pdf" and
  // "a.txt", so index 1 sorts first. The result is 5 + 2 = 7. An empty folder gives 0.
  return thu_tu.empty() ? 0 : ten[thu_tu.front()].size() + thu_tu.size();
}

std::size_t liet_ke_sap_xep_dem(const std::string& thu_muc) {
  std::size_t kq = liet_ke_sap_xep(thu_muc);
  std::unordered_map<std::string, std::size_t> dem;
  moi_ten(thu_muc, [&](std::string_view t) {
    const auto cham = t.rfind('.');
    // Only names with a dot that is neither first nor last are counted. "Báo.PDF" counts under
    // "pdf"; ".hidden" and "file." are skipped.
    if (cham == std::string_view::npos || cham == 0 || cham + 1 == t.size()) return;
    ++dem[chu_thuong(t.substr(cham + 1))];
  });
  // Adds the number of distinct lower-cased extensions to (a)'s result.
  return kq + dem.size();
}

std::size_t kiem_tra_va_doi_ten(const std::string& thu_muc,
                                const std::vector<std::pair<std::string, std::string>>& cap_ten) {
  const int fd = ::open(thu_muc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("open " + thu_muc);
  std::size_t da_doi = 0;
  for (const auto& [cu, moi] : cap_ten) {
    struct stat st;
    // Skips the pair when the new name already exists. It also skips when the test fails for any
    // reason other than ENOENT. When fstatat returns 0, errno is not read.
    if (::fstatat(fd, moi.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) continue;
    // RENAME_NOREPLACE still refuses to overwrite a name created between the test and the rename.
    // Only successful renames are counted.
    if (::renameat2(fd, cu.c_str(), fd, moi.c_str(), RENAME_NOREPLACE) == 0) ++da_doi;
  }
  ::close(fd);
  return da_doi;
}

std::size_t kiem_tra_nguon_va_doi_ten(const std::string& thu_muc,
                                      const std::vector<std::pair<std::string, std::string>>& cap_ten) {
  const int fd = ::open(thu_muc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("open " + thu_muc);
  std::size_t da_doi = 0;
  for (const auto& [cu, moi] : cap_ten) {
    struct stat st;
    if (::fstatat(fd, moi.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) continue;
    // The second test skips a pair whose old name is missing or is a folder.
    if (::fstatat(fd, cu.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::renameat2(fd, cu.c_str(), fd, moi.c_str(), RENAME_NOREPLACE) == 0) ++da_doi;
  }
  ::close(fd);
  return da_doi;
}

}  // namespace dalvorine::bench
