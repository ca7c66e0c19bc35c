// The product's fixed settings: its web address and the About record's texts. Everything here is a
// constant compiled into the program; there is no configuration file and nothing here is secret.
#pragma once

#include <string_view>

namespace dalvorine {

inline constexpr std::string_view WEBSITE = "https://dalvorine.example.com";

inline constexpr std::string_view MA_SAN_PHAM = "DALVORINE";
inline constexpr std::string_view PHIEN_BAN = "1.0.0";
inline constexpr std::string_view KHAU_HIEU = "Đổi tên file theo quy tắc — học từ file mẫu";
inline constexpr std::string_view BAN_QUYEN = "© 2026 Dalvorine";
inline constexpr std::string_view TAC_GIA = "Nhóm phát triển Dalvorine";
inline constexpr std::string_view THONG_BAO_NGAN =
    "Dalvorine chỉ đổi tên các file trong thư mục bạn chọn; chương trình không đọc nội dung file và "
    "không gửi dữ liệu đi đâu. Nút Hoàn tác đổi các file về tên cũ, lượt đổi tên mới nhất trước, cho "
    "đến khi đóng cửa sổ; sau đó không hoàn tác được nữa: hãy kiểm tra bản xem trước trước khi đổi tên.";

}  // namespace dalvorine
