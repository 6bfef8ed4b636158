/*
 * Moves whole files between disk and memory. Reading leaves it to OpenRegularFile what may be
 * opened, then gathers blocks up to the end or the bound; writing succeeds only when both the
 * write and the close do.
 */
#include "platform/WholeFile.h"

#include <cerrno>
#include <cstdio>

#include "platform/NativePath.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

std::error_code ErrnoCode(int number) { return std::error_code(number, std::generic_category()); }

}  // namespace

std::optional<std::string> ReadWholeFile(std::string_view utf8Path, std::error_code& error, std::uintmax_t maxBytes) {
    std::optional<RegularFile> opened = OpenRegularFile(utf8Path, maxBytes, error);
    if (!opened) return std::nullopt;
    std::FILE* file = opened->file.get();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened->size));
    char block[1 << 16];
    std::size_t count = 0;
    // A file that grows while it is read stops at the bound all the same.
    while (bytes.size() <= maxBytes && (count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    if (std::ferror(file) != 0) {
        error = ErrnoCode(errno);
        return std::nullopt;
    }
    // A file of exactly maxBytes passes: the loop runs once more, reads nothing and ends.
    if (bytes.size() > maxBytes) {
        error = std::make_error_code(std::errc::file_too_large);
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(std::string_view utf8Path, std::string_view bytes, std::error_code& error) {
    std::FILE* file = OpenFile(utf8Path, "wb");
    if (!file) {
        error = ErrnoCode(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose may set errno itself, so the reason of a failed write is kept before it.
    const int writeErrno = errno;
    // Bytes still in the stream's buffer are written here, so a full disk may show only now.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = ErrnoCode(written ? errno : writeErrno);
        return false;
    }
    error.clear();
    return true;
}

}  // namespace platform
