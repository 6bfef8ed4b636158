// The capture and insert workflows against the stand-in CAD as a real process: what cadsim
// received, what landed in the scene, and how every way out leaves the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "workflows/CaptureWorkflow.h"
#include "cadlink/Connection.h"
#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "workflows/InsertContent.h"
#include "workflows/InsertWorkflow.h"
#include "cadlink/MessageFilter.h"
#include "workflows/SceneFromViews.h"
#include "ScriptedWindow.h"
#include "platform/NativePath.h"
#include "testsupport/CadsimLog.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/LineBounds.h"
#include "testsupport/LinkFolder.h"

namespace {

// The simulator registers under this name and the workflows look for it there, so both sides have
// to use the same one.
constexpr const char* kProgId = "Cadsim.Workflows";

// How many lines a capture takes from one view's own file.
std::size_t LinesInViewFile(const char* name) {
    // Flattens the file in the way a capture does, so a circle counts as its chords. Counting the
    // entities as read would not match the scene.
    DxfRecordArrays arrays;
    DxfRead(arrays, std::string(ZEPRA_SAMPLES_DIR) + "/" + name);
    FlattenForCapture(arrays);
    return arrays.DxfLines.size();
}

// The texts of the JSON strings in one log line's "args" array.
std::vector<std::string> JsonStrings(const std::string& line, std::size_t from) {
    std::vector<std::string> texts;
    // Here i stands on an opening quote, and the inner loop moves it to the closing one, so the
    // next search begins behind that string. A search from "args" itself yields that key as text 0
    // and the first argument as text 1.
    for (std::size_t i = line.find('"', from); i != std::string::npos && i < line.size(); i = line.find('"', i + 1)) {
        std::string text;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] != '\\') {
                text += line[i];
                continue;
            }
            // The character after a backslash is taken here, so an escaped quote does not end the
            // string. \r and \n become the control characters; another escaped character stands
            // for itself.
            const char next = line[++i];
            text += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        }
        texts.push_back(text);
    }
    return texts;
}

// Each test writes a scenario, starts the simulator with it, runs captures or inserts through the
// scripted window, and then compares the scene, the window and the log. The simulator works
// through the scenario step by step, so the order of the steps has to match the order of the
// workflow's calls.
class WorkflowsAgainstCadsim : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder as Windows users have it: a space and Japanese characters.
        programFolder = folder.Path() / std::filesystem::path(u8"Program Files 山田");
        std::filesystem::create_directories(programFolder);
        // Only the path counts: no program is put there. The workflows name their exchange files
        // from it and write them into its folder.
        exePath = (programFolder / "zepra").string();
        filter = TMessageFilter::Create();
        filter->RegisterFilter();
        // The handler holds a pointer to this fixture, which is why TearDown takes it away again
        // before the fixture is gone.
        SetConnectionMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override {
        SetConnectionMessageHandler({});
        filter->RevokeFilter();
    }

    void StartCad(const std::string& scenario) {
        // The temporary stream closes at the end of the statement, so the scenario is complete on
        // disk before the process starts.
        std::ofstream(folder.File("scenario.txt")) << scenario;
        cad = std::make_unique<CadsimProcess>(
            std::vector<std::string>{"--headless", "--progid", kProgId, "--scenario", folder.File("scenario.txt"),
                                     "--log", folder.File("log.jsonl"), std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        ASSERT_TRUE(cad->ready());
    }

    // DxfFileName is the fixture's own string, and the workflow leaves the name of its exchange
    // file in it. The outcome tells how the capture ended; the lines themselves land in the scene.
    CaptureOutcome Capture(CaptureView view, const std::string& progId = kProgId) {
        return CaptureFromCad(view, {scene, DxfFileName}, window, progId, exePath);
    }
    InsertOutcome Insert(const std::string& progId = kProgId) {
        return InsertIntoCad({scene, DxfFileName}, window, progId, exePath);
    }

    // Every SendCommand text that cadsim received, in order.
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> sent;
        // The log is read anew on each call, so the list grows with the run. Lines are picked by
        // how they begin, and text 1 after "args" is the command, since text 0 is the key.
        for (const std::string& line : cadLog.Lines())
            if (line.rfind(R"({"call":"SendCommand")", 0) == 0)
                sent.push_back(JsonStrings(line, line.find("\"args\""))[1]);
        return sent;
    }
    bool Logged(const std::string& fragment) const { return cadLog.Contains(fragment); }

    // Declared first, because the log and the process take paths inside it. Members go in reverse
    // order, so the process ends before its folder does.
    LinkFolder folder;
    CadsimLog cadLog{folder.File("log.jsonl")};
    std::filesystem::path programFolder;
    std::string exePath;
    TMessageFilter* filter = nullptr;
    std::vector<std::string> messages;
    std::unique_ptr<CadsimProcess> cad;
    Scene scene;
    std::string DxfFileName;
    // Holds a reference to the scene, so it is declared after it.
    ScriptedWindow window{scene};
};

