#pragma once
// Unix-domain stream sockets between the client and the stand-in server.
#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cadlink/standin/Wire.h"

namespace standin {

// Owns one descriptor.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

enum class SocketFailure {
    CannotCreate,
    PathTooLong,   // path: the path
    CannotListen,  // path: where
    CannotSend,
    CannotReceive,
};

// What() is a short technical text for logs; the sentence that the user reads is made above the
// link (usertexts/), from the failure, the path and the system's error number.
class SocketError : public std::runtime_error {
public:
    SocketError(SocketFailure failure, int systemError, const std::string& path = {});
    SocketFailure failure() const { return failure_; }
    // errno, 0 when the system reported nothing.
    int systemError() const { return systemError_; }
    const std::string& path() const { return path_; }

private:
    SocketFailure failure_;
    int systemError_;
    std::string path_;
};

// The longest path that a socket can be bound to or reached at.
std::size_t LongestSocketPath();
// The address of the socket at path; throws SocketError when the path is too long for one.
sockaddr_un SocketAddressOf(const std::filesystem::path& path);

// The socket file that a listener made. A later server may have put its own at the same path;
// only the file that we made is ever removed.
struct SocketFile {
    std::filesystem::path path;
    dev_t device = 0;
    ino_t inode = 0;
};

struct Listening {
    FileDescriptor fd;
    SocketFile file;
};

// A connection to whoever listens at path; an empty descriptor when nobody does (no socket,
// or a stale one that no process listens on).
FileDescriptor ConnectTo(const std::filesystem::path& path);
// Listens at path, first removing a socket left there. The caller must hold the claim on the
// path (see ClaimClass), so that the socket it removes can only be a stale one.
// Throws SocketError when it cannot listen.
Listening ListenAt(const std::filesystem::path& path);
// Removes file.path when it is still the socket that file names.
void RemoveSocketFile(const SocketFile& file);
// One connection taken from a listener; on failure the descriptor is empty and error holds
// the reason (errno).
struct Accepted {
    FileDescriptor fd;
    int error = 0;
};
// Accepts one connection without waiting (call when the listener is readable).
Accepted AcceptFrom(int listener);
// True when an accept failed for want of descriptors or memory: the connection stays queued
// and the listener stays readable, so trying again at once would only spin.
bool IsOutOfResources(int error);

// The user id of the process at the other end of a connected socket.
std::optional<uid_t> PeerUserId(int fd);

// Throws SocketError when the peer has gone.
void SendAll(int fd, std::string_view bytes);
// Sends as much of bytes as the socket takes now, without waiting; returns how many went.
// Throws SocketError when the peer has gone.
std::size_t SendAvailable(int fd, std::string_view bytes);
// Receives what has arrived, without waiting: the byte count (0 when nothing has arrived yet);
// nullopt when the peer closed the connection or it failed.
std::optional<std::size_t> ReceiveAvailable(int fd, char* buffer, std::size_t size);
// Reads what has arrived (blocking until something has) into reader; false when the peer closed
// the connection. Throws SocketError on a failed read, wire::ProtocolError on an oversized frame.
bool ReceiveInto(int fd, wire::FrameReader& reader);
// Blocks until a whole frame has arrived; nullopt when the peer closed the connection.
// Throws as ReceiveInto.
std::optional<std::string> ReceiveFrame(int fd, wire::FrameReader& reader);

}  // namespace standin
