#include <cstring>

#include "cadlink/standin/LocalSocket.h"
#include "PlatformLinkTexts.h"

namespace {

std::string SocketErrorText(const standin::SocketError& error) {
    const std::string reason = std::strerror(error.systemError());
    switch (error.failure()) {
    case standin::SocketFailure::CannotCreate: return "ソケットを作れません: " + reason;
    case standin::SocketFailure::PathTooLong: return "ソケットのパスが長すぎます: " + error.path();
    case standin::SocketFailure::CannotListen: return error.path() + " で待ち受けられません: " + reason;
    case standin::SocketFailure::CannotSend: return "送信できません: " + reason;
    // Leaves the switch for the return below, which also serves a value without a case.
    case standin::SocketFailure::CannotReceive: break;
    }
    return "受信できません: " + reason;
}

}  // namespace

std::optional<std::string> PlatformLinkText(const std::exception& error) {
    if (const auto* socket = dynamic_cast<const standin::SocketError*>(&error)) return SocketErrorText(*socket);
    return std::nullopt;
}
