// The bridge: only the twenty-two page operations are reachable, input that cannot be read is refused
// before the state is touched, nothing escapes, and answers are valid UTF-8 while names keep their bytes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/shell/ho_tro_api.hpp"

namespace dalvorine::test {
namespace {

// The rule-set operations are checked along with the rest, so a name added to, removed from or
// moved in the bridge's list fails here until this list is changed to match, since the comparison
// is in order.
TEST(CauNoi, ReachesThePageOperationsAndNothingElse) {
  EXPECT_EQ(CauNoi::ten_thao_tac(), (std::vector<std::string>{"lay_trang_thai",
                                                              "lay_gioi_thieu",
                                                              "chon_thu_muc",
                                                              "mo_thu_muc",
                                                              "dat_loai_file",
                                                              "quet_tu_dong",
                                                              "chon_file_mau",
                                                              "them_file_mau",
                                                              "xoa_file_mau",
                                                              "xoa_tat_ca_file_mau",
                                                              "cap_nhat_quy_tac",
                                                              "cap_nhat_doi_duoi",
                                                              "lay_tuy_chon_ten",
                                                              "cap_nhat_tuy_chon_ten",
                                                              "quet",
                                                              "doi_ten",
                                                              "kiem_tra_doi_ten",
                                                              "hoan_tac",
                                                              "lay_nhat_ky_doi_ten",
                                                              "lay_ky_tu_cam",
                                                              "mo_website",
                                                              "thong_ke_quy_tac",
                                                              "dem_loai_trong_thu_muc",
                                                              "dem_quy_tac_da_sua",
                                                              "xem_thu_tuy_chon_ten",
                                                              "thu_quy_tac",
                                                              "cum_cua_ten",
                                                              "lay_dang_unicode",

                                                              "luu_bo_quy_tac",
                                                              "mo_bo_quy_tac",
                                                              "thong_ke_cau_truc",
                                                              "hang_theo_cau_truc"}));
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  // Each probe is a real operation name given a leading underscore, a different case, or no name
  // at all; each must be refused with the name echoed back, which shows that lookup needs the
  // exact name.
  for (const std::string ten : {"khong_co", "_quet", "_tu_dong_quet", "_trang_thai", "_ok", "", "Quet"}) {
    SCOPED_TRACE(ten);
    EXPECT_EQ(p.goi(ten), that_bai("Không có thao tác: " + ten));
  }
  // A single snapshot comparison after all the probes shows that a refused name leaves the state
  // unchanged.
  EXPECT_EQ(p.trang_thai(), truoc);
}

TEST(CauNoi, UnreadableInputIsRefusedAndLeavesTheStateIntact) {
  const std::string loai = "Dữ liệu không hợp lệ: loại file phải là một chuỗi.";
  const std::string ds_file = "Dữ liệu không hợp lệ: danh sách file mẫu phải là một danh sách chuỗi.";
  const std::string ten_file = "Dữ liệu không hợp lệ: tên file mẫu phải là một chuỗi.";
  const std::string thu_muc = "Dữ liệu không hợp lệ: đường dẫn thư mục phải là một chuỗi.";
  const std::string ds_quy_tac = "Dữ liệu không hợp lệ: danh sách quy tắc phải là một danh sách.";
  const std::string quy_tac = "Dữ liệu không hợp lệ: mỗi quy tắc phải là một bản ghi.";
  const std::string cau_hinh = "Dữ liệu không hợp lệ: cấu hình ghép tên phải là một bản ghi hoặc null.";
  const std::string doi_duoi = "Dữ liệu không hợp lệ: cấu hình đổi đuôi phải là một bản ghi hoặc null.";
  const std::string doi_so = "Dữ liệu không hợp lệ: các đối số phải nằm trong một danh sách.";
  // One well-formed rule, so the cases that pass it first get past the rule-list check and reach
  // the later checks on the second and third arguments, in that order.
  const Json mot_quy_tac =
      Json::array({{{"kieu_khop", "chinh_xac"}, {"gia_tri", "HD"}, {"hanh_dong", "xoa"}}});
  struct Ca {
    std::string thao_tac;
    Json doi_so;
    std::string loi;
  };
  // Each case trips exactly one check. An empty array stands for a missing first argument and gets
  // the same message as null or a wrong type. For example, "HD_001.pdf" given bare to
  // them_file_mau is refused, because its first argument must itself be a list of strings. The
  // last two cases send arguments that are not an array at all.
  const std::vector<Ca> cac_ca{
      {"mo_thu_muc", Json::array(), thu_muc},
      {"mo_thu_muc", Json::array({nullptr}), thu_muc},
      {"mo_thu_muc", Json::array({Json::array({"/tmp"})}), thu_muc},
      {"dat_loai_file", Json::array({{{"a", 1}}}), loai},
      {"dat_loai_file", Json::array({Json::array({"pdf"})}), loai},
      {"them_file_mau", Json::array(), ds_file},
      {"them_file_mau", Json::array({nullptr}), ds_file},
      {"them_file_mau", Json::array({5}), ds_file},
      {"them_file_mau", Json::array({"HD_001.pdf"}), ds_file},
      {"them_file_mau", Json::array({Json::array({"HD_001.pdf", 1})}), ds_file},
      {"them_file_mau", Json::array({{{"a", "HD_001.pdf"}}}), ds_file},
      {"xoa_file_mau", Json::array({nullptr}), ten_file},
      {"xoa_file_mau", Json::array({5}), ten_file},
      {"xoa_file_mau", Json::array({Json::array({"HD_001.pdf"})}), ten_file},
      {"cap_nhat_quy_tac", Json::array({{{"a", 1}}}), ds_quy_tac},
      {"cap_nhat_quy_tac", Json::array({5}), ds_quy_tac},
      {"cap_nhat_quy_tac", Json::array({"HD"}), ds_quy_tac},
      {"cap_nhat_quy_tac", Json::array({Json::array({5})}), quy_tac},
      {"cap_nhat_quy_tac", Json::array({Json::array({mot_quy_tac[0], nullptr})}), quy_tac},
      {"cap_nhat_quy_tac", Json::array({mot_quy_tac, 5}), cau_hinh},
      {"cap_nhat_quy_tac", Json::array({mot_quy_tac, Json::array()}), cau_hinh},
      {"cap_nhat_quy_tac", Json::array({mot_quy_tac, nullptr, "docx"}), doi_duoi},
      {"cap_nhat_doi_duoi", Json::array({5}), doi_duoi},
      {"cap_nhat_doi_duoi", Json::array({"docx"}), doi_duoi},
      {"cap_nhat_doi_duoi", Json::array({Json::array({true})}), doi_duoi},
      {"quet", Json{{"a", 1}}, doi_so},
      {"lay_trang_thai", 5, doi_so},
  };
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "HD_002_signed.pdf"});
  PhienApi p(tam.duong_dan());
  const Json truoc = p.trang_thai();
  // The state is compared after every case, not once at the end, so any change is tied to the
  // trace of the case that made it.
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.thao_tac + " " + ca.doi_so.dump());
    EXPECT_EQ(p.goi(ca.thao_tac, ca.doi_so), that_bai(ca.loi));
    EXPECT_EQ(p.trang_thai(), truoc);
  }
  // The folder listing is checked too, so no refused call renamed or created a file.
  EXPECT_EQ(tam.ten_cac_muc(), (std::vector<std::string>{"HD_001.pdf", "HD_002_signed.pdf"}));
}

