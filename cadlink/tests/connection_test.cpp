/*
 * Checks how a running CAD is found, waited for and cancelled in, against a scripted platform and
 * a scripted CAD instead of real ones. Both write into one shared event list, as does the
 * message-processing hook, so a test can compare the exact order of sleeps, window operations and
 * calls. The fixture installs the platform, the hook and the message handler for the whole process
 * and takes them out again afterwards. A lookup goes from ProgID to class id to running object,
 * and a test scripts each step by filling the two maps.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cadlink/Connection.h"

namespace {

using Events = std::vector<std::string>;

// A platform with a scripted registry and windows that logs its sleeps and its window
// operations into the shared event list.
class ScriptedPlatform : public AutomationPlatform {
public:
    explicit ScriptedPlatform(Events& events) : events_(events) {}
    std::map<std::string, std::string> classes;    // ProgID -> class id
    std::map<std::string, AutomationRef> running;  // class id -> object
    bool minimised = false;                        // every window
    bool refusesFront = false;                     // SetForeground leaves the foreground where it is
    WindowHandle foreground = 0;

    std::optional<std::string> ClassFromProgID(const std::string& progId) override {
        auto found = classes.find(progId);
        if (found == classes.end()) return std::nullopt;
        return found->second;
    }
    AutomationRef ActiveObject(const std::string& classId) override {
        auto found = running.find(classId);
        return found == running.end() ? nullptr : found->second;
    }
    bool IsIconic(WindowHandle) override { return minimised; }
    void Restore(WindowHandle window) override {
        events_.push_back("restore " + std::to_string(window));
        minimised = false;
    }
    void SetForeground(WindowHandle window) override {
        events_.push_back("foreground " + std::to_string(window));
        // A refusal is logged like a success and leaves foreground unchanged, so only a caller
        // that reads Foreground() back can notice it.
        if (!refusesFront) foreground = window;
    }
    WindowHandle Foreground() override { return foreground; }
    void SendEscape() override { events_.push_back("escape"); }
    void SleepMs(int milliseconds) override { events_.push_back("sleep " + std::to_string(milliseconds)); }
    // Leaves no event, so the expected lists do not show whether it was called.
    void ForceForeground(WindowHandle) override {}

private:
    Events& events_;
};

// The CAD's application and state object in one: logs each call; IsQuiescent answers false
// a given number of times.
class ScriptedCad : public AutomationObject {
public:
    ScriptedCad(Events& events, int busyChecks) : events_(events), busyChecks_(busyChecks) {}
    std::shared_ptr<ScriptedCad> self;
    bool failState = false;

    Variant Invoke(const std::string& member, const std::vector<Variant>&) override {
        events_.push_back(member);
        // Counts down on each check: with busyChecks 2 the answers are false, false, true, and
        // true from then on.
        if (member == "IsQuiescent") return busyChecks_-- <= 0;
        // Comes after the logging, so the failing member still appears in the event list, and
        // after IsQuiescent, which does not fail this way.
        if (failState) throw AutomationError(automation_code::kDisconnected, "gone");
        // Every other member returns this same object, which therefore serves as application,
        // document and state. Cad() must have set self, or the reference would be null.
        return AutomationRef(self);
    }

private:
    Events& events_;
    int busyChecks_;
};

class ConnectionTest : public testing::Test {
protected:
    ConnectionTest() : platform(events) {
        UseAutomationPlatform(&platform);
        SetProcessMessagesHook([this] { events.push_back("process"); });
        SetConnectionMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    // Runs before the members are destroyed, so the process-wide hooks do not outlive the platform
    // and the lists they point to.
    ~ConnectionTest() override {
        UseAutomationPlatform(nullptr);
        SetProcessMessagesHook(nullptr);
        SetConnectionMessageHandler(nullptr);
    }
    std::shared_ptr<ScriptedCad> Cad(int busyChecks) {
        auto cad = std::make_shared<ScriptedCad>(events, busyChecks);
        cad->self = cad;  // a cycle, ended in TearDown
        cads.push_back(cad);
        return cad;
    }
    void TearDown() override {
        // Each CAD holds a reference to itself and would never be freed. The list still owns it
        // during the reset, so it is not destroyed while its own member is being cleared.
        for (auto& cad : cads) cad->self.reset();
    }

    // Declared before platform, which is constructed with a reference to it.
    Events events;
    std::vector<std::string> messages;
    ScriptedPlatform platform;
    std::vector<std::shared_ptr<ScriptedCad>> cads;
};

TEST_F(ConnectionTest, AnUnregisteredProgIdShowsItsMessageOncePerCall) {
    EXPECT_FALSE(IsTargetCADActive("No.Such.Cad"));
    EXPECT_FALSE(IsTargetCADActive(""));
    EXPECT_EQ(messages, (std::vector<std::string>{"ProgID（クラス文字列）: \"No.Such.Cad\" は無効です．",
                                                  "ProgID（クラス文字列）: \"\" は無効です．"}));
}

TEST_F(ConnectionTest, ARegisteredCadIsActiveOnlyWhileItRuns) {
    platform.classes["My.Cad"] = "{class}";
    // A registered CAD that is not running gives false without a message; the message is kept for
    // a ProgID that has no class.
    EXPECT_FALSE(IsTargetCADActive("My.Cad"));
    platform.running["{class}"] = Cad(0);
    EXPECT_TRUE(IsTargetCADActive("My.Cad"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConnectionTest, RunningCadObjectNamesWhyThereIsNone) {
    auto codeOf = [](const std::string& progId) {
        try {
            RunningCadObject(progId);
        } catch (const AutomationError& error) {
            return error.code();
        }
        // Reached when nothing was thrown; 0 then fails the comparison with either expected code.
        return 0;
    };
    platform.classes["My.Cad"] = "{class}";
    EXPECT_EQ(codeOf("No.Such.Cad"), automation_code::kClassString);
    EXPECT_EQ(codeOf("My.Cad"), automation_code::kUnavailable);
    platform.running["{class}"] = Cad(0);
    EXPECT_EQ(RunningCadObject("My.Cad"), platform.running["{class}"]);
}

struct WaitCase {
    const char* progId;
    int busyChecks;
    Events expected;
};

class WaitCADQuiescentTest : public ConnectionTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitCADQuiescentTest, PollsInTheOrderOfItsCadKind) {
    const WaitCase& c = GetParam();
    WaitCADQuiescent(c.progId, *Cad(c.busyChecks), 200);
    EXPECT_EQ(events, c.expected);
}

// The ProgID decides which state member is asked for and in what order. Two busy answers make
// three rounds of sleep, process, state and IsQuiescent, then one closing sleep after the idle
// answer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WaitCADQuiescentTest,
    testing::Values(
        // Idle from the start: one test between two sleeps.
        WaitCase{
            "BricscadApp.AcadApplication", 0, {"sleep 200", "process", "GetAcadState", "IsQuiescent", "sleep 200"}},
        WaitCase{"BricscadApp.AcadApplication",
                 2,
                 {"sleep 200", "process", "GetAcadState", "IsQuiescent", "sleep 200", "process", "GetAcadState",
                  "IsQuiescent", "sleep 200", "process", "GetAcadState", "IsQuiescent", "sleep 200"}},
        WaitCase{"Gcad.Application.23",
                 1,
                 {"sleep 200", "process", "GetGcadState", "IsQuiescent", "sleep 200", "process", "GetGcadState",
                  "IsQuiescent", "sleep 200"}},
        WaitCase{"ZWCAD.Application", 0, {"sleep 200", "process", "GetZcadState", "IsQuiescent", "sleep 200"}},
        // AUTO processes messages before it sleeps and reads ActiveDocument once first.
        WaitCase{"AutoCAD.Application",
                 1,
                 {"sleep 200", "process", "process", "ActiveDocument", "GetAcadState", "IsQuiescent", "process",
                  "sleep 200", "GetAcadState", "IsQuiescent", "sleep 200"}}));

TEST_F(ConnectionTest, AFailingCallEndsTheWaitWithItsError) {
    // The five busy checks are never used: the first request for the state object already throws.
    auto cad = Cad(5);
    cad->failState = true;
    try {
        WaitCADQuiescent("BricscadApp.AcadApplication", *cad, 200);
        FAIL() << "the wait returned";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kDisconnected);
    }
    // The error ends the wait at once, with neither another round nor the closing sleep.
    EXPECT_EQ(events, (Events{"sleep 200", "process", "GetAcadState"}));
}

struct CancelCase {
    const char* name;
    bool minimised, refusesFront;
    Events expected;
};

class CancelInCadTest : public ConnectionTest, public testing::WithParamInterface<CancelCase> {};

// キャンセル in the server-busy box, the user in ZEPRA's box meanwhile: the CAD must stop
// waiting for its point, and Escape must never go to another window.
TEST_P(CancelInCadTest, BringsTheWorkflowsCadForwardAndSendsItEscape) {
    constexpr WindowHandle kCad = 7, kZepraBox = 99;
    // CancelInCad takes no window, so this call determines which one it uses. It logs events of
    // its own, hence the clear.
    BringCadWindowToFront(kCad);
    events.clear();
    // Set after the call above, which may have left the CAD in front; the Escape then depends on
    // CancelInCad bringing it forward itself.
    platform.foreground = kZepraBox;
    platform.minimised = GetParam().minimised;
    platform.refusesFront = GetParam().refusesFront;
    CancelInCad();
    EXPECT_EQ(events, GetParam().expected);
}

// KeptBehind ends without an escape: the foreground is still window 99, which would have received
// the key. A minimised window is restored before it is brought forward.
INSTANTIATE_TEST_SUITE_P(Cases, CancelInCadTest,
                         testing::Values(CancelCase{"Shown", false, false, {"foreground 7", "escape"}},
                                         CancelCase{"Minimised", true, false, {"restore 7", "foreground 7", "escape"}},
                                         CancelCase{"KeptBehind", false, true, {"foreground 7"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
