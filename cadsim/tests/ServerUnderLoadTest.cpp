// cadsim stays up for its clients whatever one of them does: a call that waits for the user,
// a client that never reads its answers, more connections than it holds, requests that fill
// its memory or decode to far more than their size, and no descriptors left. Each test drives the real program over raw
// connections, so that a client can do what the link's own client never would.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cadlink/Connection.h"
#include "cadlink/standin/ClassRegistry.h"
#include "cadlink/standin/LocalSocket.h"
#include "cadlink/standin/RemoteObject.h"
#include "cadlink/standin/Wire.h"
#include "testsupport/CadsimLog.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/LinkFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kProgId = "BricscadApp.AcadApplication";
// The connections that cadsim holds at a time.
constexpr int kCap = 32;
// Only a guard against a test that would hang on a cadsim that no longer answers.
constexpr auto kAnswerDeadline = 10s;

std::filesystem::path CadSocket() { return standin::RunningSocketPath(*standin::RegisteredClass(kProgId)); }

// One connection that speaks the wire itself: it may leave a call outstanding, or never read.
class RawClient {
public:
    RawClient() : fd_(standin::ConnectTo(CadSocket())) {}

    bool connected() const { return fd_.IsOpen(); }
    int fd() const { return fd_.Get(); }

    void Send(std::uint64_t object, const std::string& member, std::vector<wire::Value> args = {}) {
        standin::SendAll(fd_.Get(), wire::Frame(wire::Encode(wire::Call{object, member, std::move(args)})));
    }
    // The next answer; none when cadsim closed the connection or has not answered in time.
    std::optional<wire::Message> Answer() {
        const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
        while (true) {
            if (std::optional<std::string> frame = reader_.Next()) return wire::Decode(*frame);
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{fd_.Get(), POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char buffer[65536];
            const std::optional<std::size_t> count = standin::ReceiveAvailable(fd_.Get(), buffer, sizeof buffer);
            if (!count) return std::nullopt;
            reader_.Append(std::string_view(buffer, *count));
        }
    }
    // Calls member and returns the answer's value; none for any other answer.
    std::optional<wire::Value> Call(std::uint64_t object, const std::string& member,
                                    std::vector<wire::Value> args = {}) {
        Send(object, member, std::move(args));
        std::optional<wire::Message> answer = Answer();
        const auto* result = answer ? std::get_if<wire::Result>(&*answer) : nullptr;
        if (!result) return std::nullopt;
        return result->value;
    }
    std::uint64_t Object(std::uint64_t object, const std::string& member) {
        std::optional<wire::Value> value = Call(object, member);
        const auto* id = value ? std::get_if<wire::ObjectId>(&*value) : nullptr;
        return id ? id->id : 0;
    }
    // True once cadsim has closed the connection (the answers already sent are passed over).
    bool ClosedByCad() {
        while (Answer()) {
        }
        pollfd readable{fd_.Get(), POLLIN, 0};
        char byte;
        return poll(&readable, 1, 0) == 1 && !standin::ReceiveAvailable(fd_.Get(), &byte, 1);
    }

private:
    standin::FileDescriptor fd_;
    wire::FrameReader reader_;
};

bool AnswersItsWindow(RawClient& client, std::int64_t window) {
    std::optional<wire::Value> value = client.Call(standin::kApplicationObject, "HWND");
    return value && *value == wire::Value(window);
}

// A field of /proc/<pid>/status in kB, e.g. VmRSS.
long StatusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string name; status >> name;) {
        long value = 0;
        if (name == field + ":" && status >> value) return value;
        status.ignore(4096, '\n');
    }
    return -1;
}

// User and system time that the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command name
    std::string field;
    for (int i = 3; i < 14; ++i) fields >> field;  // up to utime, field 14
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

// The descriptor limit under which the process has just `free` numbers left to open.
rlim_t LimitLeaving(pid_t pid, int free) {
    std::set<int> open;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        open.insert(std::stoi(entry.path().filename().string()));
    }
    int number = 0;
    for (; free > 0; ++number) {
        if (!open.contains(number)) --free;
    }
    return static_cast<rlim_t>(number);
}

