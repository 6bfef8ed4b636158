// The connection operations of the link against the real cadsim, used as the capture and
// the insert use them: the wait on a selection, a busy or refusing CAD with and without the
// message filter, the target test, a cancelled point pick and the window operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "cadlink/Connection.h"
#include "cadlink/MessageFilter.h"
#include "testsupport/CadsimLog.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/LinkFolder.h"
#include "testsupport/AutomationErrorCode.h"

namespace {

// The default target: of none of the special kinds, so the wait polls GetAcadState.
constexpr const char* kProgId = "BricscadApp.AcadApplication";
constexpr const char* kSelect = "(command \"SELECT\")\r";

bool Contains(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// The index of the last line that contains fragment; -1 when none does.
std::ptrdiff_t LastIndexOf(const std::vector<std::string>& lines, const std::string& fragment) {
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(lines.size()) - 1; i >= 0; --i) {
        if (Contains(lines[i], fragment)) return i;
    }
    return -1;
}

class LinkIntegrationTest : public testing::Test {
protected:
    LinkIntegrationTest() {
        SetConnectionMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    ~LinkIntegrationTest() override {
        SetProcessMessagesHook(nullptr);
        SetConnectionMessageHandler(nullptr);
        if (filter_) filter_->RevokeFilter();
    }

    // cadsim on the private folder, headless, the scenario being its user.
    void StartCad(const std::string& scenario, const std::string& progId = kProgId) {
        cad.reset();
        std::ofstream(folder.File("scenario.txt")) << scenario;
        cad = std::make_unique<CadsimProcess>(
            std::vector<std::string>{"--headless", "--progid", progId, "--scenario", folder.File("scenario.txt"),
                                     "--log", folder.File("log.jsonl"), std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        ASSERT_TRUE(cad->ready());
    }
    // The application's one filter, as the main window registers it at start.
    void RegisterAppFilter() {
        filter_ = TMessageFilter::Create();
        filter_->RegisterFilter();
    }
    void RevokeAppFilter() {
        if (filter_) filter_->RevokeFilter();
        filter_ = nullptr;
    }
    std::vector<std::string> LogLines() const { return cadLog.Lines(); }
    long LogCount(const std::string& fragment) const { return cadLog.Count(fragment); }

    LinkFolder folder;  // first in, last out: cadsim ends before its folder goes
    CadsimLog cadLog{folder.File("log.jsonl")};
    std::unique_ptr<CadsimProcess> cad;
    std::vector<std::string> messages;

private:
    TMessageFilter* filter_ = nullptr;
};

TEST_F(LinkIntegrationTest, TheWaitReturnsOnlyAfterTheUserEndedTheSelection) {
    ASSERT_NO_FATAL_FAILURE(StartCad("quiescent-after 3\nselect window -10 -10 6010 3010\n"));
    AutomationRef application = RunningCadObject(kProgId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    document->Invoke("SendCommand", {std::string(kSelect)});

    int serviced = 0;
    SetProcessMessagesHook([&serviced] { ++serviced; });
    WaitCADQuiescent(kProgId, *application, 200);

    // Once after the first sleep, then once in each of the three pauses while the CAD was busy.
    EXPECT_EQ(serviced, 4);
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        R"({"call":"SendCommand","on":"document","args":["(command \"SELECT\")\r"]})"),
              log.end());
    EXPECT_EQ(LogCount(R"({"call":"GetAcadState","on":"application")"), 4);
    // The selection ended at the last poll, the one that the wait returned on.
    const std::ptrdiff_t lastPoll = LastIndexOf(log, R"("call":"IsQuiescent")");
    const std::ptrdiff_t ended = LastIndexOf(log, R"("event":"selection ended")");
    ASSERT_GE(ended, 0);
    EXPECT_GT(ended, lastPoll);
    EXPECT_TRUE(Contains(log[ended], R"("count":7)")) << log[ended];
    EXPECT_EQ(LogCount(R"("call":"IsQuiescent")"), 4);
}

// cadsim answers only the state member of its ProgID's kind, so the wait works only when the
// link decides the kind as the CAD does.
TEST_F(LinkIntegrationTest, TheWaitAsksTheStateMemberOfTheProgIdsKind) {
    const struct {
        const char* progId;
        const char* member;
    } cases[] = {{"GCAD.Application.23", "GetGcadState"},
                 {"ZWCAD.Application", "GetZcadState"},
                 {"Cadsim.Workflows", "GetAcadState"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.progId);
        ASSERT_NO_FATAL_FAILURE(StartCad("", test.progId));
        AutomationRef application = RunningCadObject(test.progId);
        WaitCADQuiescent(test.progId, *application, 10);
        EXPECT_EQ(LogCount(R"({"call":")" + std::string(test.member) + R"(","on":"application")"), 1);
        EXPECT_EQ(LogCount(R"("call":"IsQuiescent")"), 1);
    }
}

struct RefusalCase {
    const char* scenario;
    bool withFilter;
    std::int32_t expectedCode;  // 0: the call succeeds
    const char* loggedAnswer;
    long hwndCallsLogged;
};

TEST_F(LinkIntegrationTest, RefusedCallsGoThroughTheMessageFilter) {
    const RefusalCase cases[] = {
        // One refusal, one retry 1000 ms later.
        {"busy 1\n", true, 0, "retry later", 2},
        {"busy 1\n", false, automation_code::kCallRejected, "retry later", 1},
        {"reject 1\n", true, automation_code::kCallRejected, "rejected", 1},
    };
    for (const RefusalCase& test : cases) {
        SCOPED_TRACE(std::string(test.scenario) + (test.withFilter ? "with the filter" : "without a filter"));
        ASSERT_NO_FATAL_FAILURE(StartCad(test.scenario));
        if (test.withFilter) RegisterAppFilter();
        AutomationRef application = RunningCadObject(kProgId);

        std::int64_t window = 0;
        EXPECT_EQ(ErrorCodeOf([&] { window = InvokeInteger(*application, "HWND"); }), test.expectedCode);
        if (test.expectedCode == 0) {
            EXPECT_EQ(window, cad->window());
        }
        EXPECT_EQ(LogCount(R"({"call":"HWND","on":"application","args":[],"answer":")" +
                           std::string(test.loggedAnswer) + "\"}"),
                  1);
        EXPECT_EQ(LogCount(R"("call":"HWND")"), test.hwndCallsLogged);
        // The refusal is used up: the CAD goes on serving.
        EXPECT_EQ(InvokeInteger(*application, "HWND"), cad->window());
        RevokeAppFilter();
    }
}

TEST_F(LinkIntegrationTest, AnUnregisteredProgIdIsReportedAtEachCall) {
    const struct {
        std::string progId;
        std::string message;
    } cases[] = {
        {"Nowhere.Application", "ProgID（クラス文字列）: \"Nowhere.Application\" は無効です．"},
        {"", "ProgID（クラス文字列）: \"\" は無効です．"},
    };
    ASSERT_NO_FATAL_FAILURE(StartCad(""));  // a CAD of another ProgID runs meanwhile
    for (const auto& test : cases) {
        messages.clear();
        EXPECT_FALSE(IsTargetCADActive(test.progId));
        EXPECT_FALSE(IsTargetCADActive(test.progId));
        EXPECT_EQ(messages, (std::vector<std::string>{test.message, test.message}));
    }
}

TEST_F(LinkIntegrationTest, ARegisteredCadThatHasEndedIsInactiveWithoutAMessage) {
    ASSERT_NO_FATAL_FAILURE(StartCad(""));
    EXPECT_TRUE(IsTargetCADActive(kProgId));
    EXPECT_EQ(cad->Stop(), 0);
    EXPECT_FALSE(IsTargetCADActive(kProgId));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LinkIntegrationTest, ACancelledPointPickFailsTheCallAndTheCadGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartCad("pick cancel\npick 100 50 0\n"));
    AutomationRef utility = InvokeObject(*InvokeObject(*RunningCadObject(kProgId), "ActiveDocument"), "Utility");
    const std::vector<Variant> args{OptionalArgument{}, std::string("左下基点を指示 : ")};

