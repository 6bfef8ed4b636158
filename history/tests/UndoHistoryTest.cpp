/*
 * Drives UndoHistory with snapshots told apart by one number and checks which state each undo or
 * redo lands on. The fixture puts a variable in place of the history's clock, so whether two steps
 * of a run are joined depends on the pauses a test asks for, not on how fast it runs. SetUp leaves
 * a present state with camera x 0 and nothing to undo, and the tests count their steps from there.
 */
#include "history/UndoHistory.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A state told apart by its camera x.
Snapshot At(std::int32_t x) {
    Snapshot snapshot = SnapshotOfScene(Scene{}, nullptr);
    snapshot.CameraX = x;
    return snapshot;
}

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the member at each call, so moving now on is enough to move the
        // history's time.
        history.Now = [this] { return now; };
        history.Reset(At(0));
    }
    // A step of the given run, the clock moved on by after before it.
    void Step(std::int32_t x, const std::string& run = {}, UndoHistory::Clock::duration after = 10ms) {
        now += after;
        history.Record("step " + std::to_string(x), At(x), run);
    }

    UndoHistory history;
    UndoHistory::Clock::time_point now{};
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStepsBothWays) {
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Undo(), nullptr);
    Step(1);
    Step(2);
    EXPECT_EQ(history.UndoLabel(), "step 2");

    ASSERT_NE(history.Undo(), nullptr);
    EXPECT_EQ(history.Present().CameraX, 1);
    EXPECT_EQ(history.UndoLabel(), "step 1");
    EXPECT_EQ(history.RedoLabel(), "step 2");
    // Undo moves first and returns the state it arrives at, here from 1 back to 0.
    EXPECT_EQ(history.Undo()->CameraX, 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo()->CameraX, 1);
    EXPECT_EQ(history.Redo()->CameraX, 2);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Redo(), nullptr);
}

TEST_F(UndoHistoryTest, ANewStepAfterAnUndoDropsTheStepsToRedo) {
    Step(1);
    Step(2);
    history.Undo();
    Step(3);
    EXPECT_FALSE(history.CanRedo());
    // Step 3 was recorded on top of state 1, so undoing it leads to 1 and not to the dropped 2.
    EXPECT_EQ(history.Undo()->CameraX, 1);
}

TEST_F(UndoHistoryTest, TheDepthKeepsTheNewestStepsAndDropsTheOldest) {
    // With the state of the reset these are 102 states, 0 to 101. A hundred steps join 101 states,
    // so 1 to 101 stay and 0 falls out.
    for (std::int32_t x = 1; x <= 101; ++x) Step(x);
    EXPECT_EQ(history.UndoCount(), 100u);
    const Snapshot* state = nullptr;
    while (history.CanUndo()) state = history.Undo();
    EXPECT_EQ(state->CameraX, 1) << "the state before the first step is gone";
    EXPECT_EQ(history.RedoCount(), 100u);
}

TEST_F(UndoHistoryTest, AnActionThatChangesNoWorkIsNoStepAndLeavesTheTexts) {
    Step(1);
    // Its camera x equals that of the present state, so only the text and the drawing flag differ.
    Snapshot refused = At(1);
    refused.texts.scale = "abc";
    refused.drawing.planForPan = true;
    history.Record("表示尺度", refused);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.Present().texts.scale, "");
    EXPECT_TRUE(history.Present().drawing.planForPan) << "the camera view as it is drawn now";
}

TEST_F(UndoHistoryTest, AQuickRunOfOneControlIsOneStep) {
    const struct {
        const char* what;
        const char* secondRun;
        UndoHistory::Clock::duration pause;
        std::size_t steps;
    } cases[] = {
        {"clicks in quick succession", "pan", 200ms, 1},
        {"a pause between them", "pan", 2s, 2},
        {"another control", "swing", 200ms, 2},
        {"no run", "", 200ms, 2},
    };
    // The reset clears the steps of the case before, as all cases share one history. A joined step
    // leads from 0 straight to 2, so a single undo gives 0.
    for (const auto& c : cases) {
        history.Reset(At(0));
        Step(1, "pan");
        Step(2, c.secondRun, c.pause);
        EXPECT_EQ(history.UndoCount(), c.steps) << c.what;
        history.Undo();
        if (c.steps == 1) {
            EXPECT_EQ(history.Present().CameraX, 0) << c.what;
        }
    }
}

TEST_F(UndoHistoryTest, ARunEndsAtAnUndo) {
    Step(1);
    Step(2, "pan");
    Step(3, "pan");
    // Steps 2 and 3 are joined, so this goes from 3 to 1.
    history.Undo();
    Step(4, "pan");  // joined to nothing: the step before is not of the run
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.Undo()->CameraX, 1);
}

TEST_F(UndoHistoryTest, ARunThatComesBackToWhereItBeganIsNoStep) {
    Step(5);
    Step(6, "pan");
    // The run began at 5 and is there again, so its step is taken out and the count falls from 2
    // to 1.
    Step(5, "pan");
    EXPECT_EQ(history.UndoCount(), 1u);
    Step(7, "pan");  // a new step, not joined to the step before the run
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.Undo()->CameraX, 5);
}

}  // namespace