// One capture takes two steps, a selection window and then the base point. The windows leave 10
// units around each view of the drawing: this elevation covers 0 to 6000 across and 0 to 3000 up.
const std::string kRightView = "select window -10 -10 6010 3010\npick 0 0 0\n";
// The base point is the right end of this elevation, and distances count from there to the left.
// Drawing x 12000 lands at y 0 and x 8000 at y 4000.
const std::string kLeftView = "select window 7990 -10 12010 3010\npick 12000 0 0\n";
// The plan starts at x 14000, which becomes x 0 in the scene, so its far side at 20000 lands at
// 6000.
const std::string kPlanView = "select window 13990 -10 20010 4010\npick 14000 0 0\n";

TEST_F(WorkflowsAgainstCadsim, TheThreeViewsOfTheHouseLandInOneFrame) {
    StartCad(kRightView + kLeftView + kPlanView);
    // The same answer serves all three views. The plan is therefore placed at height 0, although
    // its dialog offers 3000.
    window.distanceAnswer = 0;
    for (const CaptureView view : {CaptureView::Right, CaptureView::Left, CaptureView::Plan}) {
        const CaptureOutcome outcome = Capture(view);
        EXPECT_EQ(outcome.end, CaptureOutcome::End::Placed) << outcome.error;
        EXPECT_FALSE(window.minimized);
    }
    EXPECT_EQ(window.minimizeCount, 3);
    EXPECT_TRUE(window.appendQuestions.empty()) << "every view started empty";

    EXPECT_EQ(scene.RightLines.size(), LinesInViewFile("house-right.dxf"));
    EXPECT_EQ(scene.LeftLines.size(), LinesInViewFile("house-left.dxf"));
    EXPECT_EQ(scene.PlanLines.size(), LinesInViewFile("house-plan.dxf"));
    // The bounds show each view lying flat in its own plane, with one axis of no extent, and the
    // three sharing the corner at the origin.
    const struct {
        const TLineSet& lines;
        LineBounds expected;  // x, y and z, each from its least to its most
    } views[] = {
        {scene.RightLines, {0, 6000, 0, 0, 0, 3000}},  // south face on the x axis
        {scene.LeftLines, {0, 0, 0, 4000, 0, 3000}},   // west face on the y axis
        {scene.PlanLines, {0, 6000, 0, 4000, 0, 0}},
    };
    for (const auto& v : views) {
        const LineBounds box = BoundsOf(v.lines);
        EXPECT_NEAR(box.minX, v.expected.minX, 1e-9);
        EXPECT_NEAR(box.maxX, v.expected.maxX, 1e-9);
        EXPECT_NEAR(box.minY, v.expected.minY, 1e-9);
        EXPECT_NEAR(box.maxY, v.expected.maxY, 1e-9);
        EXPECT_NEAR(box.minZ, v.expected.minZ, 1e-9);
        EXPECT_NEAR(box.maxZ, v.expected.maxZ, 1e-9);
    }
    EXPECT_EQ(scene.MaxHeight, 3000);
    ASSERT_EQ(window.prompts.size(), 3u);
    EXPECT_EQ(window.prompts[0].caption, "指示原点からの距離");
    EXPECT_EQ(window.prompts[0].defaultText, "0");
    EXPECT_EQ(window.prompts[2].caption, "平面の高さ");
    EXPECT_EQ(window.prompts[2].defaultText, "3000") << "the plan offers the top of the elevations";
    EXPECT_FALSE(scene.PerspLines.empty()) << "the picture was recomputed";

    // The exchange file is named from the program and quoted for the CAD: its folder has a space.
    EXPECT_EQ(DxfFileName, (programFolder / "zepra.dxf").string());
    // The quotes around the file name are needed because the folder holds a space, which would
    // otherwise end the name in the CAD's command line.
    const std::string dxfOut = "DXFOUT \"" + DxfFileName + "\"\rO P \rV 2000 16\r";
    const std::string markedOut =
        "DXFOUT \"" + (programFolder / "zepra_previous.dxf").string() + "\"\rO P \rV 2000 16\r";
    // The commands of one capture in order. The last entity is first made the current set and
    // exported as a mark, then the user selects, and the result is exported too; if both exports
    // hold the same entities, nothing was selected. FILEDIA 0 makes the CAD take file names from
    // the command line instead of a dialog, and it is set back to 1 after each export.
    const std::vector<std::string> right = {"LASTPOINT 123,456,789 ",
                                            "(command \"SELECT\" \"L\" \"\")\r",
                                            "FILEDIA 0 ",
                                            markedOut,
                                            "FILEDIA 1 ",
                                            "(command \"SELECT\")\r",
                                            "FILEDIA 0 ",
                                            dxfOut,
                                            "FILEDIA 1 "};
    // The right elevation sends nine commands, the left the same without the first, eight, and the
    // plan nine again, so 26 in all.
    std::vector<std::string> expected = right;
    expected.insert(expected.end(), right.begin() + 1, right.end());  // the left elevation sends no LASTPOINT
    expected.insert(expected.end(), right.begin(), right.end());
    EXPECT_FALSE(std::filesystem::exists(programFolder / "zepra_previous.dxf")) << "removed once compared";
    EXPECT_EQ(SentCommands(), expected);
    EXPECT_FALSE(Logged("scenario mismatch"));
}

