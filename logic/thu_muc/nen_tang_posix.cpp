// The file-system seam on POSIX systems. Paths and names go to the kernel as the exact bytes they were read
// as, and the rename pass works relative to one folder descriptor, so a folder moved or replaced mid-pass
// can never redirect a rename elsewhere. No rename here ever replaces an existing entry.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "logic/thu_muc/cu_phap_duong_dan.hpp"
#include "logic/thu_muc/nen_tang.hpp"

namespace dalvorine::nen_tang {

namespace {

LoiHeThong loi_tu_errno(int ma) {
  return {ma, std::system_category().message(ma), {}};
}

// A NUL would silently cut the path short at the kernel boundary and name another entry.
bool co_nul(const std::string& s) {
  return s.find('\0') != std::string::npos;
}

// A link whose target is gone, loops or passes through a non-folder is a broken link, not a failure.
bool la_lien_ket_hong(int ma) {
  return ma == ENOENT || ma == ENOTDIR || ma == ELOOP;
}

// Errors by which a file system says it cannot do hard links at all (as opposed to this one failing).
bool khong_ho_tro_lien_ket(int ma) {
  return ma == EPERM || ma == ENOTSUP || ma == EOPNOTSUPP || ma == EMLINK || ma == ENOSYS || ma == EXDEV;
}

// statfs's f_type of every FUSE file system.
constexpr unsigned long LOAI_FUSE = 0x65735546;

// Whether the file system holding the open folder is one made for Windows (FAT, exFAT, NTFS, an SMB
// share): it refuses what Windows refuses and ignores letter case, whichever system mounts it. The kernel's
// own drivers are known by statfs's type; a FUSE driver by the type the mount table gives its mount.
bool la_o_windows(int fd) {
  struct statfs he;
  if (::fstatfs(fd, &he) != 0) return false;
  switch (static_cast<unsigned long>(he.f_type)) {
    case 0x4d44:      // vfat, msdos
    case 0x2011BAB0:  // exfat
    case 0x5346544e:  // ntfs, ntfs3
    case 0xFF534D42:  // cifs
    case 0xFE534D42:  // smb2
    case 0x517B:      // smb
      return true;
    case LOAI_FUSE:
      break;
    default:
      return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  const std::string so = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
  // /proc/self/mountinfo: "id parent MAJ:MIN root point options [tags] - TYPE source options".
  std::ifstream bang("/proc/self/mountinfo");
  for (std::string dong; std::getline(bang, dong);) {
    std::istringstream o(dong);
    std::string id, cha, maj_min, tu;
    if (!(o >> id >> cha >> maj_min) || maj_min != so) continue;
    while (o >> tu && tu != "-") {
    }
    std::string loai;
    o >> loai;
    // exfat-fuse and ntfs-3g mount block devices as "fuseblk"; the others name their driver.
    return loai == "fuseblk" || loai.rfind("fuseblk.", 0) == 0 || loai == "fuse.exfat" ||
           loai.rfind("fuse.ntfs", 0) == 0 || loai == "fuse.smbnetfs";
  }
  return false;
}

// `thu_muc` + "/" + `ten`, without doubling a final "/".
std::string noi(std::string_view thu_muc, std::string_view ten) {
  std::string kq(thu_muc);
  if (!kq.empty() && kq.back() != '/') kq += '/';
  return kq.append(ten);
}

// The folder above a canonical path ("/" stays "/").
std::string thu_muc_cha(const std::string& p) {
  const auto vi_tri = p.rfind('/');
  return vi_tri == 0 || vi_tri == std::string::npos ? "/" : p.substr(0, vi_tri);
}

// The one enumeration of a folder: every entry of `d` but "." and "..", in the order the file system
// gives, to `moi_muc`, which answers false to stop after it has put its error in `loi`. Closes `d` on
// every way out, an exception from `moi_muc` included.
bool doc_thu_muc(DIR* d, LoiHeThong& loi, const std::function<bool(const dirent&)>& moi_muc) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dong(d, ::closedir);
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) break;
    const std::string_view ten = e->d_name;
    if (ten == "." || ten == "..") continue;
    if (!moi_muc(*e)) return false;
  }
  if (errno != 0) {
    loi = loi_tu_errno(errno);
    return false;
  }
  return true;
}

