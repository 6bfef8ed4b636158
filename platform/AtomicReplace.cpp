/*
 * Writes the new content to a temporary file, flushes it to the disk, closes it and only then
 * renames it over the target. That order matters: a rename before the flush could leave the
 * target's name on incomplete data after a crash. A failure before the rename gives
 * TemporaryNotWritten, a failed rename gives NotReplaced, and both remove the temporary file that
 * was created.
 */
#include "platform/AtomicReplace.h"

#include "platform/NativePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

ReplaceResult ReplaceWholeFile(const std::string& utf8Path, const std::string& temporaryUtf8Path,
                               std::string_view bytes) {
    const std::wstring target = NativePath(utf8Path).wstring();
    const std::wstring temporary = NativePath(temporaryUtf8Path).wstring();
    HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return ReplaceResult::TemporaryNotWritten;
    }
    DWORD written = 0;
    // An empty file needs no WriteFile call. The written count is compared with the full size, so
    // content too long for a DWORD fails here instead of being cut short.
    const bool ok =
        (bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                           written == bytes.size())) &&
        FlushFileBuffers(file);
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(temporary.c_str());
        return ReplaceResult::TemporaryNotWritten;
    }
    // The handle must be closed by now, since it was opened without sharing and would block the
    // move.
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return ReplaceResult::NotReplaced;
    }
    return ReplaceResult::Replaced;
}

// The process id keeps two running processes apart: "a.scene" in process 42 gives
// "a.scene.~42.tmp". Two calls in one process for the same path get the same name.
std::string TemporaryPathOfProcess(const std::string& utf8Path) {
    return utf8Path + ".~" + std::to_string(GetCurrentProcessId()) + ".tmp";
}

#else

namespace {

// One write may take only part of the bytes, so the view shrinks by what was taken: 10 bytes with
// 6 accepted leaves 4 for the next round. An interrupted call is repeated, while any other error
// or a count of 0 ends in failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

ReplaceResult ReplaceWholeFile(const std::string& utf8Path, const std::string& temporaryUtf8Path,
                               std::string_view bytes) {
    const char* temporary = temporaryUtf8Path.c_str();
    ::unlink(temporary);  // left over from a run that died
    // O_EXCL: never write through a link someone planted under the temporary name.
    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return ReplaceResult::TemporaryNotWritten;
    }
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Closed even when the write failed, so the descriptor does not leak; close can itself report
    // a late write error, which counts as failure too.
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        ::unlink(temporary);
        return ReplaceResult::TemporaryNotWritten;
    }
    if (std::rename(temporary, utf8Path.c_str()) != 0) {
        ::unlink(temporary);
        return ReplaceResult::NotReplaced;
    }
    return ReplaceResult::Replaced;
}

std::string TemporaryPathOfProcess(const std::string& utf8Path) {
    return utf8Path + ".~" + std::to_string(::getpid()) + ".tmp";
}

#endif

}  // namespace platform
