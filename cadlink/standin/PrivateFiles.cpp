/*
 * Replaces, reads and locks small files through plain system calls. Writing reports failure by an
 * exception, whereas reading turns it into nullopt and looks at no more than kLongestRecord bytes.
 * LockFile hands out a raw descriptor that carries the lock, so its receiver has to keep it open
 * and close it in the end.
 */
#include "PrivateFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cadlink/Automation.h"

namespace standin {
namespace {

// Records hold one id or handle; anything longer is not ours.
constexpr std::size_t kLongestRecord = 256;

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0) throw AutomationError(automation_code::kFail, AutomationFailure::CannotWriteFile);
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    // mkstemp overwrites the six X's with the name it chose and creates the file with mode 0600.
    // It lies beside the target because rename cannot cross file systems.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) throw AutomationError(automation_code::kFail, AutomationFailure::CannotCreateFile, path.string());
    try {
        WriteAll(fd, text);
    } catch (...) {
        close(fd);
        unlink(temporary.c_str());
        throw;
    }
    close(fd);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        throw AutomationError(automation_code::kFail, AutomationFailure::CannotCreateFile, path.string());
    }
}

std::optional<std::string> ReadFirstLine(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from hanging when the name belongs to a pipe without a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buffer[kLongestRecord];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    close(fd);
    if (count < 0) return std::nullopt;
    std::string text(buffer, static_cast<std::size_t>(count));
    // Without a line break, find gives npos and the whole text is returned. An empty file gives an
    // empty string, not nullopt.
    return text.substr(0, text.find('\n'));
}

int LockFile(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw AutomationError(automation_code::kFail, AutomationFailure::CannotOpenFile, path.string());
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return fd;
    // Kept before close, which may change errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return -1;
    throw AutomationError(automation_code::kFail, AutomationFailure::CannotLockFile, path.string());
}

}  // namespace standin