TEST_F(WorkflowsAgainstCadsim, AppendKeepsTheOldLinesFirstAndACancelledReplaceChangesNothing) {
    // Three captures in a row: one placed, one whose base point is refused, and one more placed.
    // Each selects the same objects.
    StartCad(kRightView + "select window -10 -10 6010 3010\npick cancel\n" +
             "select window -10 -10 6010 3010\npick 0 0 0\n");
    window.distanceAnswer = 0;
    ASSERT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Placed);
    // A copy, since the later captures change the set in the scene.
    const TLineSet first = scene.RightLines;

    // Replace, then the pick is cancelled: the old lines and their height stay.
    window.appendAnswer = AppendAnswer::Replace;
    EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::PickCancelled);
    EXPECT_FALSE(window.minimized);
    EXPECT_EQ(scene.RightLines.size(), first.size());
    EXPECT_EQ(scene.MaxHeight, 3000);

    // Appended 500 toward the camera: the old lines stay where they were, in front.
    window.appendAnswer = AppendAnswer::Append;
    window.distanceAnswer = 500;
    ASSERT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Placed);
    ASSERT_EQ(scene.RightLines.size(), 2 * first.size());
    // Two questions for three captures: the first one found the view empty and had nothing to ask.
    EXPECT_EQ(window.appendQuestions, (std::vector<std::string>(2, "追加処理: 右立面を追加しますか？")));
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(scene.RightLines[i].stpt.y, first[i].stpt.y);
        // The camera is on the side of negative y, so 500 towards it takes 500 from y. The new
        // lines fill the second half of the set, in the same order as the old.
        EXPECT_NEAR(scene.RightLines[first.size() + i].stpt.y, first[i].stpt.y - 500, 1e-9);
        EXPECT_EQ(scene.RightLines[first.size() + i].men, 0);
    }
    // The distance moves an elevation in depth only, so the greatest height does not change.
    EXPECT_EQ(scene.MaxHeight, 3000);
}

