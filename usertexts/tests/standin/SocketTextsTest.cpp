// The stand-in link's socket failures, the link off Windows, in the user's words.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "cadlink/standin/LocalSocket.h"
#include "usertexts/UserTexts.h"

namespace {

using namespace automation_code;

// The stand-in link's socket failures, alone and as the cause of a lost connection or of a
// server that cannot start: the system's reason stays as the system says it.
TEST(UserTexts, ACauseIsToldAfterTheFailureItCaused) {
    using standin::SocketError;
    using standin::SocketFailure;
    const std::string reset = std::strerror(ECONNRESET), inUse = std::strerror(EADDRINUSE);
    const auto caused = [](AutomationFailure failure, const std::string& subject, const auto& cause) {
        return AutomationError(kDisconnected, failure, subject, std::make_exception_ptr(cause));
    };
    const struct {
        AutomationError error;
        std::string sentence;
    } cases[] = {
        {caused(AutomationFailure::ConnectionLost, {}, SocketError(SocketFailure::CannotReceive, ECONNRESET)),
         "CAD との接続が切れました: 受信できません: " + reset},
        {caused(AutomationFailure::ConnectionLost, {}, SocketError(SocketFailure::CannotSend, ECONNRESET)),
         "CAD との接続が切れました: 送信できません: " + reset},
        {caused(AutomationFailure::ConnectionLost, {}, SocketError(SocketFailure::CannotCreate, EMFILE)),
         "CAD との接続が切れました: ソケットを作れません: " + std::string(std::strerror(EMFILE))},
        {caused(AutomationFailure::ConnectionLost, {}, SocketError(SocketFailure::PathTooLong, 0, "/x/running/a")),
         "CAD との接続が切れました: ソケットのパスが長すぎます: /x/running/a"},
        // The wire's own words about a broken message come through as they are.
        {caused(AutomationFailure::ConnectionLost, {}, std::runtime_error("フレームが大きすぎます")),
         "CAD との接続が切れました: フレームが大きすぎます"},
        {caused(AutomationFailure::InvalidAnswer, {}, std::runtime_error("不明な値の型です")),
         "CAD との接続が切れました: CAD の応答が不正です: 不明な値の型です"},
        {caused(AutomationFailure::ServerNotStarted, "My.Cad",
                SocketError(SocketFailure::CannotListen, EADDRINUSE, "/x/running/a")),
         "\"My.Cad\" のサーバーを開始できません: /x/running/a で待ち受けられません: " + inUse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserText(c.error), c.sentence) << c.error.what();
        // Copied as the workflows keep it, the error still knows its cause.
        const AutomationError kept = c.error;
        EXPECT_EQ(UserText(kept), c.sentence) << c.error.what();
    }
    EXPECT_EQ(UserText(SocketError(SocketFailure::CannotReceive, ECONNRESET)), "受信できません: " + reset);
}

}  // namespace
