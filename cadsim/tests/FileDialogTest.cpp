// FILEDIA 1, as a CAD starts: a typed DXFOUT opens a modal file dialog, and while it is open
// every automation call is refused as busy, until the user cancels it. A client that forgets
// "FILEDIA 0 " before its DXFOUT gets no file and a CAD that stays busy.
#include <gtest/gtest.h>

#include <filesystem>

#include "cadsim/Scenario.h"
#include "cadsim/ScenarioUser.h"
#include "cadlink/standin/ServerRejection.h"
#include "cadsim/SimObjects.h"
#include "SimTestSupport.h"

namespace {

constexpr const char* kProgId = "BricscadApp.AcadApplication";

class FileDialog : public ::testing::Test {
protected:
    void Play(const std::string& scenario) {
        user_ = std::make_unique<ScenarioUser>(ParseScenario(scenario), session_, window_);
        session_.SetUser(user_.get());
    }
    // "served", or how the call was refused.
    static std::string Answer(AutomationObject& target, const std::string& member,
                              const std::vector<Variant>& args = {}) {
        try {
            target.Invoke(member, args);
            return "served";
        } catch (const ServerRejection& rejection) {
            return rejection.retryLater() ? "later" : "rejected";
        }
    }
    std::string Send(const std::string& text) { return Answer(*document_, "SendCommand", {text}); }
    std::string Poll() { return Answer(*state_, "IsQuiescent"); }
    std::string DxfOut() const { return "DXFOUT \"" + exchange_ + "\"\rO P \rV 2000 16\r"; }

    LogLines log_;
    CadSession session_{SimDrawing{{}, {}, {Entity(SimLine{{0, 0, 0}, {1, 1, 0}})}}, log_.Log()};
    HeadlessWindow window_;
    SimObjects objects_ = MakeSimObjects(session_, kProgId, 4242, window_);
    AutomationRef document_ = std::get<AutomationRef>(objects_.application->Invoke("ActiveDocument", {}));
    AutomationRef state_ = std::get<AutomationRef>(objects_.application->Invoke("GetAcadState", {}));
    std::unique_ptr<ScenarioUser> user_;
    TempFolder folder_{"file-dialog"};
    std::string exchange_ = folder_.File("exchange.dxf");
};

TEST_F(FileDialog, RefusesEveryCallAsBusyUntilTheScenarioClosesIt) {
    Play("close-file-dialog\n");
    ASSERT_EQ(Send(DxfOut()), "served");
    EXPECT_TRUE(log_.Contains(R"({"event":"file dialog","text":"DXFOUT"})"));
    EXPECT_EQ(Answer(*objects_.window, "IsIconic"), "served") << "the window is no automation call";
    EXPECT_EQ(Poll(), "later");  // the user closes the dialog meanwhile
    EXPECT_EQ(Poll(), "served");
    EXPECT_TRUE(session_.IsQuiescent());
    EXPECT_FALSE(std::filesystem::exists(exchange_)) << "a cancelled save dialog writes nothing";
    EXPECT_TRUE(log_.Contains(R"({"event":"cancelled","text":"DXFOUT"})"));
    // What was typed behind the command waited and then ran at the command prompt.
    EXPECT_TRUE(log_.Contains(R"({"event":"unknown command","text":")" + exchange_ + R"("})"));
}

TEST_F(FileDialog, StaysOpenWithoutAUserAndEscapeClosesIt) {
    Play("");
    ASSERT_EQ(Send(DxfOut()), "served");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Poll(), "later");
        EXPECT_EQ(Send("FILEDIA 0 "), "later");
        EXPECT_EQ(Answer(*objects_.application, "HWND"), "later");
    }
    EXPECT_EQ(Answer(*objects_.window, "SendEscape"), "served");  // the key reaches the dialog
    EXPECT_EQ(Poll(), "served");
    EXPECT_FALSE(std::filesystem::exists(exchange_));
}

// The texts that the capture sends around its DXFOUT, with and without "FILEDIA 0 ".
struct CaptureCase {
    const char* name;
    bool filedia0;
    const char* afterDxfOut;  // how the CAD answers "FILEDIA 1 " that follows
    bool written;
};

class CaptureTexts : public FileDialog, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureTexts, DxfOutWritesOnlyWithTheDialogSwitchedOff) {
    Play("select all\n");
    ASSERT_EQ(Send("(command \"SELECT\")\r"), "served");
    ASSERT_EQ(Poll(), "served");
    ASSERT_TRUE(session_.IsQuiescent());
    if (GetParam().filedia0) {
        ASSERT_EQ(Send("FILEDIA 0 "), "served");
    }
    ASSERT_EQ(Send(DxfOut()), "served");
    EXPECT_EQ(Send("FILEDIA 1 "), GetParam().afterDxfOut);
    EXPECT_EQ(std::filesystem::exists(exchange_), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureTexts,
                         ::testing::Values(CaptureCase{"WithFiledia0", true, "served", true},
                                           CaptureCase{"ForgettingFiledia0", false, "later", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real CAD shows no dialog to a command run from Lisp, whatever FILEDIA says.
TEST(FileDialogLisp, DxfOutFromLispTakesTheNameOnTheCommandLine) {
    TempFolder folder("file-dialog-lisp");
    CadContext cad;
    ASSERT_TRUE(cad.fileDialogs);
    CommandLine commands(cad);
    commands.Type("(command \"DXFOUT\" \"" + folder.File("lisp.dxf") + "\" \"16\")\r");
    EXPECT_FALSE(commands.DialogOpen());
    EXPECT_TRUE(commands.Idle());
    EXPECT_TRUE(std::filesystem::exists(folder.File("lisp.dxf")));
}

TEST(FileDialogScenario, CloseFileDialogIsAStep) {
    auto steps = ParseScenario("close-file-dialog\n");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, ScenarioStep::Kind::CloseFileDialog);
    EXPECT_THROW(ParseScenario("close-file-dialog now\n"), ScenarioError);
}

}  // namespace
