// The program's fixed tables and defaults, in one place: actions, match kinds, date keys, the file-type
// catalogue with its groups, and the extension-change defaults. Order matters in every table: it is the
// order in which the page offers the choices.
#pragma once

#include <array>
#include <string_view>

namespace dalvorine {

inline constexpr std::string_view TEN_PHAN_MEM = "Dalvorine";

// A value with its display label.
struct MucNhan {
  std::string_view value;
  std::string_view label;
};

// Actions of a rule.
inline constexpr std::array<MucNhan, 3> HANH_DONG{{
    {"giu", "Giữ nguyên"},
    {"thay", "Thay thế"},
    {"xoa", "Xóa bỏ"},
}};

// Match kinds of a rule.
inline constexpr std::array<MucNhan, 2> KIEU_KHOP{{
    {"chinh_xac", "Chính xác"},
    {"regex", "Biểu thức (regex)"},
}};

// Date keys of the name template; day and month always take two digits.
inline constexpr std::array<std::string_view, 8> DINH_DANG_NGAY{
    "dd-mm-yyyy", "dd/mm/yyyy", "ddmmyyyy", "yyyymmdd", "yyyy-mm-dd", "dd-mm-yy", "yyyy", "mmyyyy",
};

// Groups of the file-type catalogue.
inline constexpr std::array<MucNhan, 6> NHOM_LOAI_FILE{{
    {"tai_lieu", "Tài liệu & văn bản"},
    {"hinh_anh", "Hình ảnh"},
    {"am_thanh_video", "Âm thanh & video"},
    {"nen", "Nén & lưu trữ"},
    {"cai_dat", "Cài đặt & thực thi"},
    {"lap_trinh", "Lập trình & web"},
}};

// One entry of the file-type catalogue; `icon` is a Bootstrap Icons class name.
struct FileTypeEntry {
  std::string_view value;
  std::string_view label;
  std::string_view icon;
  std::string_view nhom;
};

inline constexpr std::array<FileTypeEntry, 39> LOAI_FILE_PHO_BIEN{{
    {"pdf", "PDF", "bi-file-earmark-pdf", "tai_lieu"},
    {"docx", "DOCX", "bi-file-earmark-word", "tai_lieu"},
    {"doc", "DOC", "bi-file-earmark-word", "tai_lieu"},
    {"xlsx", "XLSX", "bi-file-earmark-excel", "tai_lieu"},
    {"xls", "XLS", "bi-file-earmark-excel", "tai_lieu"},
    {"pptx", "PPTX", "bi-file-earmark-ppt", "tai_lieu"},
    {"ppt", "PPT", "bi-file-earmark-ppt", "tai_lieu"},
    {"txt", "TXT", "bi-file-earmark-text", "tai_lieu"},
    {"csv", "CSV", "bi-filetype-csv", "tai_lieu"},
    {"jpg", "JPG", "bi-file-earmark-image", "hinh_anh"},
    {"jpeg", "JPEG", "bi-file-earmark-image", "hinh_anh"},
    {"png", "PNG", "bi-file-earmark-image", "hinh_anh"},
    {"gif", "GIF", "bi-file-earmark-image", "hinh_anh"},
    {"svg", "SVG", "bi-filetype-svg", "hinh_anh"},
    {"webp", "WEBP", "bi-file-earmark-image", "hinh_anh"},
    {"bmp", "BMP", "bi-file-earmark-image", "hinh_anh"},
    {"psd", "PSD", "bi-file-earmark-image", "hinh_anh"},
    {"ai", "AI", "bi-file-earmark-image", "hinh_anh"},
    {"mp3", "MP3", "bi-file-earmark-music", "am_thanh_video"},
    {"wav", "WAV", "bi-file-earmark-music", "am_thanh_video"},
    {"mp4", "MP4", "bi-file-earmark-play", "am_thanh_video"},
    {"mkv", "MKV", "bi-file-earmark-play", "am_thanh_video"},
    {"mov", "MOV", "bi-file-earmark-play", "am_thanh_video"},
    {"avi", "AVI", "bi-file-earmark-play", "am_thanh_video"},
    {"zip", "ZIP", "bi-file-earmark-zip", "nen"},
    {"rar", "RAR", "bi-file-earmark-zip", "nen"},
    {"7z", "7Z", "bi-file-earmark-zip", "nen"},
    {"iso", "ISO", "bi-disc", "nen"},
    {"exe", "EXE", "bi-file-earmark-binary", "cai_dat"},
    {"msi", "MSI", "bi-file-earmark-binary", "cai_dat"},
    {"dmg", "DMG", "bi-file-earmark-binary", "cai_dat"},
    {"apk", "APK", "bi-phone", "cai_dat"},
    {"bat", "BAT", "bi-terminal", "cai_dat"},
    {"html", "HTML", "bi-filetype-html", "lap_trinh"},
    {"htm", "HTM", "bi-filetype-html", "lap_trinh"},
    {"css", "CSS", "bi-filetype-css", "lap_trinh"},
    {"js", "JS", "bi-filetype-js", "lap_trinh"},
    {"py", "PY", "bi-filetype-py", "lap_trinh"},
    {"json", "JSON", "bi-filetype-json", "lap_trinh"},
}};

// The type selection the application starts with, and the suggestion's last resort.
inline constexpr std::string_view LOAI_FILE_MAC_DINH = "pdf";

// The extension change's default: off, target "docx", suggested mode. Callers build copies from it.
struct DoiDuoiMacDinh {
  bool bat;
  std::string_view sang;
  bool tuy_chinh;
};
inline constexpr DoiDuoiMacDinh DOI_DUOI_MAC_DINH{false, "docx", false};

// Suggested targets of the extension change.
inline constexpr std::array<std::string_view, 12> DOI_DUOI_GOI_Y{
    "docx", "doc", "pdf", "xlsx", "xls", "pptx", "ppt", "txt", "jpg", "png", "zip", "rar",
};

// Row statuses.
inline constexpr std::string_view TT_OK = "OK";
inline constexpr std::string_view TT_TRUNG = "TRÙNG";
inline constexpr std::string_view TT_CHO = "CHỜ";
inline constexpr std::string_view TT_BO_QUA = "BỎ QUA";

}  // namespace dalvorine
