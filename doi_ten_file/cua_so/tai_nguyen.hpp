// Where the program finds its own files: beside the executable (the build folder, a copy carried as one
// folder) or else in the installed layout (<prefix>/bin/dalvorine with <prefix>/share/dalvorine), whatever
// folder it was started from, so a user who starts it inside a folder of documents still gets the page.
// (The folder scanned at start, the working directory, is `thu_muc_mac_dinh` in doi_ten_file/api/api.hpp.)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dalvorine {

// The resource directory of the running executable.
std::filesystem::path thu_muc_goc();
// The resource directory of an executable in `thu_muc_chuong_trinh`: that folder when it holds
// web/index.html, else the installed layout's folder when that holds it, else that folder again.
std::filesystem::path thu_muc_goc(const std::filesystem::path& thu_muc_chuong_trinh);

// <resource directory>/web/index.html; whether it exists is the caller's question.
std::filesystem::path duong_dan_web();
std::filesystem::path duong_dan_web(const std::filesystem::path& goc);

// icon/icon.ico if it is a regular file, else icon/icon.png if it is one, else none.
std::optional<std::filesystem::path> duong_dan_icon();
std::optional<std::filesystem::path> duong_dan_icon(const std::filesystem::path& goc);

// True for an existing regular file (links followed); false for a folder or anything unreadable.
bool la_file_thuong(const std::filesystem::path& duong_dan);

// The path as UTF-8 text, for messages.
std::string van_ban_duong_dan(const std::filesystem::path& duong_dan);

}  // namespace dalvorine
