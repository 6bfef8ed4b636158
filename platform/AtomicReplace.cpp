#include "platform/AtomicReplace.h"

#include <atomic>
#include <filesystem>

#include "platform/NativePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// The file that a chain of links ends at; a path that is no link is its own end.
fs::path LinkTarget(fs::path path) {
    constexpr int kMostLinks = 40;  // as the system gives up on a loop
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A name beside the file that no other write of any process picks: the process and the count
// of its writes, with a further count past a name left behind by a process that died.
std::atomic<unsigned long> writesOfProcess{0};

std::string TemporaryName(const fs::path& target, unsigned long processId, unsigned long attempt) {
    return Utf8FromPath(target) + ".~" + std::to_string(processId) + "." + std::to_string(attempt) + ".tmp";
}

constexpr int kNameAttempts = 100;

#ifdef _WIN32

// Creates a temporary file of its own beside target; its name in temporary.
HANDLE CreateTemporary(const fs::path& target, std::wstring& temporary) {
    for (int i = 0; i < kNameAttempts; ++i) {
        temporary = NativePath(TemporaryName(target, GetCurrentProcessId(), writesOfProcess++)).wstring();
        HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// While another writer renames its file onto the same name, or a virus scanner looks at the
// file just written, Windows refuses the rename for a moment: it is tried again for a while.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
    constexpr int kAttempts = 100;
    constexpr DWORD kPauseMilliseconds = 10;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == kAttempts) return false;
        Sleep(kPauseMilliseconds);
    }
}

ReplaceResult Replace(const fs::path& target, std::string_view bytes) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ReplaceResult::NotReplaced;
    std::wstring temporary;
    HANDLE file = CreateTemporary(target, temporary);
    if (file == INVALID_HANDLE_VALUE) return ReplaceResult::TemporaryNotWritten;
    DWORD written = 0;
    const bool ok =
        (bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                           written == bytes.size())) &&
        FlushFileBuffers(file);
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(temporary.c_str());
        return ReplaceResult::TemporaryNotWritten;
    }
    if (!MoveOver(temporary, target.wstring())) {
        DeleteFileW(temporary.c_str());
        return ReplaceResult::NotReplaced;
    }
    return ReplaceResult::Replaced;
}

#else

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a temporary file of its own beside target; its name in temporary. O_EXCL: never
// written through a link that someone planted under the name.
int CreateTemporary(const fs::path& target, std::string& temporary) {
    for (int i = 0; i < kNameAttempts; ++i) {
        temporary = TemporaryName(target, static_cast<unsigned long>(::getpid()), writesOfProcess++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

ReplaceResult Replace(const fs::path& target, std::string_view bytes) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A folder, a pipe or a device in the file's place is not ours to replace.
    if (exists && !S_ISREG(old.st_mode)) return ReplaceResult::NotReplaced;
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return ReplaceResult::TemporaryNotWritten;
    // A new file gets the mode that the user's umask gives; a file that was there keeps its own.
    const bool ok = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        ::unlink(temporary.c_str());
        return ReplaceResult::TemporaryNotWritten;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return ReplaceResult::NotReplaced;
    }
    return ReplaceResult::Replaced;
}

#endif

}  // namespace

ReplaceResult ReplaceWholeFile(const std::string& utf8Path, std::string_view bytes) {
    return Replace(LinkTarget(NativePath(utf8Path)), bytes);
}

}  // namespace platform
