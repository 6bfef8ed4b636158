// The COM link against a real second process: the fake CAD server.
#include "cadlink/Connection.h"

#include <gtest/gtest.h>

#include "fakecad/FakeCadProcess.h"
#include "cadlink/MessageFilter.h"
#include "WideText.h"

namespace {

using Records = std::vector<LogRecord>;

class MessagesShown {
public:
    MessagesShown() {
        SetConnectionMessageHandler([this](const std::string& text) { texts.push_back(text); });
    }
    ~MessagesShown() { SetConnectionMessageHandler(nullptr); }
    std::vector<std::string> texts;
};

TEST(ComConnection, CallsReachTheCadByName) {
    FakeCadProcess cad;
    MessagesShown messages;
    EXPECT_TRUE(IsTargetCADActive(cad.ProgId()));
    EXPECT_TRUE(messages.texts.empty());

    AutomationRef application = RunningCadObject(cad.ProgId());
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    const std::string commands[] = {"LASTPOINT 123,456,789 ", "(command \"SELECT\")\r",
                                    "DXFOUT Z:\\図面\\平面 ü.dxf\rO P \rV 2000 16\r"};
    for (const std::string& command : commands) document->Invoke("SendCommand", {command});

    // Compared with texts written as UTF-16 here, not converted back by our own code.
    EXPECT_EQ(cad.Log(), (Records{{L"SendCommand", L"LASTPOINT 123,456,789 "},
                                  {L"SendCommand", L"(command \"SELECT\")\r"},
                                  {L"SendCommand", L"DXFOUT Z:\\図面\\平面 ü.dxf\rO P \rV 2000 16\r"}}));
}

TEST(ComConnection, UnknownMemberIsAnAutomationError) {
    FakeCadProcess cad;
    AutomationRef application = RunningCadObject(cad.ProgId());
    try {
        application->Invoke("NoSuchMember");
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kUnknownName);
        EXPECT_NE(std::string(error.what()).find("NoSuchMember"), std::string::npos) << error.what();
    }
}

TEST(ComConnection, PickedPointArrivesWithTheArgumentLeftOut) {
    FakeCadProcess cad;
    AutomationRef application = RunningCadObject(cad.ProgId());
    AutomationRef utility = InvokeObject(*InvokeObject(*application, "ActiveDocument"), "Utility");
    // The server answers a type mismatch unless the point argument is the left-out marker.
    const Variant point = utility->Invoke("GetPoint", {OptionalArgument{}, std::string("基点を指示してください")});
    EXPECT_EQ(point, Variant(std::vector<double>(std::begin(kPickedPoint), std::end(kPickedPoint))));
    EXPECT_EQ(cad.Log(), (Records{{L"GetPoint", L"基点を指示してください"}}));
}

TEST(ComConnection, CancelledPickFailsWithTheCadsOwnText) {
    FakeCadProcess cad({.cancelPick = true});
    AutomationRef application = RunningCadObject(cad.ProgId());
    AutomationRef utility = InvokeObject(*InvokeObject(*application, "ActiveDocument"), "Utility");
    try {
        utility->Invoke("GetPoint", {OptionalArgument{}, std::string("点")});
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kException);
        EXPECT_NE(std::string(error.what()).find(Utf8FromWide(kCancelDescription)), std::string::npos) << error.what();
    }
}

TEST(ComConnection, OutrightRejectionReachesTheCaller) {
    FakeCadProcess cad({.rejectCalls = true});
    TMessageFilter* filter = TMessageFilter::Create();
    filter->RegisterFilter();
    AutomationRef application = RunningCadObject(cad.ProgId());
    try {
        application->Invoke("ActiveDocument");
        ADD_FAILURE() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kCallRejected);
    }
    filter->RevokeFilter();
}

TEST(ComConnection, WaitPollsUntilTheCadIsIdle) {
    FakeCadProcess cad({.busyPolls = 2});
    AutomationRef application = RunningCadObject(cad.ProgId());
    WaitCADQuiescent(cad.ProgId(), *application, 10);
    EXPECT_EQ(cad.Log(), (Records{{L"IsQuiescent", L""}, {L"IsQuiescent", L""}, {L"IsQuiescent", L""}}));
}

TEST(ComConnection, CadWindowCanBeRestoredFromHere) {
    FakeCadProcess cad;
    AutomationRef application = RunningCadObject(cad.ProgId());
    const WindowHandle window = InvokeInteger(*application, "HWND");
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(window));
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    ASSERT_EQ(owner, cad.ProcessId());

    AutomationPlatform& platform = CurrentPlatform();
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_TRUE(platform.IsIconic(window));
    platform.Restore(window);
    EXPECT_FALSE(platform.IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST(ComConnection, UnregisteredProgIdIsReportedOnce) {
    MessagesShown messages;
    const struct {
        std::string progId;
        std::string message;
    } cases[] = {
        {"ZepraTest.NotRegistered", "ProgID（クラス文字列）: \"ZepraTest.NotRegistered\" は無効です．"},
        {"", "ProgID（クラス文字列）: \"\" は無効です．"},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        EXPECT_FALSE(CurrentPlatform().ClassFromProgID(c.progId)) << c.progId;
        EXPECT_FALSE(IsTargetCADActive(c.progId)) << c.progId;
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    }
}

TEST(ComConnection, RegisteredButNotRunningIsQuietlyInactive) {
    FakeCadClass registered;
    registered.Register();
    MessagesShown messages;
    const std::optional<std::string> classId = CurrentPlatform().ClassFromProgID(registered.ProgId());
    ASSERT_TRUE(classId);
    EXPECT_EQ(*classId, Utf8FromWide(registered.ClassId()));
    EXPECT_EQ(CurrentPlatform().ActiveObject(*classId), nullptr);
    EXPECT_FALSE(IsTargetCADActive(registered.ProgId()));
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
