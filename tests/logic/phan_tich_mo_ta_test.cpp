// The one-line description of the rules, the name template and the extension change.
#include <gtest/gtest.h>

#include "logic/phan_tich.hpp"

namespace dalvorine {
namespace {

// A fixed date makes a {date:…} token render the same on every run, e.g. dd-mm-yyyy gives
// "05-03-2026".
constexpr NgayThang NGAY_CO_DINH{2026, 3, 5};

// Each rule is shown as "[text] action", and the rules are joined by " | " in list order.
const std::string MO_TA_VI_DU =
    R"([HD] Giữ nguyên | [.*(đơn\s*đk|đk|\bdk\b).*] Xóa bỏ | [^(signed|sign|scan|scanned|copy)$] Xóa bỏ | )"
    R"([^\d+$] Giữ nguyên | [^\d{4,}$] Xóa bỏ)";

std::vector<Rule> quy_tac_vi_du() {
  return tao_quy_tac_tu_file_mau(
             {"HD_2024_015-signed.pdf", "HD_2023_007-signed.pdf", "Đơn ĐK_12.pdf", "HD_2022_1.docx"})
      .quy_tac;
}

TEST(PhanTichMoTa, WorkedDescriptions) {
  const std::vector<Rule> vi_du = quy_tac_vi_du();
  std::vector<Rule> thay_hd = vi_du;
  // Only the first rule changes, so the expected text swaps only the first segment and keeps the
  // rest.
  thay_hd[0]["hanh_dong"] = "thay";
  thay_hd[0]["thay_bang"] = "Hợp đồng";
  const std::string thay_hd_mo_ta =
      "[HD] Thay thế → Hợp đồng" + MO_TA_VI_DU.substr(std::string("[HD] Giữ nguyên").size());

  struct Ca {
    std::string ten;
    std::vector<Rule> quy_tac;
    std::string mau;
    std::int64_t stt_bat_dau;
    std::optional<ExtensionChange> doi_duoi;
    std::string mo_ta;
  };
  // A template adds " | Ghép tên: …" with {stem} shown as "…" and {stt:N} zero-padded to N digits
  // from the first number: 1 with 4 gives "0001", 7 with 2 gives "07". The STT note appears only
  // when the template holds a number. A blank template adds nothing, and a default ExtensionChange
  // adds nothing.
  const std::vector<Ca> cac_ca{
      {"rules only", vi_du, "", 1, std::nullopt, MO_TA_VI_DU},
      {"extension change off", vi_du, "", 1, ExtensionChange{}, MO_TA_VI_DU},
      {"replacement", thay_hd, "", 1, std::nullopt, thay_hd_mo_ta},
      {"template with a number", vi_du, "{stem}_QĐ_v1_{stt:4}", 1, std::nullopt,
       MO_TA_VI_DU + " | Ghép tên: …_QĐ_v1_0001 (STT tăng theo từng file)"},
      {"template with date, first number 7, extension change", vi_du, "{stem}_{date:dd-mm-yyyy}_{stt:2}", 7,
       ExtensionChange{true, "docx", false},
       MO_TA_VI_DU + " | Ghép tên: …_05-03-2026_07 (STT tăng theo từng file) | Đuôi → .docx (chỉ đổi tên)"},
      {"template without stem or number", vi_du, "QĐ", 1, std::nullopt, MO_TA_VI_DU + " | Ghép tên: QĐ"},
      {"blank template", vi_du, "  ", 1, std::nullopt, MO_TA_VI_DU},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(mo_ta_quy_tac(ca.quy_tac, ca.mau, ca.stt_bat_dau, ca.doi_duoi, NGAY_CO_DINH), ca.mo_ta);
  }
}

// An exact rule shows its example when it is non-empty and its value otherwise. A pattern rule
// shows its pattern, and an unknown kind shows its example. "giu" or a missing action reads "Giữ
// nguyên". "thay" gets " → text" only when the replacement is non-empty, and the replacement is
// not trimmed. Any other action is printed as stored, without the normalising that maps it to
// "giu".
TEST(PhanTichMoTa, EachRuleAsStored) {
  struct Ca {
    std::string ten;
    Rule quy_tac;
    std::string mo_ta;
  };
  const std::vector<Ca> cac_ca{
      {"exact shows its example", Rule{{"gia_tri", "HD"}, {"vi_du", "HD "}, {"hanh_dong", "xoa"}},
       "[HD ] Xóa bỏ"},
      {"no example shows the value", Rule{{"gia_tri", "HD"}}, "[HD] Giữ nguyên"},
      {"empty example shows the value", Rule{{"gia_tri", "HD"}, {"vi_du", ""}}, "[HD] Giữ nguyên"},
      {"pattern shows its pattern", Rule{{"kieu_khop", "regex"}, {"gia_tri", "^a$"}, {"vi_du", "a"}},
       "[^a$] Giữ nguyên"},
      {"unknown kind shows the example", Rule{{"kieu_khop", "abc"}, {"gia_tri", "x"}, {"vi_du", "y"}},
       "[y] Giữ nguyên"},
      {"replace without text has no arrow", Rule{{"gia_tri", "A"}, {"hanh_dong", "thay"}}, "[A] Thay thế"},
      {"keep with an old text has no arrow", Rule{{"gia_tri", "A"}, {"thay_bang", "B"}}, "[A] Giữ nguyên"},
      {"unknown action shows itself", Rule{{"gia_tri", "A"}, {"hanh_dong", "mac_dinh"}}, "[A] mac_dinh"},
      {"replacement untrimmed", Rule{{"gia_tri", "A"}, {"hanh_dong", "thay"}, {"thay_bang", " B"}},
       "[A] Thay thế →  B"},
      {"not valid UTF-8", Rule{{"gia_tri", "\xFF"}}, "[\xFF] Giữ nguyên"},
  };
  for (const auto& ca : cac_ca) {
    SCOPED_TRACE(ca.ten);
    EXPECT_EQ(mo_ta_quy_tac({ca.quy_tac}, "", 1, std::nullopt, NGAY_CO_DINH), ca.mo_ta);
  }
  // Without template, first number or extension change, only the rules are described.
  EXPECT_EQ(mo_ta_quy_tac({Rule{{"gia_tri", "A"}}, Rule{{"gia_tri", "B"}, {"hanh_dong", "xoa"}}}),
            "[A] Giữ nguyên | [B] Xóa bỏ");
}

}  // namespace
}  // namespace dalvorine
