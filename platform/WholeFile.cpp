/*
 * Reads and writes whole files through C streams in binary mode, reporting failures as generic
 * error codes made from errno. The error is cleared on success, so a caller may reuse one
 * variable. Writing truncates the target on opening, so a failure can leave it partial;
 * ReplaceWholeFile avoids that.
 */
#include "platform/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/NativePath.h"

namespace platform {
namespace {

std::error_code ErrnoCode(int number) { return std::error_code(number, std::generic_category()); }

}  // namespace

std::optional<std::string> ReadWholeFile(std::string_view utf8Path, std::error_code& error) {
    std::error_code ignored;
    // Checked first because systems differ on opening a folder: some let fopen succeed and fail
    // only on the read. This way the reason is the same everywhere.
    if (std::filesystem::is_directory(NativePath(utf8Path), ignored)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    std::FILE* file = OpenFile(utf8Path, "rb");
    if (!file) {
        error = ErrnoCode(errno);
        return std::nullopt;
    }
    std::string bytes;
    char block[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        error = ErrnoCode(readErrno);
        return std::nullopt;
    }
    error.clear();
    return bytes;
}

bool WriteWholeFile(std::string_view utf8Path, std::string_view bytes, std::error_code& error) {
    std::FILE* file = OpenFile(utf8Path, "wb");
    if (!file) {
        error = ErrnoCode(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeErrno = errno;
    // fclose writes out what is still buffered, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // A failed write keeps its own errno; otherwise the reason is the one fclose just set.
        error = ErrnoCode(written ? errno : writeErrno);
        return false;
    }
    error.clear();
    return true;
}

}  // namespace platform