TEST_F(WorkflowsAgainstCadsim, CancellingTheQuestionSendsTheCadNothing) {
    // The scenario is ready for a capture, so an empty command list shows that the workflow ended
    // at the question and not for want of a selection.
    StartCad(kRightView);
    scene.RightLines = {{{0, 0, 0}, {1, 0, 0}, 0}};
    scene.MaxHeight = 2500;
    window.appendAnswer = AppendAnswer::Cancel;
    EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Declined);
    EXPECT_TRUE(SentCommands().empty());
    EXPECT_EQ(window.minimizeCount, 0);
    EXPECT_EQ(scene.RightLines.size(), 1u);
    EXPECT_EQ(scene.MaxHeight, 2500);
}

// Escape at the selection, or Enter with nothing picked, leaves the CAD's previous set as it
// was; the capture must not take the objects of that earlier selection, nor ask for a point.
TEST_F(WorkflowsAgainstCadsim, ACancelledOrEmptySelectionKeepsTheViewAndAsksForNoPoint) {
    // The steps without a pick are the ones that must end before the base point. If a capture
    // asked for one there, the scenario and the workflow would fall out of step.
    StartCad(kRightView + "select cancel\nselect none\nselect window 20000 3000 22000 4000\n" + kLeftView);
    window.distanceAnswer = 0;
    ASSERT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Placed);
    const TLineSet right = scene.RightLines;
    const double height = scene.MaxHeight;

    window.appendAnswer = AppendAnswer::Replace;
    for (const char* how : {"select cancel", "select none"}) {
        EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::NothingSelected) << how;
        EXPECT_EQ(scene.RightLines.size(), right.size()) << how;
        EXPECT_EQ(scene.MaxHeight, height) << how;
        EXPECT_FALSE(window.minimized) << how;
    }
    // The one prompt is that of the first capture; neither of the two empty selections got as far
    // as the dialog.
    EXPECT_EQ(window.prompts.size(), 1u);
    EXPECT_EQ(cadLog.Text().find("\"point cancelled\""), std::string::npos) << "no point was asked";

    // The drawing's last entity alone (the north arrow) looks like no selection: the price of
    // the mark that tells an empty selection from the set of before.
    EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::NothingSelected);

    // The user then selects for real: the next scenario step is the left elevation's.
    ASSERT_EQ(Capture(CaptureView::Left).end, CaptureOutcome::End::Placed);
    // Holds for the whole run: each selection and each point was asked for when the scenario had
    // it ready.
    EXPECT_FALSE(Logged("scenario mismatch"));
    EXPECT_EQ(window.steps.front(), "CAD で右立面の図形を選択し、Enter で終えてください（Esc で取り消し）");
}

// The same objects selected again (to place them at another distance) are a selection.
TEST_F(WorkflowsAgainstCadsim, TheSameObjectsSelectedAgainAreTakenAndTheDistanceIsOfferedAgain) {
    StartCad(kRightView + kRightView);
    // Handed to both captures, since it is what carries a distance from one to the next. The other
    // tests pass none.
    DistanceMemory distances;
    window.distanceAnswer = 750;
    ASSERT_EQ(CaptureFromCad(CaptureView::Right, {scene, DxfFileName, &distances}, window, kProgId, exePath).end,
              CaptureOutcome::End::Placed);
    const TLineSet first = scene.RightLines;
    window.distanceAnswer = 250;
    ASSERT_EQ(CaptureFromCad(CaptureView::Right, {scene, DxfFileName, &distances}, window, kProgId, exePath).end,
              CaptureOutcome::End::Placed);
    ASSERT_EQ(window.prompts.size(), 2u);
    EXPECT_EQ(window.prompts[0].defaultText, "0");
    EXPECT_EQ(window.prompts[1].defaultText, "750") << "the last distance of the view in this run";
    ASSERT_EQ(scene.RightLines.size(), first.size());
    // At 750 the lines lie at y -750, at 250 they lie at y -250, so each ordinate grows by 500.
    // The unchanged line count shows that the second capture replaced the first.
    EXPECT_NEAR(scene.RightLines[0].stpt.y, first[0].stpt.y + 500, 1e-9);
}

