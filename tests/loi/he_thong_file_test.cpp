// The rename pass on folders and file systems that do not let it do everything: a folder the user may
// not write (another user, a read-only bind mount), a FUSE file system without the no-replace rename
// (bindfs: hard links + unlink) and one without hard links either (exFAT: the name is reserved, then
// the file renamed over the reservation). Where the machine cannot mount, the test is skipped and says why.
#include <sys/mount.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/loi/ho_tro_loi.hpp"

namespace dalvorine::test {
namespace {

bool co_lenh(const std::string& lenh) {
  return std::system(("command -v " + lenh + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's output, or none when it fails.
std::optional<std::string> chay(const std::string& lenh) {
  FILE* p = popen((lenh + " 2>/dev/null").c_str(), "r");
  if (!p) return std::nullopt;
  std::string ra;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) ra += buf;
  if (pclose(p) != 0) return std::nullopt;
  while (!ra.empty() && ra.back() == '\n') ra.pop_back();
  return ra;
}

// A root with "tm" (the folder the shell works in) and "khac"; `so_file` files bao_cao_N.pdf in `noi_tao`.
void tao_file(const ThuMucTam& tam, const std::string& noi_tao, int so_file) {
  for (int i = 1; i <= so_file; ++i)
    tam.tao_file(noi_tao + "/bao_cao_" + std::to_string(i) + ".pdf", std::to_string(i));
}

AnhChup bo_muc(AnhChup a, const std::string& ten) {
  for (auto it = a.begin(); it != a.end();) {
    it = (it->first == ten || it->first.rfind(ten + "/", 0) == 0) ? a.erase(it) : std::next(it);
  }
  return a;
}

// Every ready row fails with a line holding `trong_dong`; nothing on disk changes; the next call answers.
void kiem_tra_khong_doi_duoc(PhienShell& sh, const ThuMucTam& tam, const std::string& bo,
                             const std::string& trong_dong) {
  const auto hang = hang_san_sang(giu_moi_cum(sh));
  ASSERT_EQ(hang.size(), 4u);
  const AnhChup truoc = bo_muc(chup(tam.duong_dan()), bo);
  const Json tl = sh.goi("doi_ten");
  const AnhChup sau = bo_muc(chup(tam.duong_dan()), bo);
  const auto kq = kiem_tra_luot(hang, tl, truoc, sau, "tm", "tm");
  for (const auto& h : kq) EXPECT_NE(h.dong.find(trong_dong), std::string::npos) << h.dong;
  EXPECT_EQ(truoc, sau);
  kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
}

TEST(HeThongFile, AFolderTheUserMayNotWriteGivesOneLinePerRow) {
  if (geteuid() != 0) GTEST_SKIP() << "setpriv needs root to run the shell as nobody";
  if (!co_lenh("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  ThuMucTam tam;
  chmod(tam.duong_dan().c_str(), 0755);
  tam.tao_thu_muc("tm");
  tao_file(tam, "tm", 4);
  PhienShell sh(tam.noi("tm"), {{"LANG", "C.UTF-8"}},
                {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  if (!sh.gui("lay_trang_thai")) GTEST_SKIP() << "the shell cannot be run as nobody from " << API_EXE;
  kiem_tra_khong_doi_duoc(sh, tam, "", "[Errno 13] Permission denied");
}

TEST(HeThongFile, AReadOnlyBindMountGivesOneLinePerRow) {
  ThuMucTam tam;
  tam.tao_thu_muc("that");
  tam.tao_thu_muc("tm");
  tao_file(tam, "that", 4);
  if (mount(tam.noi("that").c_str(), tam.noi("tm").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
  }
  struct Go {
    std::string noi;
    ~Go() { umount2(noi.c_str(), MNT_DETACH); }
  } go{tam.noi("tm")};
  if (mount(nullptr, tam.noi("tm").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    GTEST_SKIP() << "cannot make the bind mount read-only: " << std::strerror(errno);
  }
  PhienShell sh(tam.noi("tm"), {{"LANG", "C.UTF-8"}});
  kiem_tra_khong_doi_duoc(sh, tam, "that", "[Errno 30] Read-only file system");
}

// A FUSE mount of the folder "tm", taken down at the end.
class GanFuse {
 public:
  ~GanFuse() {
    if (da_gan_) std::system(("umount -l '" + noi_ + "' >/dev/null 2>&1").c_str());
    if (!loop_.empty()) std::system(("losetup -d " + loop_ + " >/dev/null 2>&1").c_str());
  }
  // bindfs of `nguon` at `noi`; the reason when it cannot be done here.
  std::string gan_bindfs(const std::string& nguon, const std::string& noi) {
    if (const std::string ly_do = fuse_co_khong(); !ly_do.empty()) return ly_do;
    if (!co_lenh("bindfs")) return "bindfs is not installed";
    if (std::system(("bindfs '" + nguon + "' '" + noi + "' >/dev/null 2>&1").c_str()) != 0)
      return "bindfs could not mount";
    noi_ = noi;
    da_gan_ = true;
    return "";
  }
  // A fresh exFAT image `anh` on a loop device, mounted at `noi` by exfat-fuse.
  std::string gan_exfat(const std::string& anh, const std::string& noi) {
    if (const std::string ly_do = fuse_co_khong(); !ly_do.empty()) return ly_do;
    if (geteuid() != 0) return "a loop device needs root";
    for (const char* lenh : {"mkfs.exfat", "mount.exfat-fuse", "losetup"})
      if (!co_lenh(lenh)) return std::string(lenh) + " is not installed";
    if (std::system(("truncate -s 16M '" + anh + "' && mkfs.exfat '" + anh + "' >/dev/null 2>&1").c_str()) !=
        0)
      return "mkfs.exfat failed";
    const auto loop = chay("losetup -f --show '" + anh + "'");
    if (!loop || loop->empty()) return "no loop device could be attached";
    loop_ = *loop;
    if (std::system(("mount.exfat-fuse " + loop_ + " '" + noi + "' >/dev/null 2>&1").c_str()) != 0)
      return "exfat-fuse could not mount " + loop_;
    noi_ = noi;
    da_gan_ = true;
    return "";
  }

 private:
  static std::string fuse_co_khong() {
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse is missing";
    return "";
  }
  std::string noi_, loop_;
  bool da_gan_ = false;
};

std::vector<std::string> doc_dong(const std::string& tep) {
  std::ifstream f(tep);
  std::vector<std::string> kq;
  for (std::string d; std::getline(f, d);) kq.push_back(d);
  return kq;
}

// One pass on the mount with the given faults; `nhin` is the folder whose inodes tell the truth (the
// mount itself for exFAT, the folder under the bind for bindfs).
struct LuotFuse {
  std::vector<HangSanSang> hang;
  AnhChup truoc, sau;
  Json tra_loi;
  std::vector<KetQuaHang> ket_qua;
  std::vector<std::string> nhat_ky;
  bool da_tao_o_dich = false;  // the shim did put an entry at a target
};

LuotFuse chay_tren_fuse(const ThuMucTam& tam, const std::string& nhin,
                        std::map<std::string, std::string> bien) {
  LuotFuse l;
  const std::string nhat_ky = tam.noi("nhat_ky.txt");
  std::remove(nhat_ky.c_str());
  bien["DLV_LOI_NHAT_KY"] = nhat_ky;
  PhienShell sh(tam.noi("tm"), voi_chen_loi(bien));
  l.hang = hang_san_sang(giu_moi_cum(sh));
  const auto anh = [&] {
    AnhChup a;
    for (auto& [p, m] : chup(tam.noi(nhin))) a["tm/" + p] = m;
    return a;
  };
  l.truoc = anh();
  l.tra_loi = sh.goi("doi_ten");
  l.sau = anh();
  l.ket_qua = kiem_tra_luot(l.hang, l.tra_loi, l.truoc, l.sau, "tm", "tm");
  kiem_tra_khong_mat(l.truoc, l.sau, "tm/");
  kiem_tra_con_tra_loi(sh.goi("lay_trang_thai"));
  l.nhat_ky = doc_dong(nhat_ky);
  for (const auto& d : l.nhat_ky) l.da_tao_o_dich |= d == "tao 0 0 0";
  return l;
}

// What a pass does where the no-replace rename is missing: each case is one pass over 4 files.
struct CaFuse {
  std::string ten;
  std::map<std::string, std::string> bien;
  std::set<std::size_t> hang_loi;
  std::string trong_dong;
};

void chay_cac_ca(const std::string& he, const std::vector<CaFuse>& cac_ca,
                 const std::function<std::string(const ThuMucTam&, GanFuse&)>& gan, const std::string& nhin) {
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(he + ": " + ca.ten);
    ThuMucTam tam;
    tam.tao_thu_muc("tm");
    tam.tao_thu_muc("that");
    GanFuse fuse;
    if (const std::string ly_do = gan(tam, fuse); !ly_do.empty()) GTEST_SKIP() << he << ": " << ly_do;
    tao_file(tam, "tm", 4);
    const LuotFuse l = chay_tren_fuse(tam, nhin, ca.bien);
    for (std::size_t i = 1; i <= l.ket_qua.size(); ++i) {
      EXPECT_EQ(l.ket_qua[i - 1].da_doi, !ca.hang_loi.count(i)) << "row " << i;
      if (ca.hang_loi.count(i)) {
        EXPECT_NE(l.ket_qua[i - 1].dong.find(ca.trong_dong), std::string::npos) << l.ket_qua[i - 1].dong;
      }
    }
    // An entry the shim put at a target is never replaced.
    if (l.da_tao_o_dich) {
      EXPECT_EQ(tam.doc("tm/" + l.hang[1].moi), "ke-chen");
    }
  }
}

TEST(HeThongFile, WithoutNoReplaceRenameTheFolderIsRenamedByHardLinks) {
  // bindfs answers the no-replace rename with EINVAL: the pass links the new name (which refuses an
  // existing one) and unlinks the old.
  chay_cac_ca(
      "bindfs",
      {{"a plain pass", {}, {}, ""},
       {"an entry appears at the target before the link",
        {{"DLV_LOI_HAM", "linkat"}, {"DLV_LOI_LAN", "2"}, {"DLV_LOI_TAO", "file"}},
        {2},
        "[Errno 17] File exists"},
       {"the link fails", {{"DLV_LOI_HAM", "linkat"}, {"DLV_LOI_BANG", "3:5"}}, {3}, "[Errno 5]"}},
      [](const ThuMucTam& tam, GanFuse& fuse) { return fuse.gan_bindfs(tam.noi("that"), tam.noi("tm")); },
      "that");
}

TEST(HeThongFile, WithoutHardLinksEitherTheNewNameIsReservedFirst) {
  // exFAT through exfat-fuse has neither the no-replace rename (EINVAL) nor hard links (EPERM): the pass
  // reserves the new name by creating it exclusively, then renames the file over its own reservation.
  chay_cac_ca(
      "exfat",
      {{"a plain pass", {}, {}, ""},
       {"an entry appears at the target before the reservation",
        {{"DLV_LOI_HAM", "openat_excl"}, {"DLV_LOI_LAN", "2"}, {"DLV_LOI_TAO", "file"}},
        {2},
        "[Errno 17] File exists"},
       {"an entry appears at the target before the rename",
        {{"DLV_LOI_HAM", "renameat"}, {"DLV_LOI_LAN", "2"}, {"DLV_LOI_TAO", "file"}},
        {},
        ""},
       {"the rename fails", {{"DLV_LOI_HAM", "renameat"}, {"DLV_LOI_BANG", "3:5"}}, {3}, "[Errno 5]"}},
      [](const ThuMucTam& tam, GanFuse& fuse) { return fuse.gan_exfat(tam.noi("anh.img"), tam.noi("tm")); },
      "tm");
}

// exFAT ignores letter case: the new name a.pdf finds A.PDF itself, and a change of case is a rename
// there. A new name held by another file in another case, or equal to the old one, still gets its line;
// the check before the rename foretells the same.
TEST(HeThongFile, OnExfatALetterCaseChangeIsARename) {
  ThuMucTam tam;
  tam.tao_thu_muc("tm");
  GanFuse fuse;
  if (const std::string ly_do = fuse.gan_exfat(tam.noi("anh.img"), tam.noi("tm")); !ly_do.empty())
    GTEST_SKIP() << "exfat: " << ly_do;
  for (const std::string ten : {"A.PDF", "b.pdf", "C.pdf", "d.pdf"}) tam.tao_file("tm/" + ten, ten);
  Json hang = Json::array();
  for (const auto& [cu, moi] : std::vector<std::pair<std::string, std::string>>{
           {"A.PDF", "a.pdf"}, {"b.pdf", "B.PDF"}, {"C.pdf", "C.pdf"}, {"d.pdf", "B.pdf"}})
    hang.push_back({{"cu", cu}, {"moi", moi}, {"trang_thai", "OK"}});
  PhienShell sh(tam.noi("tm"), {{"LANG", "C.UTF-8"}});
  // The check before the rename compares names as exFAT does and foretells exactly what the pass does.
  const Json du_doan = sh.goi("fn:du_doan_doi_ten", Json::array({tam.noi("tm"), hang}));
  const Json kq = sh.goi("fn:thuc_hien_doi_ten", Json::array({tam.noi("tm"), hang}));
  EXPECT_EQ(du_doan, kq);
  EXPECT_EQ(kq, Json::array({2, Json::array({"C.pdf: tên mới đã tồn tại (C.pdf)",
                                             "d.pdf: tên mới đã tồn tại (B.pdf)"})}));
  // The names as the file system now spells them, and nothing left under a temporary name.
  std::set<std::string> ten;
  for (const auto& [p, m] : chup(tam.noi("tm"))) ten.insert(p);
  EXPECT_EQ(ten, (std::set<std::string>{"B.PDF", "C.pdf", "a.pdf", "d.pdf"}));
  EXPECT_EQ(tam.doc("tm/a.pdf"), "A.PDF");
  EXPECT_EQ(tam.doc("tm/B.PDF"), "b.pdf");
  EXPECT_EQ(tam.doc("tm/d.pdf"), "d.pdf");
}

// A USB stick mounted on Linux refuses what Windows refuses: the names are checked by the volume's list
// before any disk call, with the reason in Vietnamese, and the check before the rename says the same; a
// name too long for the volume is refused alike by both.
TEST(HeThongFile, OnExfatTheNameChecksAreWindowsOnes) {
  ThuMucTam tam;
  tam.tao_thu_muc("tm");
  GanFuse fuse;
  if (const std::string ly_do = fuse.gan_exfat(tam.noi("anh.img"), tam.noi("tm")); !ly_do.empty())
    GTEST_SKIP() << "exfat: " << ly_do;
  const std::vector<std::pair<std::string, std::string>> doi{
      {"a.pdf", "a:b.pdf"},   {"b.pdf", "b?.pdf"},
      {"c.pdf", "\"c\".pdf"}, {"d.pdf", "d\\e.pdf"},
      {"e.pdf", "CON.pdf"},   {"f.pdf", "f.pdf."},
      {"g.pdf", "COM0.pdf"},  {"h.pdf", std::string(300, 'h') + ".pdf"},
      {"i.pdf", "Đơn_i.pdf"}};
  Json hang = Json::array();
  for (const auto& [cu, moi] : doi) {
    tam.tao_file("tm/" + cu, cu);
    hang.push_back({{"cu", cu}, {"moi", moi}, {"trang_thai", "OK"}});
  }
  PhienShell sh(tam.noi("tm"), {{"LANG", "C.UTF-8"}});
  const Json du_doan = sh.goi("fn:du_doan_doi_ten", Json::array({tam.noi("tm"), hang}));
  const Json kq = sh.goi("fn:thuc_hien_doi_ten", Json::array({tam.noi("tm"), hang}));
  EXPECT_EQ(du_doan, kq);
  ASSERT_EQ(kq.size(), 2u);
  EXPECT_EQ(kq[0], 1);
  const std::string cam = " (chứa ký tự Windows không cho phép: < > : \" | ? *) (";
  const std::vector<std::string> dau{
      "a.pdf: tên mới không hợp lệ" + cam + "a:b.pdf)",
      "b.pdf: tên mới không hợp lệ" + cam + "b?.pdf)",
      "c.pdf: tên mới không hợp lệ" + cam + "\"c\".pdf)",
      "d.pdf: tên mới không hợp lệ (chứa dấu phân cách thư mục) (d\\e.pdf)",
      "e.pdf: tên mới không hợp lệ (trùng tên thiết bị dành riêng của Windows) (CON.pdf)",
      "f.pdf: tên mới không hợp lệ (kết thúc bằng dấu chấm hoặc dấu cách) (f.pdf.)",
      "g.pdf: tên mới không hợp lệ (trùng tên thiết bị dành riêng của Windows) (COM0.pdf)",
      "h.pdf: [Errno 36] File name too long"};
  ASSERT_EQ(kq[1].size(), dau.size()) << kq.dump();
  for (std::size_t i = 0; i < dau.size(); ++i)
    EXPECT_EQ(kq[1][i].get<std::string>().substr(0, dau[i].size()), dau[i]);
  std::set<std::string> ten;
  for (const auto& [p, m] : chup(tam.noi("tm"))) ten.insert(p);
  EXPECT_EQ(ten, (std::set<std::string>{"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "f.pdf", "g.pdf",
                                        "h.pdf", "Đơn_i.pdf"}));
}

}  // namespace
}  // namespace dalvorine::test
