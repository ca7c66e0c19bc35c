// Where the program finds its own files: always beside the executable, whatever folder it was started
// from, so a user who starts it inside a folder of documents still gets the page and the icon.
// (The folder scanned at start, the working directory, is `thu_muc_mac_dinh` in doi_ten_file/api.hpp.)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dalvorine {

// The resource directory: the folder that holds the running executable.
std::filesystem::path thu_muc_goc();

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