TEST_F(WorkflowsAgainstCadsim, PlanOffersTheHeightAndACancelledDialogPlacesNothing) {
    StartCad(kPlanView + kPlanView);
    // Set by hand, since no elevation is captured here. The half is exact in binary, so the
    // comparisons below can ask for equality.
    scene.MaxHeight = 3150.5;
    // Cancelled at the last question, after the selection and the base point. The scenario
    // therefore needs a whole second set of steps for the capture that follows.
    window.distanceAnswer = std::nullopt;
    EXPECT_EQ(Capture(CaptureView::Plan).end, CaptureOutcome::End::DistanceCancelled);
    EXPECT_TRUE(scene.PlanLines.empty());
    ASSERT_EQ(window.prompts.size(), 1u);
    EXPECT_EQ(window.prompts[0].defaultText, "3150,5") << "in the user's number format";
    EXPECT_EQ(window.prompts[0].prompt, "平面の高さを入力:");
    EXPECT_FALSE(window.prompts[0].hint.empty()) << "a floor plan is at 0";

    window.distanceAnswer = 3150.5;
    ASSERT_EQ(Capture(CaptureView::Plan).end, CaptureOutcome::End::Placed);
    const LineBounds box = BoundsOf(scene.PlanLines);
    // A plan has one height for all its lines, the distance entered, so the least and the greatest
    // z are both 3150.5.
    EXPECT_EQ(box.minZ, 3150.5);
    EXPECT_EQ(box.maxZ, 3150.5);
    EXPECT_EQ(scene.MaxHeight, 3150.5) << "the plan leaves the height alone";
}

TEST_F(WorkflowsAgainstCadsim, ACircleOnlyIsPlacedAsItsChords) {
    // The round window of the left elevation: centre (10000, 1600), radius 400.
    StartCad("select window 9500 1100 10500 2100\npick 12000 0 0\n");
    window.distanceAnswer = 0;
    ASSERT_EQ(Capture(CaptureView::Left).end, CaptureOutcome::End::Placed);
    EXPECT_GE(scene.LeftLines.size(), 36u);
    for (const Tacline& line : scene.LeftLines)
        for (const cadpt& p : {line.stpt, line.edpt}) {
            // The view lies in the plane x 0. The centre at drawing x 10000 is 2000 left of the
            // base point at 12000, so it lands at y 2000, and both ends of each chord must be 400
            // from it.
            EXPECT_NEAR(p.x, 0, 1e-9);
            EXPECT_NEAR(std::hypot(p.y - 2000, p.z - 1600), 400, 1e-6);
        }
}

TEST_F(WorkflowsAgainstCadsim, NothingLineLikeSelectedPlacesNothingAndAsksNothing) {
    // The labels below the elevations: texts.
    StartCad("select window -100 -800 5000 -100\nselect window 7900 -800 13000 -100\n");
    window.distanceAnswer = 0;
    // One round for each selection of the scenario. The view stays empty after the first, so the
    // second asks no question about appending either.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::NothingRead);
        EXPECT_FALSE(window.minimized);
    }
    EXPECT_TRUE(window.prompts.empty());
    EXPECT_FALSE(Logged(R"({"call":"GetPoint")")) << "told before the base point";
    EXPECT_TRUE(scene.RightLines.empty());
    EXPECT_TRUE(std::filesystem::exists(platform::NativePath(DxfFileName))) << "the export is left on disk";
}

TEST_F(WorkflowsAgainstCadsim, ACadThatIsNotThereChangesNothing) {
    scene.RightLines = {{{0, 0, 0}, {1, 0, 0}, 0}};
    window.appendAnswer = AppendAnswer::Append;
    // A name that was never registered is reported to the user through the connection handler,
    // once and with the name in the text.
    EXPECT_EQ(Capture(CaptureView::Right, "Cadsim.NeverRegistered").end, CaptureOutcome::End::CadNotActive);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Cadsim.NeverRegistered"), std::string::npos);

    // An empty scenario is enough, because the process is needed only to register the name.
    StartCad("");
    cad->Stop();  // registered, but no longer running: no message
    EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::CadNotActive);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(window.minimizeCount, 0);
    EXPECT_FALSE(window.minimized);
    EXPECT_EQ(scene.RightLines.size(), 1u);
}

