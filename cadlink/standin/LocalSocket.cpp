/*
 * Wraps Unix domain stream sockets: owning descriptors, connecting and listening at a path, and
 * moving bytes. SendAll and ReceiveFrame stay until the job is done, whereas SendAvailable and
 * ReceiveAvailable do what is possible now and return. Failures to create, listen or send become
 * SocketError, but a failed connect, accept or query of the peer's user shows in the return value.
 */
#include "cadlink/standin/LocalSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace standin {
namespace {

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;  // a vanished peer is an error, not a signal
#else
constexpr int kSendFlags = 0;
#endif

const char* LogTextOf(SocketFailure failure) {
    switch (failure) {
    case SocketFailure::CannotCreate: return "socket";
    case SocketFailure::PathTooLong: return "socket path too long";
    case SocketFailure::CannotListen: return "listen";
    case SocketFailure::CannotSend: return "send";
    case SocketFailure::CannotReceive: return "recv";
    }
    return "socket failure";
}

// Gives, for example, "listen: /tmp/x: Permission denied"; an empty path or an error of 0 drops
// its part.
std::string LogText(SocketFailure failure, int systemError, const std::string& path) {
    std::string text = LogTextOf(failure);
    if (!path.empty()) text += ": " + path;
    if (systemError != 0) text += std::string(": ") + std::strerror(systemError);
    return text;
}

FileDescriptor NewSocket() {
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.IsOpen()) throw SocketError(SocketFailure::CannotCreate, errno);
    return fd;
}

}  // namespace

SocketError::SocketError(SocketFailure failure, int systemError, const std::string& path)
    : std::runtime_error(LogText(failure, systemError, path)),
      failure_(failure),
      systemError_(systemError),
      path_(path) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test, moving a descriptor onto itself would close it and then keep the dead
    // number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
}

// Ownership passes to the caller; with -1 left behind, the destructor closes nothing.
int FileDescriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// One byte of sun_path is reserved for the closing zero: where the array has 108 bytes, as on
// Linux, 107 remain for the path.
std::size_t LongestSocketPath() { return sizeof(sockaddr_un::sun_path) - 1; }

sockaddr_un SocketAddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() > LongestSocketPath()) throw SocketError(SocketFailure::PathTooLong, 0, text);
    // Copies the closing zero as well, for which the length check has left room.
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

FileDescriptor ConnectTo(const std::filesystem::path& path) {
    const sockaddr_un address = SocketAddressOf(path);
    FileDescriptor fd = NewSocket();
    int result;
    do {
        result = connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    // Any failed connect counts as "no server here", and fd closes itself on the way out. Only an
    // overlong path or a failed socket call throws.
    if (result != 0) return {};
    return fd;
}

Listening ListenAt(const std::filesystem::path& path) {
    const sockaddr_un address = SocketAddressOf(path);
    struct stat info {};
    // A socket file outlives its server, and bind fails while the name is taken. Only sockets are
    // removed, so an ordinary file stays and makes the bind fail. The socket of a running server
    // would go too, so the caller must have sole use of the path beforehand.
    if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) unlink(path.c_str());
    FileDescriptor fd = NewSocket();
    // Non-blocking: a connection that goes away between the poll and the accept must not stall the server.
    if (fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) | O_NONBLOCK) != 0 ||
        bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd.Get(), 16) != 0 ||
        lstat(path.c_str(), &info) != 0) {
        throw SocketError(SocketFailure::CannotListen, errno, path.string());
    }
    // The lstat after the bind describes the file that bind has just made; its device and inode
    // are what RemoveSocketFile later compares.
    return Listening{std::move(fd), SocketFile{path, info.st_dev, info.st_ino}};
}

void RemoveSocketFile(const SocketFile& file) {
    struct stat info {};
    if (lstat(file.path.c_str(), &info) != 0) return;
    // Another server may have put its own socket at this path in the meantime; a different device
    // or inode shows that, and its file is left in place.
    if (info.st_dev == file.device && info.st_ino == file.inode) unlink(file.path.c_str());
}

Accepted AcceptFrom(int listener) {
    Accepted accepted{FileDescriptor(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC))};
    // Saved at once, so that the caller can tell a connection that has gone away from a shortage
    // that IsOutOfResources recognises.
    if (!accepted.fd.IsOpen()) accepted.error = errno;
    return accepted;
}

// EMFILE is the descriptor limit of this process, ENFILE that of the whole system; the other two
// report a lack of memory.
bool IsOutOfResources(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

// The answer comes from the kernel, not from anything the peer sends. A failed query gives
// nullopt, which must not be taken for user 0.
std::optional<uid_t> PeerUserId(int fd) {
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return std::nullopt;
    return credentials.uid;
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (getpeereid(fd, &uid, &gid) != 0) return std::nullopt;
    return uid;
#endif
}

void SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = send(fd, bytes.data(), bytes.size(), kSendFlags);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw SocketError(SocketFailure::CannotSend, errno);
        // send may take only a part: if 4 of 10 bytes went out, the next round offers the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

std::size_t SendAvailable(int fd, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, kSendFlags | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR) continue;
        // A full send buffer is no error here. The caller keeps the rest: a result of 4 for 10
        // bytes means that those from index 4 on are still to be sent.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (count < 0) throw SocketError(SocketFailure::CannotSend, errno);
        sent += static_cast<std::size_t>(count);
    }
    return sent;
}

// Three outcomes: a count above 0 for bytes received, 0 when nothing is there yet, and nullopt
// when the peer has closed or the read failed. The size must be above 0, because recv's 0 for an
// empty buffer would look like a closed connection.
std::optional<std::size_t> ReceiveAvailable(int fd, char* buffer, std::size_t size) {
    while (true) {
        const ssize_t count = recv(fd, buffer, size, MSG_DONTWAIT);
        if (count > 0) return static_cast<std::size_t>(count);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return std::nullopt;
    }
}

// Blocks for one successful read, which may bring part of a frame or several; false means that the
// peer has closed. Callers therefore ask the reader after each call whether a frame is complete.
bool ReceiveInto(int fd, wire::FrameReader& reader) {
    char buffer[65536];
    while (true) {
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw SocketError(SocketFailure::CannotReceive, errno);
        if (count == 0) return false;
        reader.Append(std::string_view(buffer, static_cast<std::size_t>(count)));
        return true;
    }
}

std::optional<std::string> ReceiveFrame(int fd, wire::FrameReader& reader) {
    while (true) {
        // A frame may already be buffered from an earlier read; receiving first could block
        // although the answer is here.
        if (std::optional<std::string> frame = reader.Next()) return frame;
        if (!ReceiveInto(fd, reader)) return std::nullopt;
    }
}

}  // namespace standin
