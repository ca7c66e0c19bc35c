// A fault-injection shim, loaded with LD_PRELOAD into the JSON-lines shell: it counts the calls that move,
// test or remove names (rename, renameat, renameat2, link, linkat, fstatat, unlinkat, and openat when it
// creates exclusively, named "openat_excl") and, at the k-th one, does what the environment asks
// (fail with an errno, put an entry at the target, take the source away, delete or swap the folder, kill
// the process) before or instead of the real call. Without DLV_LOI_LAN it only passes calls through.
//
//   DLV_LOI_HAM      which calls count, comma-separated names (default: the five that move names)
//   DLV_LOI_LAN      k, the first counted call to act on (1-based)
//   DLV_LOI_DEN      the last counted call to act on (default k; 0 = every call from k on)
//   DLV_LOI_ERRNO    fail the call with this errno instead of making it
//   DLV_LOI_BANG     "k:errno,k:errno,...": fail those counted calls with those errnos (any DLV_LOI_LAN)
//   DLV_LOI_TAO      put an entry at the call's target first: file | thu_muc | lien_ket | lien_ket_hong
//   DLV_LOI_NGUON    the source first: ra_ngoai (moved into DLV_LOI_GIU) | thu_muc (moved out, a folder
//                    left in its place)
//   DLV_LOI_THU_MUC  the folder DLV_LOI_DUONG_DAN first: xoa (its files hard-linked into DLV_LOI_GIU,
//                    then removed with the folder) | doi (moved to DLV_LOI_GIU, a link to DLV_LOI_KHAC
//                    left at its path)
//   DLV_LOI_GIET     truoc | sau: SIGKILL before or after the real call
//   DLV_LOI_NHAT_KY  a file that gets one line per counted call, "name k result errno", and one per
//                    entry put at a target, "tao 0 result errno"
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static long so_lan = 0;

// The real calls. The shim's own moves use them too, never the counted wrappers below.
typedef int (*HamRenameat2)(int, const char*, int, const char*, unsigned int);
typedef int (*HamRenameat)(int, const char*, int, const char*);
typedef int (*HamLinkat)(int, const char*, int, const char*, int);
typedef int (*HamUnlinkat)(int, const char*, int);
typedef int (*HamHaiDuongDan)(const char*, const char*);
typedef int (*HamFstatat)(int, const char*, struct stat*, int);
typedef int (*HamOpenat)(int, const char*, int, ...);
static HamFstatat that_fstatat;
static HamOpenat that_openat;
static HamRenameat2 that_renameat2;
static HamRenameat that_renameat;
static HamLinkat that_linkat;
static HamUnlinkat that_unlinkat;
static HamHaiDuongDan that_rename;
static HamHaiDuongDan that_link;

// dlsym answers an object pointer; copying its bytes is the portable way to a function pointer.
static void tim(const char* ten, void* ham, size_t co) {
  void* p = dlsym(RTLD_NEXT, ten);
  memcpy(ham, &p, co);
}

__attribute__((constructor)) static void khoi_tao(void) {
  tim("renameat2", &that_renameat2, sizeof that_renameat2);
  tim("renameat", &that_renameat, sizeof that_renameat);
  tim("linkat", &that_linkat, sizeof that_linkat);
  tim("unlinkat", &that_unlinkat, sizeof that_unlinkat);
  tim("rename", &that_rename, sizeof that_rename);
  tim("link", &that_link, sizeof that_link);
  tim("fstatat", &that_fstatat, sizeof that_fstatat);
  tim("openat", &that_openat, sizeof that_openat);
}

static const char* bien(const char* ten) {
  const char* v = getenv(ten);
  return v && *v ? v : NULL;
}

static int dem_ham(const char* ten) {
  const char* ds = bien("DLV_LOI_HAM");
  if (!ds)
    return strcmp(ten, "fstatat") != 0 && strcmp(ten, "openat_excl") != 0 && strcmp(ten, "unlinkat") != 0;
  const size_t n = strlen(ten);
  for (const char* p = ds; (p = strstr(p, ten)) != NULL; p += n) {
    const int dau = p == ds || p[-1] == ',';
    const int cuoi = p[n] == '\0' || p[n] == ',';
    if (dau && cuoi) return 1;
  }
  return 0;
}