TEST_F(WorkflowsAgainstCadsim, ACadKilledDuringTheSelectionEndsTheCaptureWithTheWindowBack) {
    // The CAD stays busy far longer than the test runs, so the capture is still waiting for the
    // selection when the process is killed.
    StartCad("quiescent-after 100000\n" + kRightView);
    std::thread killer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // SIGKILL cannot be caught, so the CAD has no chance to answer or to say goodbye; the next
        // call simply fails.
        kill(cad->pid(), SIGKILL);
    });
    const CaptureOutcome outcome = Capture(CaptureView::Right);
    // Joined before the first check, because destroying a thread that was not joined would end the
    // whole test program.
    killer.join();
    EXPECT_EQ(outcome.end, CaptureOutcome::End::Abandoned);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(window.minimized);
    EXPECT_TRUE(scene.RightLines.empty());
    EXPECT_TRUE(window.prompts.empty());
}

TEST_F(WorkflowsAgainstCadsim, ABusyCadIsWaitedForAndARefusingOneEndsTheCapture) {
    // The steps run from front to back: two busy answers before the first capture, and one
    // outright refusal that meets the second.
    StartCad("busy 2\n" + kRightView + "reject 1\n");
    window.distanceAnswer = 0;
    EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Placed) << "retried after each busy answer";
    const std::size_t placed = scene.RightLines.size();
    window.appendAnswer = AppendAnswer::Append;
    EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Abandoned);
    EXPECT_FALSE(window.minimized);
    // The second capture was to append, so an unchanged count shows that nothing was added before
    // it gave up.
    EXPECT_EQ(scene.RightLines.size(), placed);
}

