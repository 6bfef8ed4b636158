// The automation objects over a session: members, the call gate, cancelled picks, the log.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadsim/EventLog.h"
#include "cadsim/ScenarioUser.h"
#include "cadlink/standin/ServerRejection.h"
#include "cadsim/SimObjects.h"
#include "SimTestSupport.h"

namespace {

// Calls the automation objects by member name through Invoke, as a client would, and checks
// answers, error codes and log lines. Each test starts with a fresh session over an empty drawing,
// a headless window and a captured log, which MakeSimObjects joins into the objects under test. A
// test that needs a user calls Play first, because its steps supply the picks, refusals and window
// changes that later calls run into. The fields are built in the order they are declared, so log_,
// session_ and window_ must stay above objects_.
class Objects : public ::testing::Test {
protected:
    void Play(const std::string& scenario) {
        // The session is handed a bare pointer, so user_ has to own the player for as long as
        // calls can reach it.
        user_ = std::make_unique<ScenarioUser>(ParseScenario(scenario), session_, window_);
        session_.SetUser(user_.get());
    }
    // Asks the application again each time; std::get throws, and so fails the test, if the answer
    // is not an object reference.
    AutomationRef Document() { return std::get<AutomationRef>(objects_.application->Invoke("ActiveDocument")); }

    LogLines log_;
    CadSession session_{SimDrawing{}, log_.Log()};
    HeadlessWindow window_;
    // 4242 is the handle that HWND must give back. The objects work on window_ itself, so tests
    // can set or read its state directly.
    SimObjects objects_ = MakeSimObjects(session_, "BricscadApp.AcadApplication", 4242, window_);
    std::unique_ptr<ScenarioUser> user_;
};

// "retry later" for busy calls, outright rejection after them; the window always answers.
TEST_F(Objects, BusyThenRejectedThenServed) {
    Play("busy 2\nreject 1\n");
    // Turns the outcome of a call into a word to compare; an exception other than ServerRejection
    // escapes and fails the test.
    auto answer = [&](AutomationObject& target, const char* member) {
        try {
            target.Invoke(member);
            return std::string("served");
        } catch (const ServerRejection& rejection) {
            return std::string(rejection.retryLater() ? "later" : "rejected");
        }
    };
    AutomationObject& app = *objects_.application;
    // Comes before the gated calls to show that it uses up none of them: otherwise only one
    // "later" would follow instead of two.
    EXPECT_EQ(answer(*objects_.window, "IsIconic"), "served");
    EXPECT_EQ(answer(app, "HWND"), "later");
    EXPECT_EQ(answer(app, "HWND"), "later");
    EXPECT_EQ(answer(app, "HWND"), "rejected");
    EXPECT_EQ(answer(app, "HWND"), "served");
    // A refused call is logged as well, with the refusal as its answer.
    EXPECT_TRUE(log_.Contains(R"({"call":"HWND","on":"application","args":[],"answer":"retry later"})"));
}

TEST_F(Objects, ApplicationMembers) {
    EXPECT_EQ(std::get<std::int64_t>(objects_.application->Invoke("HWND")), 4242);
    try {
        objects_.application->Invoke("Quit");
        // Reached only when the unknown member was accepted.
        FAIL();
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kUnknownName);
    }
}