TEST(CauNoi, LooseValuesAreReadAndExtraArgumentsIgnored) {
  ThuMucTam tam;
  tam.tao_files({"HD_001.pdf", "x_1.7"});
  PhienApi p(tam.duong_dan());
  // A number given as a file type is read as the text "7" and listed after "pdf".
  EXPECT_EQ(p.goi("dat_loai_file", Json::array({7}))["data"]["loai_file"], Json::array({"pdf", "7"}));
  // Arguments beyond those an operation reads are ignored, not refused.
  EXPECT_EQ(p.goi("quet", Json::array({1, 2, 3}))["ok"], true);
  // Null arguments are read as an empty list.
  EXPECT_EQ(p.goi("lay_trang_thai", nullptr), p.trang_thai());
  // Loose fields inside the records are the normalisers' business.
  const Json tl = p.goi("cap_nhat_doi_duoi", Json::array({{{"bat", "false"}, {"sang", " .TXT "}}}));
  // The record's fields are normalised, not refused. The text "false" comes out as true, " .TXT "
  // is trimmed, loses its dot and is lowercased to "txt", and the absent tuy_chinh comes out as
  // false.
  EXPECT_EQ(tl["data"]["doi_duoi"], (Json{{"bat", true}, {"sang", "txt"}, {"tuy_chinh", false}}));
}

