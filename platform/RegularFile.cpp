#include "platform/RegularFile.h"

#include <cerrno>

#include "platform/NativePath.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

class NotARegularFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "zepra.file"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::error_code ErrnoCode(int number) { return std::error_code(number, std::generic_category()); }

// The reason that a file of this kind and size is not read, or none.
std::error_code Refusal(bool isFolder, bool isRegular, std::uintmax_t size, std::uintmax_t maxBytes) {
    if (isFolder) return std::make_error_code(std::errc::is_a_directory);
    if (!isRegular) return NotARegularFileError();
    if (size > maxBytes) return std::make_error_code(std::errc::file_too_large);
    return {};
}

#ifdef _WIN32

// Opening a pipe or a device does not wait on Windows; what it is shows only once it is open.
std::optional<RegularFile> Open(std::string_view utf8Path, std::uintmax_t maxBytes, std::error_code& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(NativePath(utf8Path), ignored)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(utf8Path, "rb"));
    if (!file) {
        error = ErrnoCode(errno);
        return std::nullopt;
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
    LARGE_INTEGER size{};
    const bool isDisk = GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size);
    error = Refusal(false, isDisk, isDisk ? static_cast<std::uintmax_t>(size.QuadPart) : 0, maxBytes);
    if (error) return std::nullopt;
    return RegularFile{std::move(file), static_cast<std::uintmax_t>(size.QuadPart)};
}

#else

// stat first, so that a device is not even opened; the check that counts is the one on what
// was opened (the path may have changed in between), and O_NONBLOCK keeps a pipe that took
// the file's place from blocking the open.
std::optional<RegularFile> Open(std::string_view utf8Path, std::uintmax_t maxBytes, std::error_code& error) {
    const std::string path(utf8Path);
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        error = ErrnoCode(errno);
        return std::nullopt;
    }
    if ((error = Refusal(S_ISDIR(before.st_mode), S_ISREG(before.st_mode), 0, maxBytes))) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoCode(errno);
        return std::nullopt;
    }
    struct stat opened {};
    error = ::fstat(fd, &opened) != 0 ? ErrnoCode(errno)
                                      : Refusal(S_ISDIR(opened.st_mode), S_ISREG(opened.st_mode),
                                                static_cast<std::uintmax_t>(opened.st_size), maxBytes);
    if (error) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, 0);  // reads of a regular file never wait anyway; nothing else is odd
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = ErrnoCode(errno);
        ::close(fd);
        return std::nullopt;
    }
    return RegularFile{std::unique_ptr<std::FILE, FileCloser>(file), static_cast<std::uintmax_t>(opened.st_size)};
}

#endif

}  // namespace

std::error_code NotARegularFileError() {
    static const NotARegularFileCategory category;
    return std::error_code(1, category);
}

std::optional<RegularFile> OpenRegularFile(std::string_view utf8Path, std::uintmax_t maxBytes, std::error_code& error) {
    std::optional<RegularFile> file = Open(utf8Path, maxBytes, error);
    if (file) error.clear();
    return file;
}

}  // namespace platform
