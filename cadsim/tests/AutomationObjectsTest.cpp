// The automation objects over a session: members, the call gate, cancelled picks, the log.
#include <gtest/gtest.h>

#include "ScenarioUser.h"
#include "ServerRejection.h"
#include "SimObjects.h"
#include "SimTestSupport.h"

namespace {

class Objects : public ::testing::Test {
protected:
    void Play(const std::string& scenario) {
        user_ = std::make_unique<ScenarioUser>(ParseScenario(scenario), session_);
        session_.SetUser(user_.get());
    }
    AutomationRef Document() { return std::get<AutomationRef>(objects_.application->Invoke("ActiveDocument")); }

    LogLines log_;
    CadSession session_{SimDrawing{}, log_.Log()};
    HeadlessWindow window_;
    SimObjects objects_ = MakeSimObjects(session_, 4242, window_);
    std::unique_ptr<ScenarioUser> user_;
};

// "retry later" for busy calls, outright rejection after them; the window always answers.
TEST_F(Objects, BusyThenRejectedThenServed) {
    Play("busy 2\nreject 1\n");
    auto answer = [&](AutomationObject& target, const char* member) {
        try {
            target.Invoke(member);
            return std::string("served");
        } catch (const ServerRejection& rejection) {
            return std::string(rejection.retryLater() ? "later" : "rejected");
        }
    };
    AutomationObject& app = *objects_.application;
    EXPECT_EQ(answer(*objects_.window, "IsIconic"), "served");
    EXPECT_EQ(answer(app, "HWND"), "later");
    EXPECT_EQ(answer(app, "HWND"), "later");
    EXPECT_EQ(answer(app, "HWND"), "rejected");
    EXPECT_EQ(answer(app, "HWND"), "served");
    EXPECT_TRUE(log_.Contains(R"({"call":"HWND","on":"application","args":[],"answer":"retry later"})"));
}

TEST_F(Objects, ApplicationMembers) {
    EXPECT_EQ(std::get<std::int64_t>(objects_.application->Invoke("HWND")), 4242);
    for (const char* state : {"GetAcadState", "GetGcadState", "GetZcadState", "getacadstate"}) {
        auto object = std::get<AutomationRef>(objects_.application->Invoke(state));
        EXPECT_TRUE(std::get<bool>(object->Invoke("IsQuiescent"))) << state;
    }
    try {
        objects_.application->Invoke("Quit");
        FAIL();
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kUnknownName);
    }
}

TEST_F(Objects, SendCommandIsLoggedExactlyAndMakesTheCadBusy) {
    Play("");
    auto state = std::get<AutomationRef>(objects_.application->Invoke("GetAcadState"));
    Document()->Invoke("SendCommand", {std::string("(command \"SELECT\")\r")});
    EXPECT_TRUE(log_.Contains(R"({"call":"SendCommand","on":"document","args":["(command \"SELECT\")\r"]})"));
    EXPECT_FALSE(std::get<bool>(state->Invoke("IsQuiescent")));
    objects_.window->Invoke("SendEscape");
    EXPECT_TRUE(std::get<bool>(state->Invoke("IsQuiescent")));
}

TEST_F(Objects, GetPointAnswersThreeNumbersOrFailsWhenCancelled) {
    Play("pick 1.5 2 0\npick cancel\n");
    auto utility = std::get<AutomationRef>(Document()->Invoke("Utility"));
    std::vector<Variant> args{OptionalArgument{}, std::string("左下基点を指示 : ")};
    EXPECT_EQ(std::get<std::vector<double>>(utility->Invoke("GetPoint", args)), (std::vector<double>{1.5, 2, 0}));
    try {
        utility->Invoke("GetPoint", args);
        FAIL();
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kException);
    }
}

TEST_F(Objects, WrongArgumentsAreAutomationErrors) {
    auto code = [&](const std::vector<Variant>& args) {
        try {
            Document()->Invoke("SendCommand", args);
        } catch (const AutomationError& error) {
            return error.code();
        }
        return 0;
    };
    EXPECT_EQ(code({}), automation_code::kBadParamCount);
    EXPECT_EQ(code({std::int64_t{3}}), automation_code::kTypeMismatch);
}

TEST_F(Objects, HeadlessWindowKeepsItsState) {
    window_.minimised = true;
    EXPECT_TRUE(std::get<bool>(objects_.window->Invoke("IsIconic")));
    objects_.window->Invoke("Restore");
    objects_.window->Invoke("SetForeground");
    EXPECT_FALSE(std::get<bool>(objects_.window->Invoke("IsIconic")));
    EXPECT_TRUE(window_.foreground);
}

}  // namespace
