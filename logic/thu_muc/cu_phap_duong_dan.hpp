// The syntax of paths on each platform, as text alone: the lexical normal form, and on Windows the root
// forms (drive, network share, long-path prefix). Plain standard C++ with no system call, so that the
// Windows rules are exercised on every platform; the file-system seams build on them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dalvorine::nen_tang {

// POSIX: redundant "/" and "." removed, ".." taking away the component before it (dropped at the root,
// kept at the front of a relative path), no trailing "/" but the root's; "." for a relative path that
// comes to nothing. Not made absolute, no link followed.
std::string tu_vung_posix(std::string_view duong_dan);

// The length of the root of a Windows path written with "\" only: "C:\" (3), "C:" (2, relative to that
// drive's folder), "\" (1), "\\server\share\" (all of it, the final "\" included when present), or 0.
std::size_t do_dai_goc_windows(std::string_view duong_dan);

// A long-path form turned back into the ordinary one: "\\?\C:\x" -> "C:\x", "\\?\UNC\server\share\x" ->
// "\\server\share\x". Anything else is returned as it is.
std::string dang_thuong_windows(std::string_view duong_dan);

// The form the Win32 calls take for an absolute path of any length: "C:\x" -> "\\?\C:\x",
// "\\server\share\x" -> "\\?\UNC\server\share\x". The path must already be absolute and normal (no "/",
// no "." or ".." component), which the long form does not tidy; other paths are returned as they are.
std::string dang_dai_windows(std::string_view duong_dan);

// Windows: "/" becomes "\", a long-path form becomes the ordinary one, then as on POSIX below the root,
// which keeps its "\" ("C:\", "\\server\share\"): ".." never climbs above it.
std::string tu_vung_windows(std::string_view duong_dan);

}  // namespace dalvorine::nen_tang