// Errors by which renameat2 says the file system (or kernel) has no no-replace rename.
bool khong_ho_tro_noreplace(int ma) {
  return ma == EINVAL || ma == ENOSYS || ma == ENOTSUP || ma == EOPNOTSUPP;
}

class ThuMucMoPosix final : public ThuMucDoiTen {
 public:
  ThuMucMoPosix(int fd, CachDoiTen cach) : fd_(fd), cach_(cach), o_windows_(la_o_windows(fd)) {}
  ~ThuMucMoPosix() override { ::close(fd_); }
  ThuMucMoPosix(const ThuMucMoPosix&) = delete;
  ThuMucMoPosix& operator=(const ThuMucMoPosix&) = delete;

  CoMuc co_muc(const std::string& ten, LoiHeThong& loi) override {
    if (co_nul(ten)) {
      loi = loi_tu_errno(EINVAL);
      return CoMuc::loi;
    }
    // Asked here rather than left to the file system, which may let a FUSE driver answer otherwise: the
    // rename plan meets the same limit at the same step.
    if (auto qua_dai = loi_ten_qua_dai(ten)) {
      loi = std::move(*qua_dai);
      return CoMuc::loi;
    }
    struct stat st;
    if (::fstatat(fd_, ten.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return CoMuc::co;
    if (errno == ENOENT) return CoMuc::khong;
    loi = loi_tu_errno(errno);
    return CoMuc::loi;
  }

  bool doi_ten(const std::string& cu, const std::string& moi, LoiHeThong& loi) override {
    if (co_nul(cu) || co_nul(moi)) {
      loi = loi_tu_errno(EINVAL);
      return false;
    }
    // Only files are renamed: a folder that has taken a listed file's name since the scan stays put.
    struct stat st;
    if (::fstatat(fd_, cu.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      loi = loi_tu_errno(errno);
      return false;
    }
    if (S_ISDIR(st.st_mode)) {
      loi = loi_tu_errno(EISDIR);
      return false;
    }
    if (cach_ == CachDoiTen::tu_dong) {
      if (::renameat2(fd_, cu.c_str(), fd_, moi.c_str(), RENAME_NOREPLACE) == 0) return true;
      if (!khong_ho_tro_noreplace(errno)) {
        loi = loi_tu_errno(errno);
        return false;
      }
      cach_ = CachDoiTen::lien_ket_cung;  // this file system will not do it for the rest of the pass either
    }
    if (cach_ == CachDoiTen::lien_ket_cung) return doi_bang_lien_ket(cu, moi, loi);
    return kiem_roi_doi(cu, moi, loi);
  }

  bool la_chinh_no(const std::string& cu, const std::string& moi) override {
    struct stat a, b;
    if (co_nul(cu) || co_nul(moi) || ::fstatat(fd_, cu.c_str(), &a, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(fd_, moi.c_str(), &b, AT_SYMLINK_NOFOLLOW) != 0 || a.st_dev != b.st_dev)
      return false;
    if (a.st_ino == b.st_ino) return true;
    // A FUSE file system may number an entry afresh for every spelling looked up (exfat-fuse does), so
    // there the same kind, size and times stand in for the number; doi_ten_chinh_no stays safe if they
    // mislead.
    struct statfs he;
    if (::fstatfs(fd_, &he) != 0 || static_cast<unsigned long>(he.f_type) != LOAI_FUSE) return false;
    return a.st_mode == b.st_mode && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
  }

  std::optional<DinhDanhFile> dinh_danh(const std::string& ten) override {
    struct statx st;
    if (co_nul(ten) || ::statx(fd_, ten.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0)
      return std::nullopt;
    DinhDanhFile kq{(static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, 0};
    if (st.stx_mask & STATX_BTIME)
      kq.sinh = static_cast<std::uint64_t>(st.stx_btime.tv_sec) * 1000000000u + st.stx_btime.tv_nsec;
    return kq;
  }

  // The kernel refuses a name longer than the file system's own limit (statfs's f_namelen) with
  // ENAMETOOLONG at the first look-up; the limit is asked once per folder.
  std::optional<LoiHeThong> loi_ten_qua_dai(const std::string& ten) override {
    if (dai_toi_da_ == 0) {
      const long n = ::fpathconf(fd_, _PC_NAME_MAX);
      dai_toi_da_ = n > 0 ? static_cast<std::size_t>(n) : static_cast<std::size_t>(-1);
    }
    if (ten.size() <= dai_toi_da_) return std::nullopt;
    return loi_tu_errno(ENAMETOOLONG);
  }

  std::span<const KiemTraTen> kiem_tra_ten_cua_o() override {
    return o_windows_ ? KIEM_TRA_TEN_WINDOWS : KIEM_TRA_TEN_POSIX;
  }

  bool bo_qua_hoa_thuong() override { return o_windows_; }

  // From the folder already open, so the listing is of the very folder the pass renames in. The entry
  // number comes with each entry; the kind too, except where the file system leaves it out.
  bool liet_ke(LoiHeThong& loi, const std::function<void(const MucThuMuc&)>& moi_muc) override {
    struct stat thu_muc;
    const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &thu_muc) != 0) {
      loi = loi_tu_errno(errno);
      if (fd >= 0) ::close(fd);
      return false;
    }
    DIR* d = ::fdopendir(fd);
    if (!d) {
      loi = loi_tu_errno(errno);
      ::close(fd);
      return false;
    }
    const std::uint64_t thiet_bi =
        (static_cast<std::uint64_t>(major(thu_muc.st_dev)) << 32) | minor(thu_muc.st_dev);
    return doc_thu_muc(d, loi, [&](const dirent& e) {
      bool la_thu_muc = e.d_type == DT_DIR;
      if (e.d_type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(fd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
          la_thu_muc = S_ISDIR(st.st_mode);
        } else if (errno != ENOENT) {
          loi = loi_tu_errno(errno);
          return false;
        }
      }
      moi_muc({e.d_name, la_thu_muc, DinhDanhFile{thiet_bi, e.d_ino, 0}});
      return true;
    });
  }

  // The kernel takes a rename between two spellings of one entry for done without doing anything, so the
  // file first moves to a temporary name, then to its new one; every step refuses to replace.
  KetQuaDoiChinhNo doi_ten_chinh_no(const std::string& cu, const std::string& moi, LoiHeThong& loi) override {
    std::string tam;
    for (int lan = 0;; ++lan) {
      tam = ".dalvorine-" + std::to_string(::getpid()) + "-" + std::to_string(so_tam_++);
      if (doi_ten(cu, tam, loi)) break;
      if (loi.ma != EEXIST || lan == 99) return KetQuaDoiChinhNo::loi;
    }
    if (doi_ten(tam, moi, loi)) return KetQuaDoiChinhNo::xong;
    LoiHeThong loi_tra_lai;
    if (doi_ten(tam, cu, loi_tra_lai))
      return loi.ma == EEXIST ? KetQuaDoiChinhNo::da_ton_tai : KetQuaDoiChinhNo::loi;
    loi.ten_con_lai = tam;
    return KetQuaDoiChinhNo::loi;
  }

 private:
  // link + unlink: link() itself refuses an existing name, atomically.
  bool doi_bang_lien_ket(const std::string& cu, const std::string& moi, LoiHeThong& loi) {
    struct stat st;
    if (::fstatat(fd_, cu.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      loi = loi_tu_errno(errno);
      return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return kiem_roi_doi(cu, moi, loi);
    if (::linkat(fd_, cu.c_str(), fd_, moi.c_str(), 0) != 0) {
      if (khong_ho_tro_lien_ket(errno)) return kiem_roi_doi(cu, moi, loi);
      loi = loi_tu_errno(errno);
      return false;
    }
    if (::unlinkat(fd_, cu.c_str(), 0) != 0) {
      // The file must not stay under two names: take the new one away again and report the failure, and
      // say so when even that fails.
      loi = loi_tu_errno(errno);
      if (::unlinkat(fd_, moi.c_str(), 0) != 0) {
        const LoiHeThong go = loi_tu_errno(errno);
        loi.ma_hai_ten = go.ma;
        loi.mo_ta_hai_ten = go.mo_ta;
      }
      return false;
    }
    return true;
  }

  // The last resort where neither the no-replace rename nor hard links exist: the new name is reserved by
  // creating it exclusively, which refuses an existing entry atomically, and the file is renamed over its
  // own reservation. Only a program that deletes the reservation and puts its own entry there in the
  // instant before the rename could still lose that entry; a pass killed in between leaves an empty file.
  bool kiem_roi_doi(const std::string& cu, const std::string& moi, LoiHeThong& loi) {
    const int giu_cho =
        ::openat(fd_, moi.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (giu_cho < 0) {
      loi = loi_tu_errno(errno);
      return false;
    }
    struct stat cua_minh;
    const bool biet_cho = ::fstat(giu_cho, &cua_minh) == 0;
    ::close(giu_cho);
    if (::renameat(fd_, cu.c_str(), fd_, moi.c_str()) == 0) return true;
    loi = loi_tu_errno(errno);
    // Take the reservation away again, but only while it is still the empty file made above.
    struct stat bay_gio;
    if (biet_cho && ::fstatat(fd_, moi.c_str(), &bay_gio, AT_SYMLINK_NOFOLLOW) == 0 &&
        bay_gio.st_dev == cua_minh.st_dev && bay_gio.st_ino == cua_minh.st_ino && bay_gio.st_size == 0) {
      ::unlinkat(fd_, moi.c_str(), 0);
    }
    return false;
  }

  int fd_;
  CachDoiTen cach_;
  unsigned so_tam_ = 0;
  std::size_t dai_toi_da_ = 0;  // the longest name the file system takes, in bytes; 0 until asked
  bool o_windows_;
};

}  // namespace

const std::string_view TEN_MA_LOI = "Errno";
const bool BO_QUA_HOA_THUONG_MAC_DINH = false;

LoiHeThong loi_khong_co_muc() {
  return loi_tu_errno(ENOENT);
}

LoiHeThong loi_la_thu_muc() {
  return loi_tu_errno(EISDIR);
}

LoiHeThong loi_da_ton_tai() {
  return loi_tu_errno(EEXIST);
}

bool la_phan_cach(char c) {
  return c == '/';
}

std::string duong_dan_hien_thi(std::string_view thu_muc, std::string_view ten) {
  return ten.empty() ? std::string(thu_muc) : noi(thu_muc, ten);
}

std::span<const KiemTraTen> kiem_tra_ten() {
  return KIEM_TRA_TEN_POSIX;
}

std::optional<std::string> thu_muc_lam_viec() {
  std::string bo_dem(256, '\0');
  for (;;) {
    if (::getcwd(bo_dem.data(), bo_dem.size())) return std::string(bo_dem.c_str());
    if (errno != ERANGE) return std::nullopt;
    bo_dem.resize(bo_dem.size() * 2);
  }
}

std::optional<std::string> duong_dan_chinh_tac(const std::string& duong_dan) {
  if (co_nul(duong_dan)) return std::nullopt;
  std::string tuyet_doi = duong_dan;
  if (tuyet_doi.empty() || tuyet_doi[0] != '/') {
    const auto cwd = thu_muc_lam_viec();
    if (!cwd) return std::nullopt;
    tuyet_doi = noi(*cwd, tuyet_doi);
  }
  // Walked one component at a time: `da_co` is canonical and exists, `thieu` what follows that does not.
  std::string da_co = "/";
  std::vector<std::string_view> thieu;
  const std::string_view p = tuyet_doi;
  for (std::size_t dau = 0; dau <= p.size();) {
    std::size_t cuoi = p.find('/', dau);
    if (cuoi == std::string_view::npos) cuoi = p.size();
    const std::string_view c = p.substr(dau, cuoi - dau);
    dau = cuoi + 1;
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (!thieu.empty()) {
        thieu.pop_back();
      } else {
        da_co = thu_muc_cha(da_co);  // `da_co` has no link left in it: its ".." is its parent
      }
      continue;
    }
    if (!thieu.empty()) {
      thieu.push_back(c);
      continue;
    }
    std::string thu = noi(da_co, c);
    struct stat st;
    bool co = ::lstat(thu.c_str(), &st) == 0;
    if (co && S_ISLNK(st.st_mode)) {
      // A link: where it leads, itself canonical.
      char* that = ::realpath(thu.c_str(), nullptr);
      co = that != nullptr;
      if (that) {
        thu = that;
        std::free(that);
      }
    }
    if (co) {
      da_co = std::move(thu);
    } else if (errno == ENOENT || errno == ENOTDIR) {
      thieu.push_back(c);  // missing, or a link that leads nowhere
    } else {
      return std::nullopt;  // a loop of links, a folder that may not be looked into...
    }
  }
  for (const auto c : thieu) da_co = noi(da_co, c);
  return da_co;
}

std::string duong_dan_tu_vung(std::string_view duong_dan) {
  return tu_vung_posix(duong_dan);
}

std::optional<std::string> thu_muc_nha(std::string_view ten_nguoi_dung) {
  if (ten_nguoi_dung.empty()) {
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home);
  }
  long kich_thuoc = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string bo_dem(kich_thuoc > 0 ? static_cast<std::size_t>(kich_thuoc) : 16384, '\0');
  struct passwd pw;
  struct passwd* kq = nullptr;
  const std::string ten(ten_nguoi_dung);
  const int ma = ten.empty() ? ::getpwuid_r(::getuid(), &pw, bo_dem.data(), bo_dem.size(), &kq)
                             : ::getpwnam_r(ten.c_str(), &pw, bo_dem.data(), bo_dem.size(), &kq);
  if (ma != 0 || kq == nullptr || kq->pw_dir == nullptr || *kq->pw_dir == '\0') return std::nullopt;
  return std::string(kq->pw_dir);
}

bool la_thu_muc(const std::string& duong_dan) {
  struct stat st;
  return !co_nul(duong_dan) && ::stat(duong_dan.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool la_file_trong(const std::string& thu_muc, const std::string& ten) {
  struct stat st;
  return !co_nul(thu_muc) && !co_nul(ten) && ::stat(noi(thu_muc, ten).c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

std::optional<ThoiDiemSua> thoi_diem_sua(const std::string& thu_muc, const std::string& ten) {
  struct stat st;
  if (co_nul(thu_muc) || co_nul(ten) || ::stat(noi(thu_muc, ten).c_str(), &st) != 0) return std::nullopt;
  struct tm dia_phuong;
  const time_t giay = st.st_mtim.tv_sec;
  if (!::localtime_r(&giay, &dia_phuong)) return std::nullopt;
  return ThoiDiemSua{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     dia_phuong.tm_year + 1900, dia_phuong.tm_mon + 1, dia_phuong.tm_mday};
}

bool duyet(const std::string& thu_muc, LoiHeThong& loi,
           const std::function<void(std::string_view ten, bool la_file)>& moi_muc) {
  DIR* d = co_nul(thu_muc) ? nullptr : ::opendir(thu_muc.c_str());
  if (!d) {
    loi = loi_tu_errno(co_nul(thu_muc) ? EINVAL : errno);
    return false;
  }
  return doc_thu_muc(d, loi, [&](const dirent& e) {
    bool la_file = e.d_type == DT_REG;
    if (e.d_type == DT_LNK || e.d_type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(::dirfd(d), e.d_name, &st, 0) == 0) {
        la_file = S_ISREG(st.st_mode);
      } else if (!la_lien_ket_hong(errno)) {
        loi = loi_tu_errno(errno);
        return false;
      }
    }
    moi_muc(e.d_name, la_file);
    return true;
  });
}

std::unique_ptr<ThuMucDoiTen> mo_thu_muc_doi_ten(const std::string& thu_muc, LoiHeThong& loi,
                                                 CachDoiTen cach) {
  const int fd = co_nul(thu_muc) ? -1 : ::open(thu_muc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    loi = loi_tu_errno(co_nul(thu_muc) ? EINVAL : errno);
    return nullptr;
  }
  return std::make_unique<ThuMucMoPosix>(fd, cach);
}

namespace {

// The folder part of a path and the bare name; "." for a bare name.
std::pair<std::string, std::string> tach_thu_muc_ten(const std::string& duong_dan) {
  const auto vi_tri = duong_dan.rfind('/');
  if (vi_tri == std::string::npos) return {".", duong_dan};
  return {vi_tri == 0 ? "/" : duong_dan.substr(0, vi_tri), duong_dan.substr(vi_tri + 1)};
}

bool ghi_het(int fd, std::string_view noi_dung) {
  while (!noi_dung.empty()) {
    const ssize_t n = ::write(fd, noi_dung.data(), noi_dung.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    noi_dung.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool doc_tai_lieu(const std::string& duong_dan, std::size_t toi_da, std::string& noi_dung, LoiHeThong& loi) {
  if (co_nul(duong_dan)) {
    loi = loi_tu_errno(EINVAL);
    return false;
  }
  const int fd = ::open(duong_dan.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    loi = loi_tu_errno(errno);
    return false;
  }
  struct stat st;
  int ma = 0;
  if (::fstat(fd, &st) != 0) {
    ma = errno;
  } else if (!S_ISREG(st.st_mode)) {
    ma = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  noi_dung.clear();
  char bo_dem[65536];
  while (ma == 0) {
    const ssize_t n = ::read(fd, bo_dem, sizeof bo_dem);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ma = errno;
    if (n <= 0) break;
    if (noi_dung.size() + static_cast<std::size_t>(n) > toi_da)
      ma = EFBIG;
    else
      noi_dung.append(bo_dem, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (ma != 0) {
    loi = loi_tu_errno(ma);
    return false;
  }
  return true;
}

namespace {

// The temporary name of a document written by process `pid`, attempt `lan`: hidden, beside the target.
std::string ten_tam_tai_lieu(const std::string& ten, long pid, int lan) {
  return "." + ten.substr(0, 200) + ".tmp" + std::to_string(pid) + "-" + std::to_string(lan);
}

// The process id in a temporary name of this document's, -1 when `ten_muc` is not one.
long pid_cua_ten_tam(std::string_view ten_muc, const std::string& ten) {
  const std::string dau = "." + ten.substr(0, 200) + ".tmp";
  if (ten_muc.substr(0, dau.size()) != dau) return -1;
  ten_muc.remove_prefix(dau.size());
  const auto gach = ten_muc.find('-');
  const auto la_so = [](std::string_view s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (gach == std::string_view::npos || !la_so(ten_muc.substr(0, gach)) || !la_so(ten_muc.substr(gach + 1)))
    return -1;
  return std::stol(std::string(ten_muc.substr(0, gach)));
}

// Removes what a save killed between the write and the move left beside the document: temporary files of
// ours whose process no longer runs. A save still under way in another process is left alone.
void don_tam_con_sot(int fd_thu_muc, const std::string& ten) {
  const int fd = ::dup(fd_thu_muc);
  if (fd < 0) return;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return;
  }
  ::rewinddir(d);
  std::vector<std::string> bo;
  LoiHeThong loi;
  doc_thu_muc(d, loi, [&](const dirent& e) {
    const long pid = pid_cua_ten_tam(e.d_name, ten);
    if (pid <= 0 || pid == ::getpid()) return true;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return true;
    struct stat st;
    if (::fstatat(fd_thu_muc, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      bo.emplace_back(e.d_name);
    return true;
  });
  for (const auto& ten_tam : bo) ::unlinkat(fd_thu_muc, ten_tam.c_str(), 0);
}

}  // namespace

bool ghi_tai_lieu(const std::string& duong_dan, std::string_view noi_dung, LoiHeThong& loi) {
  if (co_nul(duong_dan) || duong_dan.empty() || duong_dan.back() == '/') {
    loi = loi_tu_errno(duong_dan.empty() ? ENOENT : EINVAL);
    return false;
  }
  const auto [thu_muc, ten] = tach_thu_muc_ten(duong_dan);
  const int fd_thu_muc = ::open(thu_muc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_thu_muc < 0) {
    loi = loi_tu_errno(errno);
    return false;
  }
  // A name of our own beside the target, never an existing entry (created exclusively), hidden.
  std::string tam;
  int fd = -1;
  for (int lan = 0; fd < 0 && lan < 100; ++lan) {
    tam = ten_tam_tai_lieu(ten, ::getpid(), lan);
    fd = ::openat(fd_thu_muc, tam.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    loi = loi_tu_errno(errno);
    ::close(fd_thu_muc);
    return false;
  }
  int ma = 0;
  if (!ghi_het(fd, noi_dung) || ::fsync(fd) != 0) ma = errno;
  if (::close(fd) != 0 && ma == 0 && errno != EINTR) ma = errno;
  if (ma == 0 && ::renameat(fd_thu_muc, tam.c_str(), fd_thu_muc, ten.c_str()) != 0) ma = errno;
  if (ma != 0) {
    ::unlinkat(fd_thu_muc, tam.c_str(), 0);
    ::close(fd_thu_muc);
    loi = loi_tu_errno(ma);
    return false;
  }
  // The move itself reaches the disk with the folder; a folder that cannot be synced has still got it.
  ::fsync(fd_thu_muc);
  don_tam_con_sot(fd_thu_muc, ten);
  ::close(fd_thu_muc);
  return true;
}

}  // namespace dalvorine::nen_tang

#endif  // _WIN32
