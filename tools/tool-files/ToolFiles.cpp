#include "ToolFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SystemReason.h"

namespace {

// Paths are UTF-8; on Windows the file is opened by its wide name.
std::filesystem::path NativePath(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::FILE* OpenFile(const std::string& path, bool forWriting)
{
#ifdef _WIN32
    return _wfopen(NativePath(path).c_str(), forWriting ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

[[noreturn]] void Fail(std::string_view what, std::string_view verb, const std::string& path,
                       const std::string& reason)
{
    throw ToolFileError(std::string(what) + std::string(verb) + ": \"" + path + "\"（" + reason + "）");
}

std::string ReasonOfErrno(int number)
{
    return SystemReasonText(std::error_code(number, std::generic_category()));
}

// Opening a folder succeeds on some systems and fails with "access denied" on others; say
// what it is.
bool IsFolder(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(NativePath(path), ignored);
}

}  // namespace

void RequireReadableFile(const std::string& path, std::string_view what)
{
    constexpr std::string_view kCannotRead = "を読めません";
    if (IsFolder(path))
        Fail(what, kCannotRead, path, "フォルダです");
    std::FILE* file = OpenFile(path, false);
    if (!file)
        Fail(what, kCannotRead, path, ReasonOfErrno(errno));
    std::fclose(file);
}

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what)
{
    constexpr std::string_view kCannotWrite = "を書けません";
    if (IsFolder(path))
        Fail(what, kCannotWrite, path, "フォルダです");
    std::FILE* file = OpenFile(path, true);
    if (!file)
        Fail(what, kCannotWrite, path, ReasonOfErrno(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        Fail(what, kCannotWrite, path, ReasonOfErrno(written ? errno : writeErrno));
}