TEST_F(WorkflowsAgainstCadsim, AMinimisedCadIsRestoredAndOneThatStaysBehindGetsNoEscape) {
    // Each case names what the CAD's window does first, and then whether the log must hold a
    // Restore call and a SendEscape call. In the last case the CAD does not come to the front, so
    // no Escape may be sent, yet the capture still succeeds.
    const struct {
        const char* step;
        bool restored, escaped;
    } cases[] = {
        {"", false, true},
        {"minimise\n", true, true},
        {"foreground-away\n", false, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        // A CAD and a log of its own for each case, one after the other.
        const std::string scenario = folder.File("scenario" + std::to_string(round) + ".txt");
        // The number goes up here, after the scenario has used it, so the scenario and the log of
        // one case share it.
        const std::string logFile = folder.File("log" + std::to_string(round++) + ".jsonl");
        std::ofstream(scenario) << c.step << kRightView;
        // Local to the round, so its process ends before the next one registers the same name.
        CadsimProcess cadsim({"--headless", "--progid", kProgId, "--scenario", scenario, "--log", logFile,
                              std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        ASSERT_TRUE(cadsim.ready());
        // Emptied so that each case is a first capture, with no question about appending.
        scene.RightLines.clear();
        window.distanceAnswer = 0;
        EXPECT_EQ(Capture(CaptureView::Right).end, CaptureOutcome::End::Placed) << c.step;
        // Read from this round's own file; the fixture's log belongs to a process that this test
        // does not start.
        const std::string log = CadsimLog(logFile).Text();
        EXPECT_EQ(log.find(R"({"call":"Restore")") != std::string::npos, c.restored) << c.step;
        EXPECT_EQ(log.find(R"({"call":"SendEscape")") != std::string::npos, c.escaped) << c.step;
    }
}

// A scene of the sample house without a CAD, as the three captures would leave it.
void BuildHouse(Scene& scene) {
    // The base points are those that the scenarios pick, 12000 for the left elevation and 14000
    // for the plan, so the views meet in one frame just as after real captures.
    const std::string samples = ZEPRA_SAMPLES_DIR;
    AddViewFromFile(scene, CaptureView::Right, samples + "/house-right.dxf", {0, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Left, samples + "/house-left.dxf", {12000, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Plan, samples + "/house-plan.dxf", {14000, 0, 0}, 0);
}

TEST_F(WorkflowsAgainstCadsim, InsertWritesTheCentredPictureAndSendsItsScale) {
    // One insertion point for each of the two rounds below, the perspective and then the parallel
    // picture.
    StartCad("insert-point 30000 0 0\ninsert-point 40000 0 0\n");
    BuildHouse(scene);
    for (const bool parallel : {false, true}) {
        window.view.parallel = parallel;
        window.view.swing = parallel ? -15 : 0;
        const InsertOutcome outcome = Insert();
        ASSERT_EQ(outcome.end, InsertOutcome::End::Sent) << outcome.error;
        EXPECT_TRUE(window.minimized) << "the user places the block in the CAD";
        // The insert leaves its file name in the same string that a capture uses, so the name of
        // the last exchange file is in one place.
        EXPECT_EQ(DxfFileName, outcome.file);
        EXPECT_TRUE(
            std::regex_match(outcome.file, std::regex(R"(.*/Program Files 山田/zepra_\d{6}_\d{6}(_\d+)?\.dxf)")))
            << outcome.file;

        DxfRecordArrays written;
        DxfRead(written, outcome.file);
        ASSERT_FALSE(written.DxfLines.empty());
        if (parallel) {
            EXPECT_EQ(outcome.scale, 1);
        } else {
            // The box of both ends of every line. The start values lie far outside any picture, so
            // the first point replaces them all.
            double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
            for (const TAcadLineBlk& line : written.DxfLines)
                for (const TAcadPoint& p : {line.st, line.ed}) {
                    xmin = std::min(xmin, double(p.x)), xmax = std::max(xmax, double(p.x));
                    ymin = std::min(ymin, double(p.y)), ymax = std::max(ymax, double(p.y));
                }
            // The least and the greatest value are opposite numbers when the box is centred on the
            // origin, so their sum is zero.
            EXPECT_NEAR(xmin + xmax, 0, 1e-9) << "centred";
            EXPECT_NEAR(ymin + ymax, 0, 1e-9);
            // A picture 0.6 high, for example, would get the scale 5000, which makes it 3000 high
            // in the drawing.
            EXPECT_NEAR(outcome.scale, 3000 / (ymax - ymin), 1e-6) << "as tall as the house";
        }
        const std::string scale = InsertScaleText(outcome.scale);
        // Compared as text, with the scale rounded by the same function that the command uses. The
        // insert is the last command sent, so it is at the end of the list.
        EXPECT_EQ(SentCommands().back(), "-INSERT \"" + outcome.file + "\"\rS " + scale + " R 0\r");
    }
    // cadsim read both blocks back from the quoted names and placed them.
    WaitCADQuiescent(kProgId, *RunningCadObject(kProgId), 50);
    // Stopped before the log is searched, so that it holds everything the process wrote.
    cad->Stop();
    EXPECT_TRUE(Logged(R"("event":"inserted")"));
    EXPECT_FALSE(Logged("scenario mismatch"));
}

TEST_F(WorkflowsAgainstCadsim, InsertWithoutTheCadStillWritesTheFile) {
    BuildHouse(scene);
    const InsertOutcome outcome = Insert("Cadsim.NotRunning");
    EXPECT_EQ(outcome.end, InsertOutcome::End::CadNotActive);
    EXPECT_FALSE(window.minimized);
    DxfRecordArrays written;
    DxfRead(written, outcome.file);
    EXPECT_FALSE(written.DxfLines.empty());

    // One more at once, most likely in the same second: a file of its own, the first one kept.
    const std::string firstWritten = ReadBytes(outcome.file);
    // The name is built from the date and the time down to the second, so two inserts at once need
    // a further number to stay apart. Scene and view are the same, hence the equal contents.
    const InsertOutcome again = Insert("Cadsim.NotRunning");
    EXPECT_NE(again.file, outcome.file);
    EXPECT_EQ(ReadBytes(again.file), firstWritten);
    EXPECT_EQ(ReadBytes(outcome.file), firstWritten);

    Scene empty;
    // The fixture's window would recompute the fixture's scene, so the empty scene gets one of its
    // own.
    ScriptedWindow emptyWindow{empty};
    const InsertOutcome nothing = InsertIntoCad({empty, DxfFileName}, emptyWindow, kProgId, exePath);
    EXPECT_EQ(nothing.end, InsertOutcome::End::NothingToInsert);
    // With nothing to insert no file is named, in contrast to a CAD that is not running, where the
    // file is still written.
    EXPECT_TRUE(nothing.file.empty());
}

}  // namespace
