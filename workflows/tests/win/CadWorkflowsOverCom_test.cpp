// The capture and the insert over COM against the fake CAD, from a program folder whose name
// holds Japanese text and a space, as an ordinary install folder may: the file names travel
// to the CAD in quotes as UTF-16 and are opened by their wide names on both sides.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "workflows/CaptureWorkflow.h"
#include "dxf/DxfReader.h"
#include "fakecad/FakeCadProcess.h"
#include "workflows/InsertWorkflow.h"
#include "projection/Projection.h"
#include "testsupport/TempFolder.h"

namespace {

using Records = std::vector<LogRecord>;

// The main window's part, answered from the test; the pictures are recomputed for real.
class ScriptedWindow : public WorkflowWindow {
public:
    explicit ScriptedWindow(Scene& scene) : scene_(scene) {}

    void Minimize() override { ++minimized; }
    void Restore() override { ++restored; }
    WindowHandle Handle() override { return 0; }
    AppendAnswer AskAppend(const std::string&, const std::string&) override { return AppendAnswer::Replace; }
    std::optional<double> AskDistance(const DistancePrompt&) override {
        ++prompts;
        return distance;
    }
    std::optional<cadpt> AskBasePoint(const BasePointPrompt&) override {
        ADD_FAILURE() << "a capture from the CAD has its base point picked there";
        return std::nullopt;
    }
    void ShowStep(const std::string&) override {}
    char DecimalSeparator() override { return '.'; }
    void ReportMalformedDxf(const std::string& text) override { ADD_FAILURE() << "malformed: " << text; }
    ViewSettings CurrentView() override { return view; }
    PictureOptions CurrentPictureOptions() override { return options; }
    void Recompute() override { RecomputeProjections(scene_, view, options); }
    const TLineSet* VisiblePieces() override { return options.hiddenLines ? &pieces : nullptr; }

    std::optional<double> distance;
    ViewSettings view;
    PictureOptions options;
    TLineSet pieces;  // what 隠線 leaves of the picture, when it is on
    int minimized = 0, restored = 0, prompts = 0;

private:
    Scene& scene_;
};

class CadWorkflowsOverCom : public testing::Test {
protected:
    // The program's own path as the workflows take it: UTF-8.
    std::string ExePath() const { return folder.File("zepra.exe"); }

