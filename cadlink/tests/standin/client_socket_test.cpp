// The client's connect and receive against a server that takes nothing: they wait in slices
// and end when the message filter gives the call up, where the plain socket calls would block.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "ClientSocket.h"
#include "cadlink/backend/MessageFilterAdapter.h"
#include "testsupport/TempFolder.h"
#include "testsupport/AutomationErrorCode.h"

namespace {

// Lets a given number of slices pass, then abandons the call.
struct PatientFilter : MessageFilterBase {
    // Set this before each waiting call: it drops below zero once a call is cancelled.
    int slicesLeft = 0;
    int pendingCalls = 0;
    // A fixed count will do, since the fixture owns the filter and no Release may destroy it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    std::uint32_t HandleInComingCall(std::uint32_t, std::intptr_t, std::uint32_t, const void*) override { return 0; }
    std::uint32_t RetryRejectedCall(std::intptr_t, std::uint32_t, std::uint32_t) override {
        return message_filter_code::kCancelCall;
    }
    std::uint32_t MessagePending(std::intptr_t, std::uint32_t, std::uint32_t) override {
        ++pendingCalls;
        // The value is tested before it is lowered: with 3 slices, the calls see 3, 2 and 1 and
        // wait, then the fourth sees 0 and cancels. A wait of n slices therefore makes n + 1
        // calls.
        return slicesLeft-- > 0 ? message_filter_code::kWaitDefProcess : message_filter_code::kPendingCancelCall;
    }
};

// A server that listens and never accepts.
class SilentServer {
public:
    explicit SilentServer(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the last byte is never written, so the path stays
        // terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // A backlog of 0 keeps the queue as short as the system allows, so a few connections fill
        // it.
        EXPECT_EQ(listen(fd_.Get(), 0), 0);
    }

private:
    standin::FileDescriptor fd_;
};

// A server that listens as another user: the credentials of a socket are those of listen().
class OtherUsersServer {
public:
    explicit OtherUsersServer(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Only the effective user changes, and only around listen, so the process can return to
        // root afterwards. The bind comes earlier and still runs as root.
        EXPECT_EQ(seteuid(65534), 0);
        EXPECT_EQ(listen(fd_.Get(), 4), 0);
        EXPECT_EQ(seteuid(0), 0);
    }

private:
    standin::FileDescriptor fd_;
};

class ClientSocketTest : public testing::Test {
protected:
    // The members are complete before this body runs, and the destructor's body runs before they
    // go, so the thread never holds a filter that is not alive.
    ClientSocketTest() { RegisterThreadMessageFilter(&filter, nullptr); }
    ~ClientSocketTest() override { RegisterThreadMessageFilter(nullptr, nullptr); }

    TempFolder folder{"client-socket"};
    // Members are built in the order of declaration: the folder must exist before the path, and
    // the path before the server binds to it.
    std::filesystem::path socketPath = folder.Path() / "s";
    SilentServer server{socketPath};
    PatientFilter filter;
};

TEST_F(ClientSocketTest, AFullBacklogIsWaitedForOnlyAsLongAsTheFilterAllows) {
    // The backlog fills with connections that the server never takes.
    std::vector<standin::FileDescriptor> queued;
    // With no slices to spend, the first connect that has to wait is cancelled, and that error
    // ends the loop.
    filter.slicesLeft = 0;
    while (ErrorCodeOf([&] { queued.push_back(standin::ConnectWaiting(socketPath, standin::CallWait())); }) == 0) {
        ASSERT_TRUE(queued.back().IsOpen());
        ASSERT_LT(queued.size(), 64u) << "the backlog never filled";
    }
    // The connect that ended the loop has already been counted.
    filter.pendingCalls = 0;
    filter.slicesLeft = 3;
    EXPECT_EQ(ErrorCodeOf([&] { standin::ConnectWaiting(socketPath, standin::CallWait()); }),
              automation_code::kCallCanceled);
    EXPECT_EQ(filter.pendingCalls, 4);
}

TEST_F(ClientSocketTest, AnAnswerThatNeverComesIsWaitedForOnlyAsLongAsTheFilterAllows) {
    filter.slicesLeft = 0;
    // The queue is still empty, so this connects without a wait even though the server never
    // accepts.
    standin::FileDescriptor connection = standin::ConnectWaiting(socketPath, standin::CallWait());
    ASSERT_TRUE(connection.IsOpen());
    filter.slicesLeft = 2;
    wire::FrameReader reader;
    EXPECT_EQ(ErrorCodeOf([&] { standin::ReceiveFrameWaiting(connection.Get(), reader, standin::CallWait()); }),
              automation_code::kCallCanceled);
    // Two slices that wait and a third call that cancels.
    EXPECT_EQ(filter.pendingCalls, 3);
}

TEST_F(ClientSocketTest, AServerOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    const std::filesystem::path theirs = folder.Path() / "theirs";
    // This queue has room for the connection, so a refusal comes from the check of the user and
    // not from a full backlog.
    OtherUsersServer other(theirs);
    try {
        standin::ConnectWaiting(theirs, standin::CallWait());
        // Reached only if the connect returns. It records a failure without throwing, so the
        // handler below cannot hide it.
        ADD_FAILURE() << "connected to another user's server";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.failure(), AutomationFailure::ServerOfOtherUser);
        EXPECT_EQ(error.subject(), theirs.string());
    }
    // Our own server is taken.
    EXPECT_TRUE(standin::ConnectWaiting(socketPath, standin::CallWait()).IsOpen());
}

}  // namespace
