// A folder that exists but cannot be listed: the Api is still built, every snapshot can still be taken,
// each operation that lists the folder answers a failure naming it, and a rename whose rescan fails
// still reports what it did on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/ho_tro_api.hpp"
#include "tests/shell/ho_tro_tien_trinh.hpp"

namespace dalvorine::test {
namespace {

// Runs an action when the rename pass reports its last file, before the Api rescans.
class HostKhoaSauDoiTen : public HostKichBan {
 public:
  HostKhoaSauDoiTen() : HostKichBan(NGAY_CO_DINH) {}
  void bao_tien_do(const std::string& viec, std::size_t xong, std::size_t tong) override {
    HostKichBan::bao_tien_do(viec, xong, tong);
    if (xong == tong && khi_doi_ten_xong) khi_doi_ten_xong();
  }
  std::function<bool()> khi_doi_ten_xong;
};

bool liet_ke_duoc(const std::string& thu_muc) {
  std::error_code ec;
  std::filesystem::directory_iterator(duong_dan_he_thong(thu_muc), ec);
  return !ec;
}

TEST(ThuMucKhongDoc, FailuresNameTheFolderAndTheSnapshotStillBuilds) {
  DALVORINE_CHI_POSIX(KHONG_CO_QUYEN_POSIX);
  ThuMucTam tam;
  ASSERT_TRUE(dat_che_do(tam.duong_dan(), 0755));  // the unprivileged child must reach the folder
  tam.tao_thu_muc("khoa");
  tam.tao_files({"khoa/HD_001_signed.pdf", "khoa/HD_002_signed.pdf", "khoa/a.docx"});
  const std::string khoa = tam.noi("khoa");
  if (la_root()) {
    // The child runs as that user and must own the folder to change its mode.
    ASSERT_TRUE(dat_chu(khoa, NGUOI_DUNG_THUONG));
  }

  const KetQuaCon con = chay_khong_quyen_root([&] {
    Json tl = Json::array();
    // Write and search but no read: the folder exists and can be entered, but not listed.
    const auto khoa_lai = [&] { return dat_che_do(khoa, 0333); };
    const auto mo_lai = [&] { return dat_che_do(khoa, 0755); };
    if (!khoa_lai()) return std::string("SKIP cannot change the folder's mode");
    if (liet_ke_duoc(khoa)) return std::string("SKIP the folder can still be listed");
    HostKhoaSauDoiTen host;
    Api api(host, khoa);
    CauNoi cau_noi(api);
    tl.push_back(goi_cay(cau_noi, "lay_trang_thai", Json::array()));
    tl.push_back(goi_cay(cau_noi, "quet_tu_dong", Json::array()));
    tl.push_back(goi_cay(cau_noi, "dat_loai_file", Json::array({"docx"})));
    host.xep_tra_loi(khoa);
    tl.push_back(goi_cay(cau_noi, "chon_thu_muc", Json::array()));
    mo_lai();
    tl.push_back(goi_cay(cau_noi, "quet_tu_dong", Json::array()));
    host.khi_doi_ten_xong = khoa_lai;  // the folder becomes unreadable between the pass and the rescan
    tl.push_back(goi_cay(cau_noi, "doi_ten", Json::array()));
    mo_lai();
    return ghi_json(tl);
  });
  dat_che_do(khoa, 0755);
  if (!con.ly_do_bo_qua.empty()) GTEST_SKIP() << con.ly_do_bo_qua;
  ASSERT_EQ(con.ma_thoat, 0);
  const Json tl = Json::parse(con.dau_ra, nullptr, false);
  ASSERT_TRUE(tl.is_array() && tl.size() == 6) << con.dau_ra;

  const Json& dau = tl[0];
  EXPECT_EQ(dau["thu_muc"], khoa);
  EXPECT_EQ(dau["ket_qua"], Json::array());
  for (const auto& muc : dau["loai_file_options"]) EXPECT_EQ(muc["so_luong"], 0);
  EXPECT_EQ(dau["thong_ke"], "Không có file thuộc loại đã chọn — chọn loại khác");

  const Json loi = that_bai("Không đọc được nội dung thư mục:\n" + khoa);
  EXPECT_EQ(tl[1], loi);
  EXPECT_EQ(tl[2], loi);
  EXPECT_EQ(tl[3], loi);

  ASSERT_EQ(tl[4]["ok"], true) << tl[4].dump();
  EXPECT_EQ(tl[4]["data"]["loai_file"], Json::array({"pdf", "docx"}));
  EXPECT_EQ(tl[4]["data"]["doi_ten_ke_hoach"]["so_file_san_sang"], 3);

  // The renames happened; the rescan could not list the folder, and the answer says both.
  const Json& dt = tl[5];
  EXPECT_EQ(cac_khoa(dt), (std::vector<std::string>{"ok", "thanh_cong", "tong", "tong_chon", "loi", "data"}));
  EXPECT_EQ(dt["ok"], true);
  EXPECT_EQ(dt["thanh_cong"], 3);
  EXPECT_EQ(dt["tong"], 3);
  EXPECT_EQ(dt["loi"], Json::array({"Đã đổi tên nhưng không đọc lại được nội dung thư mục:\n" + khoa}));
  EXPECT_EQ(dt["data"]["ket_qua"], Json::array());
  EXPECT_EQ(dt["data"]["doi_ten_ke_hoach"]["co_the_doi_ten"], false);
  EXPECT_EQ(tam.ten_cac_muc(), std::vector<std::string>{"khoa"});
  EXPECT_TRUE(tam.co("khoa/HD_001_QĐ_v1.pdf"));
  EXPECT_TRUE(tam.co("khoa/HD_002_QĐ_v1.pdf"));
  EXPECT_TRUE(tam.co("khoa/a_QĐ_v1.docx"));
}

TEST(ThuMucKhongDoc, StartingInAFolderThatCannotBeListedOpensEmpty) {
  DALVORINE_CHI_POSIX(KHONG_CO_QUYEN_POSIX);
  ThuMucTam tam;
  ASSERT_TRUE(dat_che_do(tam.duong_dan(), 0755));
  tam.tao_thu_muc("khoa");
  tam.tao_files({"khoa/HD_001.pdf"});
  const std::string khoa = tam.noi("khoa");
  ASSERT_TRUE(dat_che_do(khoa, 0311));
  const KetQuaCon con = chay_khong_quyen_root([&] {
    if (liet_ke_duoc(khoa)) return std::string("SKIP the folder can still be listed");
    HostKichBan host(NGAY_CO_DINH);
    Api api(host, khoa);
    CauNoi cau_noi(api);
    Json tl = Json::array({goi_cay(cau_noi, "lay_trang_thai", Json::array()),
                           goi_cay(cau_noi, "quet", Json::array()),
                           goi_cay(cau_noi, "xoa_tat_ca_file_mau", Json::array())});
    return ghi_json(tl);
  });
  dat_che_do(khoa, 0755);
  if (!con.ly_do_bo_qua.empty()) GTEST_SKIP() << con.ly_do_bo_qua;
  const Json tl = Json::parse(con.dau_ra, nullptr, false);
  ASSERT_TRUE(tl.is_array() && tl.size() == 3) << con.dau_ra;
  EXPECT_EQ(tl[0]["ket_qua"], Json::array());
  EXPECT_EQ(tl[0]["co_quy_tac"], false);
  const Json loi = that_bai("Không đọc được nội dung thư mục:\n" + khoa);
  EXPECT_EQ(tl[1], loi);
  EXPECT_EQ(tl[2], loi);
}

}  // namespace
}  // namespace dalvorine::test
