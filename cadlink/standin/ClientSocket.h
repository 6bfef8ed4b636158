#pragma once
// The client's side of a connection, waiting in the slices of a call's wait: a server that is
// stopped, or whose backlog is full, keeps the client only as long as its message filter lets it.
#include <filesystem>
#include <optional>
#include <string>

#include "cadlink/standin/CallWait.h"
#include "cadlink/standin/LocalSocket.h"
#include "cadlink/standin/Wire.h"

namespace standin {

// A connection to whoever listens at path; an empty descriptor when nobody does. Throws
// SocketError when no socket can be made, AutomationError when the filter abandons the wait or
// when the server runs as another user.
FileDescriptor ConnectWaiting(const std::filesystem::path& path, const CallWait& wait);
// Waits until a whole frame has arrived; nullopt when the peer closed the connection. Throws
// SocketError on a failed read, wire::ProtocolError on an oversized frame, AutomationError
// when the filter abandons the wait.
std::optional<std::string> ReceiveFrameWaiting(int fd, wire::FrameReader& reader, const CallWait& wait);

}  // namespace standin
