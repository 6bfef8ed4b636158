// The capture of a view from a DXF file: the same lines as the capture of the same entities
// from the CAD, the base point typed with the drawing's own offered, and every way out that
// leaves the view as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "ScriptedWindow.h"
#include "testsupport/TempFolder.h"
#include "usertexts/WorkflowTexts.h"
#include "workflows/CaptureWorkflow.h"
#include "workflows/OutcomeTexts.h"
#include "workflows/SceneFromViews.h"

namespace {

const std::string kSamples = ZEPRA_SAMPLES_DIR;

// A tuple lets one EXPECT_EQ compare all three coordinates exactly and print them when they
// differ.
std::tuple<double, double, double> Xyz(const cadpt& p) { return {p.x, p.y, p.z}; }

// Wraps the entities in an ENTITIES section closed by ENDSEC and EOF. The argument must be whole
// pairs of a code line and a value line, each ending in a newline, or the closing pairs would be
// read out of step.
std::string Entities(const std::string& entities) {
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// A line on layer 0 from (100, 50, 0) to (1100, 650, 0): a base point of (100, 50) takes it to (0,
// 0) and (1000, 600), while the origin leaves a plan's line where it is drawn.
const std::string kLine = "  0\nLINE\n  8\n0\n 10\n100\n 20\n50\n 30\n0\n 11\n1100\n 21\n650\n 31\n0\n";

// The coordinates go in as text, so that a case also decides how the number is spelled in the
// file, such as "1500.5" or "1e300".
std::string WithInsBase(const char* x, const char* y) {
    return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$INSBASE\n 10\n") + x + "\n 20\n" + y +
           "\n 30\n0.0\n  0\nENDSEC\n" + Entities(kLine);
}

// gtest builds the fixture anew for each test, but the captures made through Capture within one
// test share the scene, the remembered distances and the window's records, so a later capture
// meets what an earlier one left.
class CaptureFromFileTest : public testing::Test {
protected:
    CaptureOutcome Capture(CaptureView view, const std::string& path) {
        return CaptureFromFile(view, {scene, DxfFileName, &distances}, window, path);
    }

    TempFolder folder{"file views"};
    Scene scene;
    std::string DxfFileName;
    DistanceMemory distances;
    // Declared after the scene because members are initialised in the order of their declaration
    // and the window is built from the scene.
    ScriptedWindow window{scene};
};

TEST_F(CaptureFromFileTest, TheHouseFromItsFilesIsTheHouseCapturedFromTheCad) {
    // The views' files hold what the CAD exports of each view; AddViewFromFile places them as
    // the capture from the CAD does (the captures against cadsim compare the two).
    const struct {
        CaptureView view;
        const char* file;
        cadpt base;
        double d;
    } views[] = {
        {CaptureView::Right, "house-right.dxf", {0, 0, 0}, 500},
        {CaptureView::Left, "house-left.dxf", {12000, 0, 0}, -250},
        {CaptureView::Plan, "house-plan.dxf", {14000, 0, 0}, 0},
    };
    Scene expected;
    // The plan has to come last: its prompt offers the MaxHeight that the two elevations have
    // raised by then, and the checks below find it as the third prompt.
    for (const auto& v : views) {
        window.basePointAnswer = v.base;
        window.distanceAnswer = v.d;
        const CaptureOutcome outcome = Capture(v.view, kSamples + "/" + v.file);
        ASSERT_EQ(outcome.end, CaptureOutcome::End::Placed) << v.file << ": " << outcome.error;
        // The same file, base and d go into a second scene in the same order, so that its lines
        // and its MaxHeight grow in step with those of the capture.
        const std::size_t placed = AddViewFromFile(expected, v.view, kSamples + "/" + v.file, v.base, v.d);
        EXPECT_EQ(outcome.lines, placed) << v.file;
    }
    for (const CaptureView view : {CaptureView::Right, CaptureView::Left, CaptureView::Plan}) {
        const TLineSet& got = CaptureLineSet(scene, view);
        const TLineSet& want = CaptureLineSet(expected, view);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Compared without a tolerance: both ways are expected to do the same arithmetic on
            // the same input, so even a difference in the last digit counts.
            EXPECT_EQ(Xyz(got[i].stpt), Xyz(want[i].stpt)) << i;
            EXPECT_EQ(Xyz(got[i].edpt), Xyz(want[i].edpt)) << i;
            EXPECT_EQ(got[i].men, want[i].men) << i;
        }
    }
    EXPECT_EQ(scene.MaxHeight, expected.MaxHeight);
    // The plan's height was offered from the elevations, as from the CAD.
    ASSERT_EQ(window.prompts.size(), 3u);
    EXPECT_EQ(window.prompts[2].defaultText, "3000");
    EXPECT_EQ(window.prompts[2].hint, CaptureViewTable(CaptureView::Plan).dialogHint);
    // byView is indexed by CaptureView, whose first value is Right; 500 is the distance answered
    // for that view.
    EXPECT_EQ(distances.byView[0], 500);
    EXPECT_FALSE(window.minimized);
    // The user has nothing to select in a CAD here, so the window must not have been minimised
    // even for a moment; minimized alone would miss a minimise followed by a restore.
    EXPECT_EQ(window.minimizeCount, 0);
}

TEST_F(CaptureFromFileTest, OffersTheDrawingsBasePointElseTheOrigin) {
    // The offered text is a number written anew, not the file's own spelling: "-250.0" becomes
    // "-250". An unusable $INSBASE gives the same origin and the same hint as a file without one.
    const struct {
        std::string bytes;
        const char* x;
        const char* y;
        std::string hint;
    } cases[] = {
        {WithInsBase("1500.5", "-250.0"), "1500,5", "-250", InsBaseOfferedText()},  // the user's decimal comma
        {Entities(kLine), "0", "0", NoInsBaseText()},
        {WithInsBase("1e300", "0.0"), "0", "0", NoInsBaseText()},  // beyond what a scene holds
    };
    for (const auto& c : cases) {
        // One window serves all the cases, so its record is emptied to make the count below that
        // of a single capture.
        window.basePointPrompts.clear();
        // The outcome is ignored because only the prompt recorded on the way matters.
        Capture(CaptureView::Left, folder.Write("view.dxf", c.bytes));
        ASSERT_EQ(window.basePointPrompts.size(), 1u) << c.x;
        const BasePointPrompt& prompt = window.basePointPrompts[0];
        EXPECT_EQ(prompt.xText, c.x);
        EXPECT_EQ(prompt.yText, c.y);
        EXPECT_EQ(prompt.hint, c.hint);
        EXPECT_EQ(prompt.caption, "基点");
        EXPECT_EQ(prompt.prompt, "左立面の右下の基点の座標（図面の単位）を入力:");
    }
}

TEST_F(CaptureFromFileTest, PlacesByTheTypedBasePoint) {
    window.basePointAnswer = cadpt{100, 50, 0};
    window.distanceAnswer = 0;
    // The drawing's own base (7, 8) differs from the typed (100, 50), so the result shows which
    // was used: the start becomes (0, 0), where the offered point would have given (93, 42).
    const std::string file = folder.Write("plan.dxf", WithInsBase("7.0", "8.0"));
    ASSERT_EQ(Capture(CaptureView::Plan, file).end, CaptureOutcome::End::Placed);
    ASSERT_EQ(scene.PlanLines.size(), 1u);
    EXPECT_EQ(Xyz(scene.PlanLines[0].stpt), Xyz({0, 0, 0}));
    EXPECT_EQ(Xyz(scene.PlanLines[0].edpt), Xyz({1000, 600, 0}));
}

TEST_F(CaptureFromFileTest, ACancelAnywhereKeepsTheView) {
    const std::string file = folder.Write("right.dxf", Entities(kLine));
    // Each case gets one question further than the one before: the append question, then the base
    // point, then the distance. The counts of prompts show that nothing is asked after a cancel.
    const struct {
        AppendAnswer append;
        std::optional<cadpt> base;
        CaptureOutcome::End end;
        std::size_t basePrompts, distancePrompts;
    } cases[] = {
        {AppendAnswer::Cancel, cadpt{0, 0, 0}, CaptureOutcome::End::Declined, 0, 0},
        {AppendAnswer::Replace, std::nullopt, CaptureOutcome::End::PickCancelled, 1, 0},
        {AppendAnswer::Append, cadpt{0, 0, 0}, CaptureOutcome::End::DistanceCancelled, 1, 1},
    };
    for (const auto& c : cases) {
        scene.RightLines = {{{1, 2, 3}, {4, 5, 6}, 0}};
        // Replacing a view's lines starts an elevation afresh, which resets MaxHeight to 0. The
        // Replace case therefore shows that the reset does not reach the scene before the capture
        // is placed.
        scene.MaxHeight = 1234;
        // A new window for each case starts its counts at zero. No distance answer is set, and
        // that is what cancels the distance dialog in the last case.
        ScriptedWindow user(scene);
        user.appendAnswer = c.append;
        user.basePointAnswer = c.base;
        const CaptureOutcome outcome = CaptureFromFile(CaptureView::Right, {scene, DxfFileName, &distances}, user, file);
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(user.appendQuestions.size(), 1u);
        EXPECT_EQ(user.basePointPrompts.size(), c.basePrompts);
        EXPECT_EQ(user.prompts.size(), c.distancePrompts);
        ASSERT_EQ(scene.RightLines.size(), 1u);
        EXPECT_EQ(Xyz(scene.RightLines[0].edpt), Xyz({4, 5, 6}));
        EXPECT_EQ(scene.MaxHeight, 1234);
        EXPECT_FALSE(distances.byView[0].has_value());
    }
}

TEST_F(CaptureFromFileTest, AFileThatCannotBeReadSaysWhyAndAsksNothing) {
    std::filesystem::create_directory(folder.Path() / "drawing.dxf");
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {folder.File("absent.dxf"), "ファイルまたはフォルダがありません"},
        {folder.File("drawing.dxf"), "フォルダです"},
        {folder.Write("notes.dxf", "hello\nworld\n"), "DXF ファイルとして読めません（1 : hello / 2 : world）"},
        {folder.Write("text.dxf", Entities("  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n100\n  1\nPLAN\n")),
         "ファイルに線・円・円弧・ポリラインがありません"},
    };
    // With a line already in the plan, a capture that got past the reading would ask the append
    // question; the empty record at the end shows that the file is judged before anything is
    // asked.
    scene.PlanLines = {{{1, 2, 3}, {4, 5, 6}, 2}};
    for (const auto& c : cases) {
        const CaptureOutcome outcome = Capture(CaptureView::Plan, c.path);
        const std::string said = CaptureOutcomeText(CaptureView::Plan, outcome, "");
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("（線は変わっていません）"), std::string::npos) << said;
        EXPECT_EQ(scene.PlanLines.size(), 1u);
    }
    EXPECT_TRUE(window.appendQuestions.empty());
    EXPECT_TRUE(window.basePointPrompts.empty());
    EXPECT_TRUE(window.reports.empty()) << "said on the status line, not in a box";
}

