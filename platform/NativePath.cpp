/*
 * Converts between UTF-8 strings and filesystem paths, and opens C files by UTF-8 name.
 */
#include "platform/NativePath.h"

namespace platform {

std::filesystem::path NativePath(std::string_view utf8) {
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::FILE* OpenFile(std::string_view utf8Path, const char* mode) {
#ifdef _WIN32
    // _wfopen takes a wide mode too; widening each char is enough because modes are ASCII.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(NativePath(utf8Path).c_str(), wideMode.c_str());
#else
    // The copy supplies the terminating null that a string_view need not have.
    return std::fopen(std::string(utf8Path).c_str(), mode);
#endif
}

}  // namespace platform