static int lan_nay_hanh_dong(long k) {
  const char* lan = bien("DLV_LOI_LAN");
  if (!lan) return 0;
  const long tu = atol(lan);
  const char* den_v = bien("DLV_LOI_DEN");
  const long den = den_v ? atol(den_v) : tu;
  return k >= tu && (den == 0 || k <= den);
}

static void ghi_nhat_ky(const char* ham, long k, int kq, int ma) {
  const char* tep = bien("DLV_LOI_NHAT_KY");
  if (!tep) return;
  FILE* f = fopen(tep, "a");
  if (!f) return;
  fprintf(f, "%s %ld %d %d\n", ham, k, kq, kq == 0 ? 0 : ma);
  fclose(f);
}

static void noi(char* ra, const char* a, const char* b) {
  snprintf(ra, PATH_MAX, "%s/%s", a, b);
}

static void tao_o_dich(int dirfd, const char* ten) {
  const char* kieu = bien("DLV_LOI_TAO");
  if (!kieu) return;
  int kq = -1;
  if (strcmp(kieu, "file") == 0) {
    const int fd = that_openat(dirfd, ten, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      kq = write(fd, "ke-chen", 7) == 7 ? 0 : -1;
      close(fd);
    }
  } else if (strcmp(kieu, "thu_muc") == 0) {
    kq = mkdirat(dirfd, ten, 0755);
  } else if (strcmp(kieu, "lien_ket") == 0) {
    kq = symlinkat("/etc/hostname", dirfd, ten);
  } else if (strcmp(kieu, "lien_ket_hong") == 0) {
    kq = symlinkat("khong-co-dau-ca", dirfd, ten);
  }
  ghi_nhat_ky("tao", 0, kq, errno);
}

static void doi_nguon(int dirfd, const char* ten) {
  const char* kieu = bien("DLV_LOI_NGUON");
  const char* giu = bien("DLV_LOI_GIU");
  if (!kieu || !giu) return;
  char dich[PATH_MAX];
  noi(dich, giu, ten);
  if (that_renameat(dirfd, ten, AT_FDCWD, dich) == 0 && strcmp(kieu, "thu_muc") == 0)
    mkdirat(dirfd, ten, 0755);
}

// Keeps every file of the folder alive under DLV_LOI_GIU (hard links), then removes the folder.
static void xoa_thu_muc(const char* duong_dan, const char* giu) {
  DIR* d = opendir(duong_dan);
  if (!d) return;
  struct dirent* e;
  char tu[PATH_MAX], den[PATH_MAX];
  while ((e = readdir(d)) != NULL) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    noi(tu, duong_dan, e->d_name);
    noi(den, giu, e->d_name);
    struct stat st;
    if (lstat(tu, &st) == 0 && S_ISDIR(st.st_mode)) {
      that_rename(tu, den);
      continue;
    }
    that_link(tu, den);
    unlink(tu);
  }
  closedir(d);
  rmdir(duong_dan);
}

static void doi_thu_muc(void) {
  const char* kieu = bien("DLV_LOI_THU_MUC");
  const char* duong_dan = bien("DLV_LOI_DUONG_DAN");
  const char* giu = bien("DLV_LOI_GIU");
  if (!kieu || !duong_dan || !giu) return;
  if (strcmp(kieu, "xoa") == 0) {
    xoa_thu_muc(duong_dan, giu);
  } else if (strcmp(kieu, "doi") == 0) {
    const char* khac = bien("DLV_LOI_KHAC");
    char dich[PATH_MAX];
    noi(dich, giu, "thu_muc_cu");
    if (that_rename(duong_dan, dich) == 0 && khac) symlink(khac, duong_dan);
  }
}

// The errno DLV_LOI_BANG gives the k-th call, or 0.
static int ma_theo_bang(long k) {
  const char* bang = bien("DLV_LOI_BANG");
  for (const char* p = bang; p && *p;) {
    char* het;
    const long lan = strtol(p, &het, 10);
    if (*het != ':') return 0;
    const long ma = strtol(het + 1, &het, 10);
    if (lan == k) return (int)ma;
    p = *het == ',' ? het + 1 : het;
    if (*het != ',') break;
  }
  return 0;
}

