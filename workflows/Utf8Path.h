#pragma once
// Our paths are UTF-8 strings. A filesystem path made from char8_t is read as UTF-8 on every
// platform; one made from char would be read in the ANSI code page on Windows.
#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path NativePath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}