// A CAD answers the state member of its own kind and no other, so that a client that decides
// the kind wrongly fails against the stand-in as it would against the real CAD.
TEST_F(Objects, OnlyTheStateMemberOfTheProgIdsKindAnswers) {
    struct Case {
        const char* progId;
        const char* member;
    };
    // The two GCAD rows differ only in the number at the end, 23 or 24, yet expect different
    // members, so the name before it does not settle the kind.
    const Case cases[] = {
        {"BricscadApp.AcadApplication", "GetAcadState"}, {"GCAD.Application.23", "GetGcadState"},
        {"GCAD.Application.24", "GetAcadState"},         {"ZWCAD.Application", "GetZcadState"},
        {"AutoCAD.Application", "GetAcadState"},         {"Cadsim.Workflows", "GetAcadState"},
    };
    for (const Case& c : cases) {
        // New objects for each ProgID over the same session, which stays quiescent because no
        // command is sent here.
        SimObjects objects = MakeSimObjects(session_, c.progId, 1, window_);
        for (const char* member : {"GetAcadState", "GetGcadState", "GetZcadState"}) {
            const bool own = std::string(member) == c.member;
            try {
                // Returning at all is right only for the kind's own member; the other two must end
                // in the catch below.
                auto state = std::get<AutomationRef>(objects.application->Invoke(member));
                EXPECT_TRUE(own) << c.progId << " answers " << member;
                EXPECT_TRUE(std::get<bool>(state->Invoke("IsQuiescent")));
            } catch (const AutomationError& error) {
                EXPECT_FALSE(own) << c.progId << " refuses " << member;
                EXPECT_EQ(error.code(), automation_code::kUnknownName);
            }
        }
    }
    // Member names match whatever their case.
    EXPECT_NO_THROW(objects_.application->Invoke("getacadstate"));
}

TEST_F(Objects, SendCommandIsLoggedExactlyAndMakesTheCadBusy) {
    // A user without steps leaves the command unanswered, so the session is still busy when it is
    // asked.
    Play("");
    auto state = std::get<AutomationRef>(objects_.application->Invoke("GetAcadState"));
    Document()->Invoke("SendCommand", {std::string("(command \"SELECT\")\r")});
    // In the raw string \r is a backslash and a letter: the carriage return that was sent appears
    // escaped in the log, as do the quotes.
    EXPECT_TRUE(log_.Contains(R"({"call":"SendCommand","on":"document","args":["(command \"SELECT\")\r"]})"));
    EXPECT_FALSE(std::get<bool>(state->Invoke("IsQuiescent")));
    // The escape goes through the window object, and the state object fetched earlier reports the
    // change.
    objects_.window->Invoke("SendEscape");
    EXPECT_TRUE(std::get<bool>(state->Invoke("IsQuiescent")));
}

TEST_F(Objects, GetPointAnswersThreeNumbersOrFailsWhenCancelled) {
    Play("pick 1.5 2 0\npick cancel\n");
    auto utility = std::get<AutomationRef>(Document()->Invoke("Utility"));
    // OptionalArgument marks the base point as left out, so that the prompt can still come second.
    std::vector<Variant> args{OptionalArgument{}, std::string("左下基点を指示 : ")};
    EXPECT_EQ(std::get<std::vector<double>>(utility->Invoke("GetPoint", args)), (std::vector<double>{1.5, 2, 0}));
    try {
        utility->Invoke("GetPoint", args);
        FAIL();
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kException);
    }
}

TEST_F(Objects, GetPointTakesOnlyALeftOutOrThreeNumberBasePoint) {
    Play("pick 1 2 3\npick 4 5 6\n");
    auto utility = std::get<AutomationRef>(Document()->Invoke("Utility"));
    const std::string prompt = "点を指示: ";
    // An empty Variant is refused although a left-out argument is accepted, and arrays of two or
    // four numbers are refused as well.
    const Variant wrongBasePoints[] = {Variant{},       std::string("0,0,0"),      0.0,
                                       std::int64_t{0}, std::vector<double>{0, 0}, std::vector<double>{0, 0, 0, 0}};
    for (const Variant& basePoint : wrongBasePoints) {
        try {
            utility->Invoke("GetPoint", {basePoint, prompt});
            ADD_FAILURE() << "accepted base point of kind " << basePoint.index();
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.code(), automation_code::kTypeMismatch);
        }
    }
    // The refused calls used no pick.
    EXPECT_EQ(std::get<std::vector<double>>(utility->Invoke("GetPoint", {std::vector<double>{9, 9, 0}, prompt})),
              (std::vector<double>{1, 2, 3}));
    // Both arguments may be missing; this call takes the second pick.
    EXPECT_EQ(std::get<std::vector<double>>(utility->Invoke("GetPoint")), (std::vector<double>{4, 5, 6}));
}