class ServerUnderLoadTest : public testing::Test {
protected:
    void StartHeadless() {
        cad = std::make_unique<CadsimProcess>(std::vector<std::string>{
            "--headless", "--progid", kProgId, "--log", log.Path(), std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        ASSERT_TRUE(cad->ready());
    }

    LinkFolder folder;
    CadsimLog log{folder.File("log.jsonl")};
    std::unique_ptr<CadsimProcess> cad;
};

// The window is the user: with nobody to click, GetPoint waits in the window's own loop.
TEST_F(ServerUnderLoadTest, APickInProgressLeavesTheOtherClientsServed) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    cad = std::make_unique<CadsimProcess>(std::vector<std::string>{"--progid", kProgId, "--log", log.Path(),
                                                                   std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
    unsetenv("QT_QPA_PLATFORM");
    ASSERT_TRUE(cad->ready());

    RawClient picking;
    const std::uint64_t utility =
        picking.Object(picking.Object(standin::kApplicationObject, "ActiveDocument"), "Utility");
    ASSERT_NE(utility, 0u);
    picking.Send(utility, "GetPoint", {OptionalArgument{}, std::string("左下基点を指示 : ")});
    const std::string pickArrived = R"("call":"GetPoint")";
    ASSERT_NE(log.TextShowing(pickArrived, kAnswerDeadline).find(pickArrived), std::string::npos);

    RawClient asking;
    const std::uint64_t state = asking.Object(standin::kApplicationObject, "GetAcadState");
    ASSERT_NE(state, 0u) << "a second client gets no answer while the pick waits";
    EXPECT_TRUE(asking.Call(state, "IsQuiescent").has_value());
    // The user answers one pick at a time: a second one is asked to retry later.
    const std::uint64_t otherUtility =
        asking.Object(asking.Object(standin::kApplicationObject, "ActiveDocument"), "Utility");
    asking.Send(otherUtility, "GetPoint", {OptionalArgument{}, std::string("点を指定: ")});
    std::optional<wire::Message> second = asking.Answer();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(std::holds_alternative<wire::RetryLater>(*second));
    EXPECT_TRUE(asking.Call(standin::kWindowObject, "SendEscape").has_value());

    // Escape from the second client ends the first one's pick as cancelled.
    std::optional<wire::Message> picked = picking.Answer();
    ASSERT_TRUE(picked.has_value());
    const auto* error = std::get_if<wire::Error>(&*picked);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, automation_code::kException);
    EXPECT_TRUE(AnswersItsWindow(picking, cad->window())) << "the picking client goes on after its call";
}

TEST_F(ServerUnderLoadTest, AClientThatNeverReadsIsDroppedAndTheOthersAreServed) {
    ASSERT_NO_FATAL_FAILURE(StartHeadless());
    RawClient deaf;
    std::string calls;
    for (int i = 0; i < 300000; ++i)
        calls += wire::Frame(wire::Encode(wire::Call{standin::kApplicationObject, "HWND", {}}));
    // Sent for as long as cadsim takes them: until it drops the client, or stops reading. A
    // cadsim slowed by sanitizers or a loaded machine still reads, only later: wait as long as
    // for an answer.
    try {
        for (std::size_t sent = 0; sent < calls.size();) {
            sent += standin::SendAvailable(deaf.fd(), std::string_view(calls).substr(sent));
            pollfd writable{deaf.fd(), POLLOUT, 0};
            const int waitMs = static_cast<int>(std::chrono::milliseconds(kAnswerDeadline).count());
            if (poll(&writable, 1, waitMs) <= 0) break;
        }
    } catch (const standin::SocketError&) {
        // dropped
    }

    RawClient other;
    EXPECT_TRUE(AnswersItsWindow(other, cad->window())) << "cadsim waits on the client that does not read";
    EXPECT_TRUE(deaf.ClosedByCad());
}

// Connections past the cap close the ones idle longest, oldest first, so that the newest get in.
TEST_F(ServerUnderLoadTest, ConnectionsPastTheCapCloseTheLongestIdleOnes) {
    ASSERT_NO_FATAL_FAILURE(StartHeadless());
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < kCap + 8; ++i) {
        clients.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(clients.back()->connected());
    }
    for (int i = 8; i < kCap + 8; ++i) EXPECT_TRUE(AnswersItsWindow(*clients[i], cad->window())) << i;
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(clients[i]->ClosedByCad()) << i;
}

// Held idle, all the places once kept out every client, the link's own too.
TEST_F(ServerUnderLoadTest, ThirtyTwoIdleConnectionsLeaveTheLinksClientIn) {
    ASSERT_NO_FATAL_FAILURE(StartHeadless());
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < kCap; ++i) {
        idle.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(AnswersItsWindow(*idle.back(), cad->window())) << i;
    }
    AutomationRef application = RunningCadObject(kProgId);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(InvokeInteger(*application, "HWND"), cad->window());
    EXPECT_TRUE(idle.front()->ClosedByCad()) << "the one idle longest made room";
}