    EXPECT_EQ(ErrorCodeOf([&] { utility->Invoke("GetPoint", args); }), automation_code::kException);
    EXPECT_EQ(std::get<std::vector<double>>(utility->Invoke("GetPoint", args)), (std::vector<double>{100, 50, 0}));
    EXPECT_EQ(LogCount(R"({"event":"point cancelled"})"), 1);
    // The optional-argument marker and the prompt arrive as sent.
    EXPECT_EQ(LogCount(R"("call":"GetPoint","on":"utility","args":[)"), 2);
}

TEST_F(LinkIntegrationTest, WindowOperationsReachTheCadAndEscapeEndsTheSelection) {
    ASSERT_NO_FATAL_FAILURE(StartCad(""));  // nobody selects: the selection stays open until Escape
    AutomationPlatform& platform = CurrentPlatform();
    AutomationRef application = RunningCadObject(kProgId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    AutomationRef state = InvokeObject(*application, "GetAcadState");
    // The workflows keep only the low 32 bits of the handle.
    const WindowHandle window = static_cast<std::uint32_t>(InvokeInteger(*application, "HWND"));
    ASSERT_EQ(window, cad->window());

    EXPECT_FALSE(platform.IsIconic(window));
    platform.Restore(window);
    platform.SetForeground(window);
    EXPECT_EQ(platform.Foreground(), window);
    for (const char* member : {"IsIconic", "Restore", "SetForeground"}) {
        EXPECT_EQ(LogCount(R"({"call":")" + std::string(member) + R"(","on":"window","args":[]})"), 1) << member;
    }

    document->Invoke("SendCommand", {std::string(kSelect)});
    EXPECT_FALSE(InvokeBool(*state, "IsQuiescent"));
    platform.SendEscape();
    EXPECT_TRUE(InvokeBool(*state, "IsQuiescent"));
    EXPECT_EQ(LogCount(R"({"event":"cancelled","text":"SELECT"})"), 1);
}

// The user minimised the CAD: bringing it to the front restores it first.
TEST_F(LinkIntegrationTest, AMinimisedCadIsRestoredBeforeItIsBroughtToTheFront) {
    ASSERT_NO_FATAL_FAILURE(StartCad("minimise\n"));
    const WindowHandle window = static_cast<std::uint32_t>(InvokeInteger(*RunningCadObject(kProgId), "HWND"));
    EXPECT_TRUE(CurrentPlatform().IsIconic(window));
    BringCadWindowToFront(window);
    EXPECT_FALSE(CurrentPlatform().IsIconic(window));
    const std::vector<std::string> log = LogLines();
    const std::ptrdiff_t restored = LastIndexOf(log, R"({"call":"Restore","on":"window")");
    ASSERT_GE(restored, 0);
    EXPECT_GT(LastIndexOf(log, R"({"call":"SetForeground","on":"window")"), restored);
}

}  // namespace