    TempFolder folder{"透視 図面"};  // the program's folder
    Scene scene;
    std::string DxfFileName;
    ScriptedWindow window{scene};
};

void ExpectNear(const cadpt& actual, const cadpt& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST_F(CadWorkflowsOverCom, RightElevationComesFromTheExportAndThePickedPoint) {
    FakeCadProcess cad;
    window.distance = 500;
    const CaptureOutcome outcome =
        CaptureFromCad(CaptureView::Right, {scene, DxfFileName}, window, cad.ProgId(), ExePath());

    const std::wstring exchangeFile = folder.Path().wstring() + L"\\zepra.dxf";
    const std::wstring markedFile = folder.Path().wstring() + L"\\zepra_previous.dxf";
    EXPECT_EQ(cad.Log(), (Records{{L"SendCommand", L"LASTPOINT 123,456,789 "},
                                  {L"SendCommand", L"(command \"SELECT\" \"L\" \"\")\r"},
                                  {L"SendCommand", L"FILEDIA 0 "},
                                  {L"SendCommand", L"DXFOUT \"" + markedFile + L"\"\rO P \rV 2000 16\r"},
                                  {L"SendCommand", L"FILEDIA 1 "},
                                  {L"SendCommand", L"(command \"SELECT\")\r"},
                                  {L"GetAcadState", L""},
                                  {L"IsQuiescent", L""},
                                  {L"SendCommand", L"FILEDIA 0 "},
                                  {L"SendCommand", L"DXFOUT \"" + exchangeFile + L"\"\rO P \rV 2000 16\r"},
                                  {L"SendCommand", L"FILEDIA 1 "},
                                  {L"GetAcadState", L""},
                                  {L"IsQuiescent", L""},
                                  {L"GetPoint", L"左下基点を指示 : "}}));
    ASSERT_EQ(outcome.end, CaptureOutcome::End::Placed) << outcome.error;
    // After the lines, the circle as 36 chords of 10 degrees and a closing one of (nearly)
    // no length.
    ASSERT_EQ(scene.RightLines.size(), std::size(kExportedLines) + 37);
    // The first line starts at the picked point and rises 3000 over 1000 across; stood up
    // 500 toward the camera.
    ExpectNear(scene.RightLines[0].stpt, {0, -500, 0});
    ExpectNear(scene.RightLines[0].edpt, {1000, -500, 3000});
    EXPECT_DOUBLE_EQ(scene.MaxHeight, 3000);
    EXPECT_EQ(window.prompts, 1);
    EXPECT_EQ(window.restored, 1);
}

TEST_F(CadWorkflowsOverCom, CancelledPickLeavesTheViewAsItWas) {
    FakeCadProcess cad({.cancelPick = true});
    const Tacline old{{0, 0, 0}, {10, 0, 20}, 0};
    scene.RightLines = {old};
    const CaptureOutcome outcome =
        CaptureFromCad(CaptureView::Right, {scene, DxfFileName}, window, cad.ProgId(), ExePath());

    EXPECT_EQ(outcome.end, CaptureOutcome::End::PickCancelled);
    ASSERT_EQ(cad.Log().size(), 14u);
    EXPECT_EQ(cad.Log().back().member, L"GetPoint");
    ASSERT_EQ(scene.RightLines.size(), 1u);
    ExpectNear(scene.RightLines[0].edpt, old.edpt);
    EXPECT_EQ(window.prompts, 0);
    EXPECT_EQ(window.restored, 1);
}

// A selection that picks nothing leaves the CAD's previous set, which the capture marked
// beforehand: nothing is placed and no base point is asked.
TEST_F(CadWorkflowsOverCom, AnEmptySelectionPlacesNothingAndAsksForNoPoint) {
    FakeCadProcess cad({.selectNothing = true});
    const Tacline old{{0, 0, 0}, {10, 0, 20}, 0};
    scene.RightLines = {old};
    const CaptureOutcome outcome =
        CaptureFromCad(CaptureView::Right, {scene, DxfFileName}, window, cad.ProgId(), ExePath());

    EXPECT_EQ(outcome.end, CaptureOutcome::End::NothingSelected);
    EXPECT_NE(cad.Log().back().member, L"GetPoint");
    ASSERT_EQ(scene.RightLines.size(), 1u);
    ExpectNear(scene.RightLines[0].edpt, old.edpt);
    EXPECT_EQ(window.prompts, 0);
    EXPECT_EQ(window.restored, 1);
}

// The CAD that dies while the user selects, and the CAD with no drawing open: the capture ends
// with the reason that the user reads, and the view stays as it was.
TEST_F(CadWorkflowsOverCom, CaptureFromACadThatCannotServeEndsWithTheReason) {
    const struct {
        const char* label;
        FakeCadScript script;
        const char* reason;
    } cases[] = {
        {"died", {.dieIn = L"IsQuiescent"}, "CAD との接続が切れました"},
        {"no drawing", {.noDrawing = true}, "図面が開かれていません"},
    };
    const Tacline old{{0, 0, 0}, {10, 0, 20}, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeCadProcess cad(c.script);
        scene.RightLines = {old};
        const CaptureOutcome outcome =
            CaptureFromCad(CaptureView::Right, {scene, DxfFileName}, window, cad.ProgId(), ExePath());
        EXPECT_EQ(outcome.end, CaptureOutcome::End::Abandoned);
        EXPECT_THAT(outcome.error, testing::HasSubstr(c.reason));
        ASSERT_EQ(scene.RightLines.size(), 1u);
        ExpectNear(scene.RightLines[0].edpt, old.edpt);
        EXPECT_EQ(window.prompts, 0);
    }
}

// The names an insert may give its file when it writes between the two times.
std::vector<std::wstring> InsertFileNamesBetween(std::time_t first, std::time_t last) {
    std::vector<std::wstring> names;
    for (std::time_t t = first; t <= last; ++t) {
        wchar_t name[64];
        std::wcsftime(name, std::size(name), L"zepra_%y%m%d_%H%M%S.dxf", std::localtime(&t));
        names.emplace_back(name);
    }
    return names;
}

TEST_F(CadWorkflowsOverCom, InsertWritesBesideTheProgramAndSendsTheQuotedName) {
    FakeCadProcess cad;
    scene.RightLines = {{{0, 0, 0}, {1000, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 3000}, 0}};
    window.view.parallel = true;
    const std::time_t before = std::time(nullptr);
    const InsertOutcome outcome = InsertIntoCad({scene, DxfFileName}, window, cad.ProgId(), ExePath());
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(outcome.end, InsertOutcome::End::Sent) << outcome.error;

    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    const std::wstring name = written[0].filename().wstring();
    EXPECT_THAT(InsertFileNamesBetween(before, after), testing::Contains(name));
    // The parallel picture is at full size.
    EXPECT_EQ(cad.Log(),
              (Records{{L"SendCommand", L"-INSERT \"" + folder.Path().wstring() + L"\\" + name + L"\"\rS 1.0 R 0\r"}}));

    DxfRecordArrays readBack;
    DxfRead(readBack, outcome.file);
    EXPECT_EQ(readBack.DxfLines.size(), scene.RightLines.size());
    EXPECT_EQ(window.minimized, 1);
    EXPECT_EQ(window.restored, 0);
}

// The insert of a hidden-line picture with its layers kept travels the same road: the file the
// CAD is told to insert holds the visible pieces on their layers, with the layer table.
TEST_F(CadWorkflowsOverCom, TheInsertOfVisiblePiecesWithTheirLayersGoesToTheCad) {
    FakeCadProcess cad;
    scene.Layers.push_back({"WALL", 1});
    scene.RightLines = {{{0, 0, 0}, {1000, 0, 0}, 0, 1, kColourByLayer}, {{0, 0, 0}, {0, 0, 3000}, 0, 1, 3}};
    window.view.parallel = true;
    window.options.hiddenLines = true;
    window.options.keepLayers = true;
    window.pieces = {{{0, 0, 0}, {0.5, 0, 0}, 0, 1, kColourByLayer}};  // half of the first line seen
    const InsertOutcome outcome = InsertIntoCad({scene, DxfFileName}, window, cad.ProgId(), ExePath());
    ASSERT_EQ(outcome.end, InsertOutcome::End::Sent) << outcome.error;
    ASSERT_EQ(cad.Log().size(), 1u);

    DxfRecordArrays readBack;
    DxfRead(readBack, outcome.file);
    ASSERT_EQ(readBack.DxfLines.size(), 1u);
    EXPECT_EQ(readBack.Name(readBack.DxfLines[0].layer), "WALL");
    EXPECT_TRUE(readBack.DxfLines[0].byLayer);
    ASSERT_EQ(readBack.DxfLayers.size(), 1u);
    EXPECT_EQ(readBack.DxfLayers[0].Name, "WALL");
    EXPECT_EQ(readBack.DxfLayers[0].color, 1);
}

}  // namespace
