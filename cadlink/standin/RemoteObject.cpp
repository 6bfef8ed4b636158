/*
 * Turns calls on a server's objects into messages over a connection that the objects share. Invoke
 * converts the arguments, sends the call through Channel::Exchange, repeats it after a refusal if
 * the message filter agrees, and converts the result. Exchange takes the next frame to arrive as
 * the answer to its call, so a failure in mid-exchange closes the channel for good, and later
 * calls through it fail at once.
 */
#include "cadlink/standin/RemoteObject.h"

#include <utility>

#include "cadlink/standin/ClassRegistry.h"
#include "ClientSocket.h"
#include "RejectedCalls.h"

namespace standin {

wire::Message Channel::Exchange(const wire::Call& call, const CallWait& wait) {
    if (!fd_.IsOpen()) Break(AutomationFailure::ConnectionLeftBroken);
    std::optional<std::string> answer;
    try {
        SendAll(fd_.Get(), wire::Frame(wire::Encode(call)));
        answer = ReceiveFrameWaiting(fd_.Get(), reader_, wait);
    } catch (const SocketError&) {
        Break(AutomationFailure::ConnectionLost, std::current_exception());
    } catch (const wire::ProtocolError&) {
        Break(AutomationFailure::ConnectionLost, std::current_exception());
    } catch (...) {
        // The call was abandoned while it waited. Its answer may still come; closed, the
        // channel cannot take it for the answer of the next call.
        fd_ = FileDescriptor();
        throw;
    }
    if (!answer) Break(AutomationFailure::ConnectionClosed);
    try {
        wire::Message message = wire::Decode(*answer);
        // Both are requests from client to server, so neither can be an answer.
        if (std::holds_alternative<wire::Call>(message) || std::holds_alternative<wire::Release>(message)) {
            Break(AutomationFailure::InvalidAnswer);
        }
        return message;
    } catch (const wire::ProtocolError&) {
        Break(AutomationFailure::InvalidAnswer, std::current_exception());
    }
}

// Called from a destructor, so no exception may get out. No answer is read; one sent by the server
// would be taken for that of the next call. A failed send may have left half a frame behind, hence
// the channel is closed.
void Channel::Release(std::uint64_t object) noexcept {
    if (!fd_.IsOpen()) return;
    try {
        SendAll(fd_.Get(), wire::Frame(wire::Encode(wire::Release{object})));
    } catch (const std::exception&) {
        fd_ = FileDescriptor();
    }
}

// Does not return, which is why Exchange may use the answer after the check for a missing one. The
// cause keeps the original socket or protocol error for the caller.
void Channel::Break(AutomationFailure reason, std::exception_ptr cause) {
    fd_ = FileDescriptor();
    throw AutomationError(automation_code::kDisconnected, reason, {}, std::move(cause));
}

RemoteObject::~RemoteObject() {
    // The two root ids can be used on a connection without having been handed out by an answer, so
    // there is nothing to give back.
    if (id_ != kApplicationObject && id_ != kWindowObject) channel_->Release(id_);
}

Variant RemoteObject::Invoke(const std::string& member, const std::vector<Variant>& args) {
    wire::Call call{id_, member, {}};
    for (const Variant& arg : args) call.args.push_back(ToWire(arg));
    // One clock for the whole call, refusals and pauses included. Each attempt encodes and sends
    // the same call again.
    const CallWait wait;
    wire::Message answer = ExchangeConsultingMessageFilter([&] { return channel_->Exchange(call, wait); }, wait);
    if (auto* error = std::get_if<wire::Error>(&answer)) throw AutomationError(error->code, error->text);
    // Exchange has turned away Call and Release, the loop has dealt with refusals and the line
    // above with Error, which leaves Result.
    return FromWire(std::get<wire::Result>(std::move(answer)).value);
}

wire::Value RemoteObject::ToWire(const Variant& value) const {
    return std::visit(
        [this](const auto& item) -> wire::Value {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, AutomationRef>) {
                if (item == nullptr) return std::monostate{};
                // Only the server's own objects can travel back to it.
                auto* remote = dynamic_cast<const RemoteObject*>(item.get());
                // An id means something only on the connection it came from. Even an object of the
                // same server is refused when it was reached through another channel.
                if (remote == nullptr || remote->channel_ != channel_) {
                    throw AutomationError(automation_code::kTypeMismatch, AutomationFailure::ForeignObject);
                }
                return wire::ObjectId{remote->id_};
            } else {
                return item;
            }
        },
        value);
}

Variant RemoteObject::FromWire(wire::Value value) const {
    return std::visit(
        [this](auto&& item) -> Variant {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, wire::ObjectId>) {
                // Each id received gets its own object, and so its own Release: the same id in two
                // answers leads to two releases.
                return std::make_shared<RemoteObject>(channel_, item.id);
            } else {
                return std::move(item);
            }
        },
        std::move(value));
}

AutomationRef ConnectToServer(const std::string& classId, std::uint64_t root) {
    // The id becomes the last part of the socket's path, so its form is checked first. A malformed
    // id and a server that is not running both give nullptr.
    if (!IsValidClassId(classId)) return nullptr;
    FileDescriptor fd = ConnectWaiting(RunningSocketPath(classId), CallWait());
    if (!fd.IsOpen()) return nullptr;
    return std::make_shared<RemoteObject>(std::make_shared<Channel>(std::move(fd)), root);
}

}  // namespace standin