// The oldest connection of all waits for the user's pick: the idle ones go before it.
TEST_F(ServerUnderLoadTest, APickInProgressKeepsItsPlaceWhenConnectionsPastTheCapComeIn) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    cad = std::make_unique<CadsimProcess>(std::vector<std::string>{"--progid", kProgId, "--log", log.Path(),
                                                                   std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
    unsetenv("QT_QPA_PLATFORM");
    ASSERT_TRUE(cad->ready());

    RawClient picking;
    const std::uint64_t utility =
        picking.Object(picking.Object(standin::kApplicationObject, "ActiveDocument"), "Utility");
    ASSERT_NE(utility, 0u);
    picking.Send(utility, "GetPoint", {OptionalArgument{}, std::string("左下基点を指示 : ")});
    const std::string pickArrived = R"("call":"GetPoint")";
    ASSERT_NE(log.TextShowing(pickArrived, kAnswerDeadline).find(pickArrived), std::string::npos);

    std::vector<std::unique_ptr<RawClient>> others;
    for (int i = 0; i < kCap; ++i) others.push_back(std::make_unique<RawClient>());
    for (int i = 1; i < kCap; ++i) EXPECT_TRUE(AnswersItsWindow(*others[i], cad->window())) << i;
    EXPECT_TRUE(others.front()->ClosedByCad());

    EXPECT_TRUE(others.back()->Call(standin::kWindowObject, "SendEscape").has_value());
    std::optional<wire::Message> picked = picking.Answer();
    ASSERT_TRUE(picked.has_value()) << "the picking client was closed";
    EXPECT_TRUE(std::holds_alternative<wire::Error>(*picked));
}

TEST_F(ServerUnderLoadTest, RequestsReceivedInPartKeepTheMemoryBounded) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the resident size says nothing here";
#endif
    ASSERT_NO_FATAL_FAILURE(StartHeadless());
    const long before = StatusKilobytes(cad->pid(), "VmRSS");
    ASSERT_GT(before, 0);
    // Each client announces the largest request and sends half of it: 24 of them hold 192 MiB.
    constexpr std::size_t kPart = 8u << 20;
    const std::string header("\x01\x00\x00\x00", 4);  // 16 MiB, the largest frame
    const std::string part(kPart, 'x');
    std::vector<std::unique_ptr<RawClient>> greedy;
    for (int i = 0; i < 24; ++i) {
        greedy.push_back(std::make_unique<RawClient>());
        try {
            standin::SendAll(greedy.back()->fd(), header + part);
        } catch (const standin::SocketError&) {
            // dropped on the way
        }
    }
    RawClient small;
    EXPECT_TRUE(AnswersItsWindow(small, cad->window()));
    const long grown = StatusKilobytes(cad->pid(), "VmRSS") - before;
    EXPECT_LT(grown, 96 * 1024) << "kB held after 192 MiB of requests received in part";
}

// A frame of the largest size that holds nothing but empty arguments, some 16 million, each
// one byte on the wire.
std::string FrameOfEmptyArguments() {
    const std::string head = wire::Encode(wire::Call{standin::kApplicationObject, "HWND", {}});
    const std::size_t count = wire::kMaxFrameBytes - head.size();
    std::string message = head.substr(0, head.size() - 4);  // up to the count of arguments
    for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>(count >> shift);
    message.append(count, '\0');  // the tag of an empty value
    return wire::Frame(message);
}

// The raw size of a frame is bounded; what it decodes to is bounded as well.
TEST_F(ServerUnderLoadTest, AFrameOfMillionsOfEmptyArgumentsIsRefusedAndItsConnectionClosed) {
    ASSERT_NO_FATAL_FAILURE(StartHeadless());
    const long peakBefore = StatusKilobytes(cad->pid(), "VmHWM");
    ASSERT_GT(peakBefore, 0);
    RawClient flooding;
    standin::SendAll(flooding.fd(), FrameOfEmptyArguments());
    std::optional<wire::Message> answer = flooding.Answer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(std::holds_alternative<wire::Error>(*answer));
    EXPECT_TRUE(flooding.ClosedByCad());

    RawClient other;
    EXPECT_TRUE(AnswersItsWindow(other, cad->window()));
    EXPECT_LT(std::filesystem::file_size(log.Path()), 64u << 10) << "bytes of log";
#ifndef __SANITIZE_ADDRESS__  // its quarantine keeps freed memory: the peak says little there
    EXPECT_LT(StatusKilobytes(cad->pid(), "VmHWM") - peakBefore, 96 * 1024) << "kB more at the peak";
#endif
}

// With descriptors used up, a connection waits in the listener's queue and every accept fails
// at once; cadsim must rest instead of trying again and again.
TEST_F(ServerUnderLoadTest, OutOfDescriptorsCadsimRestsAndServesAgainAfterwards) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime checks whether memory is readable through a pipe: with no
    // descriptor left it reports every virtual call as one on a broken object.
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
#endif
    ASSERT_NO_FATAL_FAILURE(StartHeadless());
    RawClient first;
    ASSERT_TRUE(AnswersItsWindow(first, cad->window()));
    const rlim_t lowLimit = LimitLeaving(cad->pid(), 2);
    const rlimit limit{lowLimit, lowLimit};
    ASSERT_EQ(prlimit(cad->pid(), RLIMIT_NOFILE, &limit, nullptr), 0);

    std::vector<std::unique_ptr<RawClient>> waiting;
    for (int i = 0; i < 10; ++i) waiting.push_back(std::make_unique<RawClient>());
    EXPECT_TRUE(AnswersItsWindow(first, cad->window())) << "the clients it has are still served";

    // Loose on purpose: a cadsim that spins uses much of a core even on a loaded machine, one
    // that rests next to nothing.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long cpuBefore = CpuTicks(cad->pid());
    usleep(1'000'000);
    const long used = CpuTicks(cad->pid()) - cpuBefore;
    EXPECT_LT(used, ticksPerSecond / 10) << "ticks of CPU in one second with connections it cannot accept";

    waiting.clear();
    RawClient later;
    EXPECT_TRUE(AnswersItsWindow(later, cad->window())) << "accepts again once descriptors are free";
}

}  // namespace
