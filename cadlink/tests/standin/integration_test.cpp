// The stand-in layer across two processes: ZEPRA's side here, the fake CAD in its own process.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "cadlink/standin/AutomationServer.h"
#include "cadlink/standin/ClassRegistry.h"
#include "cadlink/Connection.h"
#include "fakecad/FakeCadProcess.h"
#include "cadlink/standin/LocalSocket.h"
#include "cadlink/MessageFilter.h"
#include "cadlink/OwnWindow.h"
#include "testsupport/AutomationErrorCode.h"

namespace {

constexpr const char* kProgId = "Fake.CadApplication";

class StandinIntegrationTest : public testing::Test {
protected:
    StandinIntegrationTest() {
        SetConnectionMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    ~StandinIntegrationTest() override {
        SetConnectionMessageHandler(nullptr);
        RegisterThreadMessageFilter(nullptr, nullptr);
    }
    void RegisterAppFilter() {
        TMessageFilter* filter = TMessageFilter::Create();
        filter->RegisterFilter();
    }
    // A raw connection to the running fake CAD.
    standin::FileDescriptor RawConnection() {
        return standin::ConnectTo(standin::RunningSocketPath(*standin::RegisteredClass(kProgId)));
    }

    LinkFolder folder;  // first in, last out: the processes end before it goes
    std::vector<std::string> messages;
};

TEST_F(StandinIntegrationTest, MembersAreCalledAcrossProcesses) {
    FakeCadProcess cad(kProgId, {"--point", "100,50,0"});
    AutomationRef application = RunningCadObject(kProgId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    document->Invoke("SendCommand", {std::string("DXFOUT /tmp/図面.dxf\rO P \rV 2000 16\r")});
    EXPECT_EQ(std::get<std::string>(application->Invoke("LastCommand")), "DXFOUT /tmp/図面.dxf\rO P \rV 2000 16\r");
    EXPECT_EQ(InvokeInteger(*application, "HWND"), cad.window());

    AutomationRef utility = InvokeObject(*document, "Utility");
    const Variant point = utility->Invoke("GetPoint", {OptionalArgument{}, std::string("左下基点を指示 : ")});
    EXPECT_EQ(std::get<std::vector<double>>(point), (std::vector<double>{100, 50, 0}));
    EXPECT_EQ(std::get<std::string>(application->Invoke("LastPrompt")), "左下基点を指示 : ");

    // A server object handed back to the server arrives as itself.
    AutomationRef echoed = InvokeObject(*application, "Echo", {document});
    EXPECT_NO_THROW(InvokeObject(*echoed, "Utility"));
    EXPECT_EQ(ErrorCodeOf([&] { application->Invoke("NoSuchMember"); }), automation_code::kUnknownName);
}

TEST_F(StandinIntegrationTest, TheTargetIsActiveOnlyWhileItsServerRuns) {
    EXPECT_FALSE(IsTargetCADActive(kProgId));
    EXPECT_EQ(messages, std::vector<std::string>{"ProgID（クラス文字列）: \"Fake.CadApplication\" は無効です．"});
    messages.clear();
    {
        FakeCadProcess cad(kProgId);
        EXPECT_TRUE(IsTargetCADActive(kProgId));
        EXPECT_TRUE(IsTargetCADActive("fake.cadapplication"));
    }
    // The registration outlives the server; the socket does not.
    EXPECT_FALSE(IsTargetCADActive(kProgId));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ErrorCodeOf([] { RunningCadObject(kProgId); }), automation_code::kUnavailable);
}

TEST_F(StandinIntegrationTest, AStaleSocketIsNotRunningAndIsReplaced) {
    std::filesystem::path socket;
    {
        FakeCadProcess crashed(kProgId);
        socket = standin::RunningSocketPath(*standin::RegisteredClass(kProgId));
        crashed.End(SIGKILL);
    }
    ASSERT_TRUE(std::filesystem::exists(socket));
    EXPECT_FALSE(IsTargetCADActive(kProgId));
    FakeCadProcess restarted(kProgId);
    EXPECT_TRUE(IsTargetCADActive(kProgId));
    EXPECT_EQ(InvokeInteger(*RunningCadObject(kProgId), "HWND"), restarted.window());
}

TEST_F(StandinIntegrationTest, ASecondServerForARunningClassIsRefused) {
    FakeCadProcess first(kProgId);
    EXPECT_THROW(FakeCadProcess second(kProgId), std::runtime_error);
    EXPECT_TRUE(IsTargetCADActive(kProgId));
}

// Many rounds, since a race shows itself only now and then; each round registers anew.
TEST_F(StandinIntegrationTest, OfTwoServersStartedAtOnceOneRunsAndTheOtherIsRefused) {
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove(folder.Link() / "classes" / "fake.cadapplication");
        StartGate gate;
        FakeCadProcess first(kProgId, gate), second(kProgId, gate);
        gate.Open();
        const bool firstReady = first.AwaitReady(), secondReady = second.AwaitReady();
        ASSERT_NE(firstReady, secondReady) << round << ": " << first.firstLine() << " / " << second.firstLine();
        const FakeCadProcess& running = firstReady ? first : second;
        const FakeCadProcess& refused = firstReady ? second : first;
        EXPECT_NE(refused.firstLine().find("すでに動いています"), std::string::npos) << refused.firstLine();
        ASSERT_EQ(InvokeInteger(*RunningCadObject(kProgId), "HWND"), running.window()) << round;
    }
}

TEST_F(StandinIntegrationTest, ARefusedServerLeavesTheRunningServersSocket) {
    FakeCadProcess first(kProgId);
    {
        AutomationServer second(kProgId);
        EXPECT_THROW(second.Register(nullptr, 1, nullptr), AutomationError);
    }
    EXPECT_EQ(InvokeInteger(*RunningCadObject(kProgId), "HWND"), first.window());
}

TEST_F(StandinIntegrationTest, AServerThatEndsRemovesOnlyTheSocketItMade) {
    FakeCadProcess cad(kProgId);
    const std::filesystem::path socket = standin::RunningSocketPath(*standin::RegisteredClass(kProgId));
    // Another socket takes the path while the server runs, as another server once could.
    std::filesystem::remove(socket);
    standin::Listening other = standin::ListenAt(socket);
    cad.End(SIGTERM);
    EXPECT_TRUE(standin::ConnectTo(socket).IsOpen());
}

TEST_F(StandinIntegrationTest, TheWaitPollsUntilTheCadIsIdle) {
    FakeCadProcess cad(kProgId, {"--not-quiescent", "3"});
    AutomationRef application = RunningCadObject(kProgId);
    int serviced = 0;
    SetProcessMessagesHook([&serviced] { ++serviced; });
    WaitCADQuiescent("Gcad.Application.23", *application, 1);
    SetProcessMessagesHook(nullptr);
    EXPECT_EQ(InvokeInteger(*application, "QuiescentChecks"), 4);
    EXPECT_EQ(std::get<std::string>(application->Invoke("StateMember")), "GetGcadState");
    EXPECT_EQ(serviced, 4);
}

TEST_F(StandinIntegrationTest, ABusyCadIsRetriedThroughTheMessageFilter) {
    FakeCadProcess cad(kProgId, {"--busy", "1"});
    AutomationRef application = RunningCadObject(kProgId);
    RegisterAppFilter();
    EXPECT_EQ(InvokeInteger(*application, "HWND"), cad.window());  // one refusal, one retry after 1000 ms
}

TEST_F(StandinIntegrationTest, ABusyCadFailsTheCallWhenNoFilterIsRegistered) {
    FakeCadProcess cad(kProgId, {"--busy", "1"});
    AutomationRef application = RunningCadObject(kProgId);
    EXPECT_EQ(ErrorCodeOf([&] { application->Invoke("HWND"); }), automation_code::kCallRejected);
    EXPECT_EQ(InvokeInteger(*application, "HWND"), cad.window());  // the refusal was used up
}

TEST_F(StandinIntegrationTest, AnOutrightRejectionFailsTheCall) {
    FakeCadProcess cad(kProgId);
    AutomationRef application = RunningCadObject(kProgId);
    RegisterAppFilter();
    EXPECT_EQ(ErrorCodeOf([&] { application->Invoke("Reject"); }), automation_code::kCallRejected);
}

TEST_F(StandinIntegrationTest, ACancelledPointPickIsAnException) {
    FakeCadProcess cad(kProgId, {"--cancel-point"});
    AutomationRef utility = InvokeObject(*InvokeObject(*RunningCadObject(kProgId), "ActiveDocument"), "Utility");
    EXPECT_EQ(ErrorCodeOf([&] {
                  utility->Invoke("GetPoint", {OptionalArgument{}, std::string("pick")});
              }),
              automation_code::kException);
}

TEST_F(StandinIntegrationTest, WindowOperationsReachTheProcessThatOwnsTheWindow) {
    FakeCadProcess cad(kProgId);
    AutomationPlatform& platform = CurrentPlatform();
    AutomationRef application = RunningCadObject(kProgId);
    // The workflows keep only the low 32 bits of the handle.
    const WindowHandle window = static_cast<std::uint32_t>(InvokeInteger(*application, "HWND"));

    EXPECT_TRUE(platform.IsIconic(window));
    platform.Restore(window);
    EXPECT_FALSE(platform.IsIconic(window));
    platform.SetForeground(window);
    EXPECT_EQ(platform.Foreground(), window);
    platform.SendEscape();
    EXPECT_EQ(InvokeInteger(*application, "Escapes"), 1);

    // ZEPRA's own window comes to the front in-process and then holds the foreground.
    WindowHandle activated = 0;
    SetOwnWindowActivator([&activated](WindowHandle own) { activated = own; });
    ForceForeground(0x5EED);
    SetOwnWindowActivator(nullptr);
    EXPECT_EQ(activated, 0x5EED);
    EXPECT_EQ(platform.Foreground(), 0x5EED);
    platform.SendEscape();  // to ZEPRA's own window: not to the CAD
    EXPECT_EQ(InvokeInteger(*application, "Escapes"), 1);

    // A window that no running server owns is passed over, as a stale handle is on Windows.
    EXPECT_FALSE(platform.IsIconic(window + 1));
    EXPECT_NO_THROW(platform.Restore(window + 1));
}

std::string ReceiveAnswer(int fd) {
    wire::FrameReader reader;
    std::optional<std::string> frame = standin::ReceiveFrame(fd, reader);
    return frame ? *frame : std::string();
}

TEST_F(StandinIntegrationTest, MalformedRequestsGetAnErrorAndTheServerGoesOn) {
    FakeCadProcess cad(kProgId);
    standin::FileDescriptor raw = RawConnection();
    for (const std::string& garbage : {std::string(), std::string("\x01\x02", 2), wire::Encode(wire::Result{})}) {
        standin::SendAll(raw.Get(), wire::Frame(garbage));
        const wire::Message answer = wire::Decode(ReceiveAnswer(raw.Get()));
        ASSERT_TRUE(std::holds_alternative<wire::Error>(answer));
        EXPECT_EQ(std::get<wire::Error>(answer).code, automation_code::kFail);
    }
    // A call on an id that was never handed out.
    standin::SendAll(raw.Get(), wire::Frame(wire::Encode(wire::Call{99, "HWND", {}})));
    EXPECT_EQ(std::get<wire::Error>(wire::Decode(ReceiveAnswer(raw.Get()))).code, automation_code::kDisconnected);

    // An oversized frame is answered and the connection closed before its body is read.
    standin::SendAll(raw.Get(), std::string("\x7F\xFF\xFF\xFF", 4));
    EXPECT_TRUE(std::holds_alternative<wire::Error>(wire::Decode(ReceiveAnswer(raw.Get()))));
    EXPECT_EQ(ReceiveAnswer(raw.Get()), "");

    EXPECT_EQ(InvokeInteger(*RunningCadObject(kProgId), "HWND"), cad.window());
}

// Runs in a child as nobody; 0 when the server closes the connection without answering.
int CallAsAnotherUser(const std::filesystem::path& socket) {
    if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
    standin::FileDescriptor fd = standin::ConnectTo(socket);
    if (!fd.IsOpen()) return 3;
    try {
        standin::SendAll(fd.Get(), wire::Frame(wire::Encode(wire::Call{1, "HWND", {}})));
        return ReceiveAnswer(fd.Get()).empty() ? 0 : 1;
    } catch (const std::exception&) {
        return 0;  // reset by the server: refused as well
    }
}

TEST_F(StandinIntegrationTest, APeerOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a client as another user";
    FakeCadProcess cad(kProgId);
    const std::filesystem::path socket = standin::RunningSocketPath(*standin::RegisteredClass(kProgId));
    // Only for this test: let the other user reach the socket at all, so that the server's own
    // check is what stops it.
    const std::filesystem::path folders[] = {folder.Path(), folder.Link(), folder.Running()};
    for (const auto& dir : folders) chmod(dir.c_str(), 0755);
    chmod(socket.c_str(), 0777);

    ChildProcess anotherUser([&socket] { return CallAsAnotherUser(socket); });
    const int status = anotherUser.Wait();
    for (const auto& dir : folders) chmod(dir.c_str(), 0700);
    EXPECT_EQ(ExitCodeOf(status), 0);
    EXPECT_EQ(InvokeInteger(*RunningCadObject(kProgId), "HWND"), cad.window());
}

}  // namespace