TEST_F(CaptureFromFileTest, AFaultAfterLinesIsReportedAndTheLinesBeforeItCaptured) {
    window.basePointAnswer = cadpt{0, 0, 0};
    window.distanceAnswer = 0;
    // The second LINE gives its x as "1O0", with the letter O in place of a zero, so the reader
    // meets the fault only after one whole line.
    const std::string file = folder.Write("broken.dxf", "  0\nSECTION\n  2\nENTITIES\n" + kLine + "  0\nLINE\n 10\n1O0\n");
    EXPECT_EQ(Capture(CaptureView::Plan, file).end, CaptureOutcome::End::Placed);
    ASSERT_GE(scene.PlanLines.size(), 1u);  // the line open at the fault is kept as far as it was read
    EXPECT_EQ(Xyz(scene.PlanLines[0].edpt), Xyz({1100, 650, 0}));
    ASSERT_EQ(window.reports.size(), 1u);
    EXPECT_NE(window.reports[0].find("1O0"), std::string::npos);
}

TEST_F(CaptureFromFileTest, AJapanesePathWithASpace) {
    // The folder is made through Utf8Path, while the capture gets the path as a UTF-8 string; both
    // have to name the same place on disk.
    std::filesystem::create_directory(folder.Path() / Utf8Path("図面 フォルダ"));
    const std::string file = folder.Write("図面 フォルダ/右立面 1.dxf", Entities(kLine));
    window.basePointAnswer = cadpt{0, 0, 0};
    window.distanceAnswer = 0;
    const CaptureOutcome outcome = Capture(CaptureView::Right, file);
    EXPECT_EQ(outcome.end, CaptureOutcome::End::Placed) << outcome.error;
    EXPECT_EQ(scene.RightLines.size(), 1u);
}

}  // namespace
