#pragma once
// Our paths are UTF-8 strings. Windows names files in UTF-16 and would read a narrow name in
// the ANSI code page, so every file is opened through the path that these functions make.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A path made from char8_t is read as UTF-8 on every system.
std::filesystem::path NativePath(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// std::fopen by the native name; mode as for fopen ("rb", "wb"). Sets errno when it fails.
std::FILE* OpenFile(std::string_view utf8Path, const char* mode);

}  // namespace platform
