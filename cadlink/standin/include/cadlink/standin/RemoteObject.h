#pragma once
// The client's side of a connection to a stand-in server, and the proxies of the server's
// objects on which the client calls members.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "cadlink/Automation.h"
#include "cadlink/standin/CallWait.h"
#include "cadlink/standin/LocalSocket.h"
#include "cadlink/standin/Wire.h"

namespace standin {

// Every connection starts with these two objects of the server.
inline constexpr std::uint64_t kApplicationObject = 1;
inline constexpr std::uint64_t kWindowObject = 2;

// One connection; calls on it are answered in order.
class Channel {
public:
    explicit Channel(FileDescriptor fd) : fd_(std::move(fd)) {}
    // Sends one call and waits for its answer. Throws AutomationError(kDisconnected) when the
    // server has gone or answers something that is not an answer; the channel is then dead,
    // as it is after a wait that the message filter (or the message hook) abandoned.
    wire::Message Exchange(const wire::Call& call, const CallWait& wait);
    // Tells the server that a proxy is gone; a dead channel has nothing to tell.
    void Release(std::uint64_t object) noexcept;

private:
    [[noreturn]] void Break(AutomationFailure reason, std::exception_ptr cause = nullptr);
    FileDescriptor fd_;
    wire::FrameReader reader_;
};

class RemoteObject : public AutomationObject {
public:
    RemoteObject(std::shared_ptr<Channel> channel, std::uint64_t id) : channel_(std::move(channel)), id_(id) {}
    ~RemoteObject() override;
    Variant Invoke(const std::string& member, const std::vector<Variant>& args = {}) override;

private:
    wire::Value ToWire(const Variant& value) const;
    Variant FromWire(wire::Value value) const;

    std::shared_ptr<Channel> channel_;
    std::uint64_t id_;
};

// The object `root` of the server that runs for classId, on a new connection; nullptr when
// no server runs for it.
AutomationRef ConnectToServer(const std::string& classId, std::uint64_t root);

}  // namespace standin
