// A CAD that never answers (stopped, or busy for ever) against the link's client and against
// zepra-cad, each in a process of its own: the wait always has a way out, and a call given up
// leaves nothing behind that the next call could take for its answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>

#include "cadlink/Connection.h"
#include "cadlink/MessageFilter.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/LinkFolder.h"
#include "testsupport/AutomationErrorCode.h"
#include "testsupport/StoppedProcess.h"

namespace {

constexpr const char* kProgId = "BricscadApp.AcadApplication";
constexpr int kExitTimedOut = 7;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

class UnansweredCadTest : public testing::Test {
protected:
    ~UnansweredCadTest() override {
        SetProcessMessagesHook(nullptr);
        if (filter) filter->RevokeFilter();
    }

    std::unique_ptr<CadsimProcess> StartCad(const std::string& scenario) {
        std::ofstream(folder.File("user.scenario")) << scenario;
        auto cad = std::make_unique<CadsimProcess>(
            std::vector<std::string>{"--headless", "--scenario", folder.File("user.scenario")});
        EXPECT_TRUE(cad->ready());
        return cad;
    }
    void RegisterFilter() {
        filter = TMessageFilter::Create();
        filter->RegisterFilter();
    }
    ToolRun ZepraCad(const std::vector<std::string>& args) const {
        const std::string out = folder.File("zepra-cad.out"), err = folder.File("zepra-cad.err");
        ChildProcess zepraCad(ZEPRA_CAD_PROGRAM, args, ChildStreams::ToFiles(out, err));
        const int status = zepraCad.Wait();
        return {ExitCodeOf(status), ReadBytes(out), ReadBytes(err)};
    }

    LinkFolder folder;  // first in, last out: cadsim ends before its folder goes
    TMessageFilter* filter = nullptr;
};

// The user turns to ZEPRA while the CAD hangs and answers the dialog with キャンセル.
TEST_F(UnansweredCadTest, TheUserLeavesAStoppedCadAndTheNextCallIsNotAnsweredByTheLateAnswer) {
    auto cad = StartCad("");
    ASSERT_TRUE(cad->ready());
    AutomationRef application = RunningCadObject(kProgId);
    RegisterFilter();
    std::vector<CadWaitReason> asked;
    filter->Decisions.SetQuestion([&](CadWaitReason reason) {
        asked.push_back(reason);
        return CadWaitChoice::Cancel;
    });
    int serviced = 0;
    SetProcessMessagesHook([&] {
        ++serviced;
        filter->Decisions.UserTurnedToProgram();
    });
    {
        const StoppedProcess stopped(cad->pid());
        EXPECT_EQ(ErrorCodeOf([&] { application->Invoke("ActiveDocument"); }), automation_code::kCallCanceled);
    }
    EXPECT_EQ(asked, std::vector<CadWaitReason>{CadWaitReason::NotAnswering});
    EXPECT_GT(serviced, 1);  // the windows were serviced while the call waited

    // Awake again, the CAD answers the abandoned call; that connection is closed and tells so,
    // and a new one gets its own answers.
    EXPECT_EQ(ErrorCodeOf([&] { application->Invoke("HWND"); }), automation_code::kDisconnected);
    EXPECT_EQ(InvokeInteger(*RunningCadObject(kProgId), "HWND"), cad->window());
}

TEST_F(UnansweredCadTest, ACadBusyForEverIsGivenUpWhenTheTimeRunsOut) {
    auto cad = StartCad("busy 1000000\n");
    ASSERT_TRUE(cad->ready());
    AutomationRef application = RunningCadObject(kProgId);
    RegisterFilter();
    filter->Decisions.SetCallTimeoutMs(1500);
    // Half-way between two tries: the wait between them gives up.
    EXPECT_EQ(ErrorCodeOf([&] { application->Invoke("ActiveDocument"); }), automation_code::kCallCanceled);
    EXPECT_TRUE(filter->Decisions.TimedOut());
}

TEST_F(UnansweredCadTest, ZepraCadEndsWithItsMessageWhenAStoppedCadRunsOutTheTimeout) {
    auto cad = StartCad("");
    ASSERT_TRUE(cad->ready());
    const StoppedProcess stopped(cad->pid());
    const ToolRun run = ZepraCad({"--timeout", "2", kProgId, "status"});
    EXPECT_EQ(run.status, kExitTimedOut) << run.out << run.err;
    EXPECT_NE(run.err.find("CAD が 2 秒待っても応答しませんでした"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("実行: あり"), std::string::npos) << run.out;
}

TEST_F(UnansweredCadTest, ZepraCadEndsACaptureOnACadBusyForEver) {
    auto cad = StartCad("busy 1000000\n");
    ASSERT_TRUE(cad->ready());
    const ToolRun run =
        ZepraCad({kProgId, "capture", "right", "--scene", folder.File("house.scene"), "--timeout", "0.5"});
    EXPECT_EQ(run.status, kExitTimedOut) << run.out << run.err;
    EXPECT_NE(run.err.find("CAD が 0.5 秒待っても応答しませんでした"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.File("house.scene")));
}

}  // namespace