// What happens before the real call; returns nonzero when the call must fail with errno set.
static int truoc_khi_goi(const char* ham, long k, int nguon_fd, const char* nguon, int dich_fd,
                         const char* dich) {
  const int ma_bang = ma_theo_bang(k);
  if (ma_bang) {
    errno = ma_bang;
    ghi_nhat_ky(ham, k, -1, errno);
    return 1;
  }
  if (!lan_nay_hanh_dong(k)) return 0;
  const char* giet = bien("DLV_LOI_GIET");
  if (giet && strcmp(giet, "truoc") == 0) raise(SIGKILL);
  doi_thu_muc();
  doi_nguon(nguon_fd, nguon);
  tao_o_dich(dich_fd, dich);
  const char* ma = bien("DLV_LOI_ERRNO");
  if (ma) {
    errno = atoi(ma);
    ghi_nhat_ky(ham, k, -1, errno);
    return 1;
  }
  return 0;
}

static int sau_khi_goi(const char* ham, long k, int kq) {
  const int ma = errno;
  ghi_nhat_ky(ham, k, kq, ma);
  const char* giet = bien("DLV_LOI_GIET");
  if (lan_nay_hanh_dong(k) && giet && strcmp(giet, "sau") == 0) raise(SIGKILL);
  errno = ma;
  return kq;
}

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags) {
  if (!dem_ham("renameat2")) return that_renameat2(olddirfd, oldpath, newdirfd, newpath, flags);
  const long k = ++so_lan;
  if (truoc_khi_goi("renameat2", k, olddirfd, oldpath, newdirfd, newpath)) return -1;
  return sau_khi_goi("renameat2", k, that_renameat2(olddirfd, oldpath, newdirfd, newpath, flags));
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  if (!dem_ham("renameat")) return that_renameat(olddirfd, oldpath, newdirfd, newpath);
  const long k = ++so_lan;
  if (truoc_khi_goi("renameat", k, olddirfd, oldpath, newdirfd, newpath)) return -1;
  return sau_khi_goi("renameat", k, that_renameat(olddirfd, oldpath, newdirfd, newpath));
}

int rename(const char* oldpath, const char* newpath) {
  if (!dem_ham("rename")) return that_rename(oldpath, newpath);
  const long k = ++so_lan;
  if (truoc_khi_goi("rename", k, AT_FDCWD, oldpath, AT_FDCWD, newpath)) return -1;
  return sau_khi_goi("rename", k, that_rename(oldpath, newpath));
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
  if (!dem_ham("linkat")) return that_linkat(olddirfd, oldpath, newdirfd, newpath, flags);
  const long k = ++so_lan;
  if (truoc_khi_goi("linkat", k, olddirfd, oldpath, newdirfd, newpath)) return -1;
  return sau_khi_goi("linkat", k, that_linkat(olddirfd, oldpath, newdirfd, newpath, flags));
}

int link(const char* oldpath, const char* newpath) {
  if (!dem_ham("link")) return that_link(oldpath, newpath);
  const long k = ++so_lan;
  if (truoc_khi_goi("link", k, AT_FDCWD, oldpath, AT_FDCWD, newpath)) return -1;
  return sau_khi_goi("link", k, that_link(oldpath, newpath));
}

// Removing a name (the link + unlink fallback removes the old name, or the new one to undo).
int unlinkat(int dirfd, const char* path, int flags) {
  if (!dem_ham("unlinkat")) return that_unlinkat(dirfd, path, flags);
  const long k = ++so_lan;
  if (truoc_khi_goi("unlinkat", k, dirfd, path, dirfd, path)) return -1;
  return sau_khi_goi("unlinkat", k, that_unlinkat(dirfd, path, flags));
}

// A test that a name exists: the source and the target are the same name.
int fstatat(int dirfd, const char* path, struct stat* st, int flags) {
  if (!dem_ham("fstatat")) return that_fstatat(dirfd, path, st, flags);
  const long k = ++so_lan;
  if (truoc_khi_goi("fstatat", k, dirfd, path, dirfd, path)) return -1;
  return sau_khi_goi("fstatat", k, that_fstatat(dirfd, path, st, flags));
}

// Only exclusive creation counts (a name being reserved); every other open passes straight through.
int openat(int dirfd, const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ds;
    va_start(ds, flags);
    mode = va_arg(ds, mode_t);
    va_end(ds);
  }
  const int tao_doc_quyen = (flags & O_CREAT) && (flags & O_EXCL);
  if (!tao_doc_quyen || !dem_ham("openat_excl")) return that_openat(dirfd, path, flags, mode);
  const long k = ++so_lan;
  if (truoc_khi_goi("openat_excl", k, dirfd, path, dirfd, path)) return -1;
  return sau_khi_goi("openat_excl", k, that_openat(dirfd, path, flags, mode));
}
