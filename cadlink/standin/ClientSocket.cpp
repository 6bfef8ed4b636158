#include "ClientSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "cadlink/Automation.h"

namespace standin {
namespace {

// Non-blocking only while connecting: a full backlog answers at once instead of holding us.
int ConnectOnce(FileDescriptor& fd, const sockaddr_un& address) {
    // Every attempt gets a new socket; the assignment closes the one from the attempt before.
    fd = FileDescriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.IsOpen()) throw SocketError(SocketFailure::CannotCreate, errno);
    int result;
    do {
        result = connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

}  // namespace

FileDescriptor ConnectWaiting(const std::filesystem::path& path, const CallWait& wait) {
    const sockaddr_un address = SocketAddressOf(path);
    FileDescriptor fd;
    while (true) {
        const int error = ConnectOnce(fd, address);
        if (error == 0) break;
        if (error != EAGAIN && error != EINPROGRESS) return {};
        wait.BetweenSlices();
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
    }
    // As the server takes only our own clients: a server of another user could only be there
    // if the folder or the socket had been swapped under us, and would answer as the CAD.
    if (PeerUserId(fd.Get()) != geteuid())
        throw AutomationError(automation_code::kFail, AutomationFailure::ServerOfOtherUser, path.string());
    fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReceiveFrameWaiting(int fd, wire::FrameReader& reader, const CallWait& wait) {
    while (true) {
        // The reader comes before the poll: one read may have brought several frames, and poll
        // knows nothing of bytes already taken from the socket.
        if (std::optional<std::string> frame = reader.Next()) return frame;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, kWaitSliceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw SocketError(SocketFailure::CannotReceive, errno);
        if (ready == 0) {
            wait.BetweenSlices();
            continue;
        }
        if (!ReceiveInto(fd, reader)) return std::nullopt;
    }
}

}  // namespace standin