// Only the folder dialog is overridden, so that its throw can be seen going through the bridge.
class HostHong : public HostKichBan {
 public:
  HostHong() : HostKichBan(NGAY_CO_DINH) {}
  std::optional<std::vector<std::string>> chon_thu_muc(const std::string&) override {
    throw std::runtime_error("hộp thoại hỏng");
  }
};

TEST(CauNoi, AnUnexpectedExceptionIsAnsweredAndTheApiKeepsServing) {
  ThuMucTam tam;
  HostHong host;
  Api api(host, tam.duong_dan());
  CauNoi cau_noi(api);
  // The exception's message is wrapped after "Lỗi không mong đợi: " and answered as an ordinary
  // failure record.
  EXPECT_EQ(goi_cay(cau_noi, "chon_thu_muc", Json::array()), that_bai("Lỗi không mong đợi: hộp thoại hỏng"));
  // The same bridge then answers normally with the folder it was built on, so one throw does not
  // leave it unusable.
  EXPECT_EQ(goi_cay(cau_noi, "lay_trang_thai", Json::array())["thu_muc"], tam.duong_dan());
}

TEST(CauNoi, AnswersAreValidUtf8WhileNamesKeepTheirBytes) {
  DALVORINE_CAN_TEN_LA();
  ThuMucTam tam;
  // On disk the file name carries the KY_TU_LA bytes.
  const std::string ten_xau = "HD" + KY_TU_LA + "_001.pdf";
  tam.tao_file(ten_xau);
  PhienApi p(tam.duong_dan());

  // The raw text entry point; an empty argument text is accepted here as no arguments.
  const std::string van_ban = p.cau_noi.goi_van_ban("lay_trang_thai", "");
  ASSERT_TRUE(utf8_hop_le(van_ban));
  const Json s = Json::parse(van_ban);
  // In the answer the name shows KY_TU_LA_HIEN in place of those bytes, and the whole answer is
  // still valid UTF-8.
  EXPECT_EQ(s["ket_qua"][0]["cu"], "HD" + KY_TU_LA_HIEN + "_001.pdf");

  const Json dt = Json::parse(p.cau_noi.goi_van_ban("doi_ten", "[]"));
  EXPECT_EQ(dt["thanh_cong"], 1) << dt.dump();
  // The renamed file keeps the original KY_TU_LA bytes plus "_QĐ_v1", so the display form is never
  // written back to disk.
  EXPECT_EQ(tam.ten_cac_muc(), std::vector<std::string>{"HD" + KY_TU_LA + "_001_QĐ_v1.pdf"});

  // The exact answer text is compared, so its key order (ok, then error) and its compact form are
  // fixed here.
  EXPECT_EQ(p.cau_noi.goi_van_ban("quet", "[1,"),
            R"({"ok":false,"error":"Dữ liệu không hợp lệ: các đối số không phải JSON."})");
}

}  // namespace
}  // namespace dalvorine::test