// A client may send any double; the log must stay JSON whatever it sends.
TEST_F(Objects, NonFiniteArgumentsAreLoggedAsValidJson) {
    Play("pick 0 0 0\n");
    auto utility = std::get<AutomationRef>(Document()->Invoke("Utility"));
    const double inf = std::numeric_limits<double>::infinity();
    // The base point is one argument that is itself an array, hence the nested brackets in the
    // logged args.
    utility->Invoke("GetPoint", {std::vector<double>{std::nan(""), inf, -inf}});
    EXPECT_TRUE(log_.Contains(R"({"call":"GetPoint","on":"utility","args":[["NaN","Infinity","-Infinity"]]})"));
}

// A long value is logged as its beginning, cut before the character that would not fit whole,
// and its length: 11 bytes and 1,361 characters of 3 bytes are the 4,094 of 4,096 that fit.
TEST_F(Objects, ALongArgumentIsLoggedAsItsBeginningAndItsLength) {
    std::string text = "LASTPOINT \"";
    for (int i = 0; i < 100'000; ++i) text += "図";
    Document()->Invoke("SendCommand", {text});
    // The quote is escaped in the logged text, but the length counts the bytes as sent: 11 + 3 *
    // 100,000 = 300,011.
    std::string beginning = "LASTPOINT \\\"";
    for (int i = 0; i < 1361; ++i) beginning += "図";
    const std::string logged =
        R"({"call":"SendCommand","on":"document","args":[{"cut":")" + beginning + R"(","bytes":300011}]})";
    EXPECT_TRUE(log_.Contains(logged));
    for (const std::string& line : log_.lines) EXPECT_LT(line.size(), 2 * kLoggedTextBytes) << line.substr(0, 80);
}

TEST_F(Objects, WrongArgumentsAreAutomationErrors) {
    auto code = [&](const std::vector<Variant>& args) {
        try {
            Document()->Invoke("SendCommand", args);
        } catch (const AutomationError& error) {
            return error.code();
        }
        // Stands for a call that raised no error.
        return 0;
    };
    EXPECT_EQ(code({}), automation_code::kBadParamCount);
    EXPECT_EQ(code({std::int64_t{3}}), automation_code::kTypeMismatch);
}

// The user minimises the CAD and another program takes the foreground once the pick is done:
// the window is iconic, and the next SetForeground is refused while the one after it works.
TEST_F(Objects, WindowStepsMinimiseAndTakeTheForegroundAway) {
    Play("pick 1 2 3\nminimise\nforeground-away\n");
    AutomationObject& window = *objects_.window;
    // Puts the window in front first, so that the loss of the foreground further down can only
    // come from the scenario.
    window.Invoke("SetForeground");
    EXPECT_FALSE(std::get<bool>(window.Invoke("IsIconic")));

    auto utility = std::get<AutomationRef>(Document()->Invoke("Utility"));
    // Using the pick releases both window steps before the next call looks at the window.
    utility->Invoke("GetPoint");
    EXPECT_TRUE(std::get<bool>(window.Invoke("IsIconic")));
    EXPECT_FALSE(window_.foreground);
    EXPECT_TRUE(log_.Contains(R"({"event":"scenario","text":"foreground-away"})"));

    window.Invoke("Restore");
    // The refusal is an answer of false, not an error, and it is spent by this one call.
    EXPECT_FALSE(std::get<bool>(window.Invoke("SetForeground")));
    EXPECT_FALSE(window_.foreground);
    EXPECT_TRUE(std::get<bool>(window.Invoke("SetForeground")));
    EXPECT_TRUE(window_.foreground);
}

TEST_F(Objects, HeadlessWindowKeepsItsState) {
    // Set on the port directly, without a scenario, to show that the window object reads and
    // changes this same state.
    window_.minimised = true;
    EXPECT_TRUE(std::get<bool>(objects_.window->Invoke("IsIconic")));
    objects_.window->Invoke("Restore");
    objects_.window->Invoke("SetForeground");
    EXPECT_FALSE(std::get<bool>(objects_.window->Invoke("IsIconic")));
    EXPECT_TRUE(window_.foreground);
}

}  // namespace
