// zepra-cad capture and insert as processes against a real cadsim whose user is a scenario,
// on a private link folder, as a user of the command line would run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <sys/stat.h>

#include "document/SceneFile.h"
#include "workflows/SceneFromViews.h"
#include "testsupport/CadsimLog.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/LinkFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgId = "BricscadApp.AcadApplication";
const std::string kSamples = ZEPRA_SAMPLES_DIR;

// The sample house's views selected by window, with the base points of samples/house.md.
constexpr const char* kSelectRight = "select window -10 -10 6010 3010\npick 0 0 0\n";
// The picked points must equal the base points in SampleScene, here x 12000 for the left view;
// otherwise the captured lines would be shifted against the expected ones.
constexpr const char* kSelectLeft = "select window 7990 -10 12010 3010\npick 12000 0 0\n";
constexpr const char* kSelectPlan = "select window 13990 -10 20010 4010\npick 14000 0 0\n";

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// The sample views placed as the captures above place them, d as typed.
Scene SampleScene(double planHeight) {
    Scene scene;
    AddViewFromFile(scene, CaptureView::Right, kSamples + "/house-right.dxf", {0, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Left, kSamples + "/house-left.dxf", {12000, 0, 0}, 0);
    // Only the plan's height is a parameter, because its default follows from the elevations; both
    // elevations are placed at distance 0.
    AddViewFromFile(scene, CaptureView::Plan, kSamples + "/house-plan.dxf", {14000, 0, 0}, planHeight);
    return scene;
}

// Order-free: the CAD exports the selection in its own order.
void ExpectSameLines(TLineSet read, TLineSet expected) {
    // The key holds men and all six coordinates, so sorting by it brings equal lines to the same
    // index in both sets, and the comparison is exact.
    const auto key = [](const Tacline& l) {
        return std::tuple(l.men, l.stpt.x, l.stpt.y, l.stpt.z, l.edpt.x, l.edpt.y, l.edpt.z);
    };
    const auto byKey = [&](const Tacline& a, const Tacline& b) { return key(a) < key(b); };
    std::sort(read.begin(), read.end(), byKey);
    std::sort(expected.begin(), expected.end(), byKey);
    // Stops this helper before the loop could index past the shorter set. It leaves the helper
    // only; the calling test goes on.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(key(read[i]), key(expected[i])) << i;
}

// Finds the first occurrence of start anywhere in the text and returns what follows up to the end
// of that line: "尺度: 2" gives "2". The result is empty when start is absent; without a line feed
// it runs to the end of the text.
std::string LineStartingWith(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    return text.substr(from, text.find('\n', from) - from);
}

class CaptureInsertTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kSamples + "/house-plan.dxf")) GTEST_SKIP() << "no sample house";
    }

    // cadsim on the sample house with the scenario as its user.
    std::unique_ptr<CadsimProcess> StartCad(const std::string& scenario) {
        // The unnamed stream is closed at the end of this statement, so the scenario is complete
        // on disk before cadsim is started with it.
        std::ofstream(folder.File("user.scenario")) << scenario;
        auto cad = std::make_unique<CadsimProcess>(
            std::vector<std::string>{"--headless", "--scenario", folder.File("user.scenario"), "--log",
                                     folder.File("cadsim.log"), kSamples + "/house.dxf"});
        EXPECT_TRUE(cad->ready());
        return cad;
    }

    std::string CadLog() const { return cadLog.Text(); }

    // The CAD's user answers in their own time (the insertion point after a second without
    // calls); waits until the log shows `what`, and gives up after a generous while.
    std::string CadLogShowing(const std::string& what) const {
        return cadLog.TextShowing(what, std::chrono::seconds(30));
    }

    // zepra-cad PROGID args…, its output kept in files beside the scene.
    ToolRun ZepraCad(std::vector<std::string> args) const {
        args.insert(args.begin(), kProgId);
        return ZepraCadWithoutProgId(args);
    }
    ToolRun ZepraCadWithoutProgId(const std::vector<std::string>& args) const {
        const std::string out = folder.File("zepra-cad.out"), err = folder.File("zepra-cad.err");
        ChildProcess zepraCad(ZEPRA_CAD_PROGRAM, args, ChildStreams::ToFiles(out, err));
        const int status = zepraCad.Wait();
        return {ExitCodeOf(status), ReadBytes(out), ReadBytes(err)};
    }

    static SceneFileContent SceneIn(const std::string& path) {
        std::optional<SceneFileContent> content = ReadSceneFile(path);
        EXPECT_TRUE(content) << path;
        // A failed expectation does not end the function, so a missing file yields empty content
        // here instead of access to an empty optional.
        return content.value_or(SceneFileContent{});
    }

    // Must stay declared before cadLog, whose initialiser asks it for the log's path.
    LinkFolder folder;
    CadsimLog cadLog{folder.File("cadsim.log")};
};

// Takes one scene through three captures and an insert, each a separate zepra-cad process, so the
// scene file alone carries the lines from one to the next. The folder name has a space and
// Japanese letters to test the quoting and encoding of paths in the CAD commands.
TEST_F(CaptureInsertTest, TheThreeViewsAndTheInsertGoThroughTheCadFromAFolderWithASpace) {
    const fs::path sceneFolder = folder.Path() / "シーン folder";
    fs::create_directory(sceneFolder);
    const std::string scene = (sceneFolder / "house.scene").string();
    // The scenario's answers are used up in order, so they must follow the captures below: right,
    // left, plan, then the insertion point.
    auto cad = StartCad(std::string(kSelectRight) + kSelectLeft + kSelectPlan + "insert-point 30000 0 0\n");

    // The plan comes last because its default height is MaxHeight, which the elevations set. The
    // left view names its distance 0 while the right one relies on the default, and both must give
    // the same placement.
    for (const std::vector<std::string>& capture : {std::vector<std::string>{"capture", "right", "--scene", scene},
                                                    {"capture", "left", "0", "--scene", scene},
                                                    {"capture", "plan", "--scene", scene}}) {
        const ToolRun run = ZepraCad(capture);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
    }
    const SceneFileContent read = SceneIn(scene);
    const Scene expected = SampleScene(3000);  // the plan took MaxHeight, the top of the elevations
    EXPECT_EQ(read.scene.MaxHeight, 3000);
    ExpectSameLines(read.scene.RightLines, expected.RightLines);
    ExpectSameLines(read.scene.LeftLines, expected.LeftLines);
    ExpectSameLines(read.scene.PlanLines, expected.PlanLines);
    const std::string exchange = (sceneFolder / "zepra.dxf").string();
    // Looks for the whole command text, with the quotes around the path and the carriage returns
    // that answer the CAD's prompts.
    EXPECT_NE(CadLog().find(CadsimLog::AsLogged("DXFOUT \"" + exchange + "\"\rO P \rV 2000 16\r")), std::string::npos);

    const ToolRun insert = ZepraCad({"insert", "--scene", scene});
    // An assertion, because the file name and the scale used below are cut out of this output.
    ASSERT_EQ(insert.status, 0) << insert.out << insert.err;
    const std::string file = LineStartingWith(insert.out, "挿入ファイルを書きました: ");
    const std::string scale = LineStartingWith(insert.out, "尺度: ");
    EXPECT_EQ(fs::path(file).parent_path(), sceneFolder);
    EXPECT_EQ(fs::path(file).filename().string().rfind("zepra_", 0), 0u) << file;
    EXPECT_TRUE(fs::exists(file));
    const std::string inserted = "\"event\":\"inserted\",\"block\":\"" + fs::path(file).stem().string() + "\"";
    // zepra-cad ends once the command is sent, while the block is inserted later, so the log has
    // to be waited for.
    const std::string log = CadLogShowing(inserted);
    // Uses the scale exactly as reported, which checks that the user is told the same value as the
    // CAD receives.
    EXPECT_NE(log.find(CadsimLog::AsLogged("-INSERT \"" + file + "\"\rS " + scale + " R 0\r")), std::string::npos)
        << log;
    EXPECT_NE(log.find(inserted), std::string::npos) << log;
}

TEST_F(CaptureInsertTest, WithoutAppendTheViewsLinesAreReplacedWithAppendKept) {
    const std::string scene = folder.File("house.scene");
    // One selection and one pick for each of the three captures. With the base point at y -1000, a
    // point drawn at y 0 lies 1000 above it, so the third capture's lines end up 1000 higher.
    auto cad = StartCad(std::string(kSelectRight) + kSelectRight +
                        "select window -10 -10 6010 3010\npick 0 -1000 0\n");  // the same view 1000 lower
    ASSERT_EQ(ZepraCad({"capture", "right", "--scene", scene}).status, 0);
    const TLineSet first = SceneIn(scene).scene.RightLines;

    ASSERT_EQ(ZepraCad({"capture", "right", "--scene", scene}).status, 0);
    // The same view captured again must give the same set; if the lines had been added, the count
    // would have doubled.
    ExpectSameLines(SceneIn(scene).scene.RightLines, first);

    ASSERT_EQ(ZepraCad({"capture", "right", "500", "--append", "--scene", scene}).status, 0);
    const TLineSet appended = SceneIn(scene).scene.RightLines;
    // The loop reads up to index 2n - 1, so a wrong size has to end the test here.
    ASSERT_EQ(appended.size(), 2 * first.size());
    // Compares by position: the old lines take 0 to n - 1 and the new ones n to 2n - 1. This
    // relies on the CAD exporting the same selection in the same order both times.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(appended[i].stpt.z, first[i].stpt.z) << i;  // the old lines in front, unmoved
        // The new ones as picked and typed (near: the quarter turn's cosine is not exactly 0).
        EXPECT_NEAR(appended[first.size() + i].stpt.z, first[i].stpt.z + 1000, 1e-6) << i;
        EXPECT_NEAR(appended[first.size() + i].stpt.y, first[i].stpt.y - 500, 1e-6) << i;  // toward the camera
    }
}

TEST_F(CaptureInsertTest, AFailedCaptureLeavesTheSceneFileAsItWas) {
    const std::string scene = folder.File("house.scene");
    auto cad = StartCad(std::string("select window 50000 50000 50010 50010\n") + kSelectRight +
                        "select cancel\nselect none\nselect window 7990 -10 12010 3010\npick cancel\n");

    const ToolRun nothing = ZepraCad({"capture", "plan", "--scene", scene});
    EXPECT_EQ(nothing.status, 4) << nothing.out << nothing.err;
    EXPECT_NE(nothing.out.find("平面: 選択された図形がありません"), std::string::npos) << nothing.out;
    EXPECT_FALSE(fs::exists(scene));

    ASSERT_EQ(ZepraCad({"capture", "right", "--scene", scene}).status, 0);
    const std::string captured = ReadBytes(scene);

    // Escape at the selection, then Enter with nothing picked: the CAD's previous set still
    // holds the right elevation, which must not land in the left one.
    for (const char* how : {"select cancel", "select none"}) {
        const ToolRun empty = ZepraCad({"capture", "left", "--scene", scene});
        EXPECT_EQ(empty.status, 4) << how << empty.out << empty.err;
        EXPECT_NE(empty.out.find("左立面: 選択された図形がありません"), std::string::npos) << empty.out;
        EXPECT_EQ(ReadBytes(scene), captured) << how;
    }

    const ToolRun cancelled = ZepraCad({"capture", "left", "--scene", scene});
    EXPECT_EQ(cancelled.status, 5) << cancelled.out << cancelled.err;
    EXPECT_NE(cancelled.out.find("左立面: 基点の指示が取り消されました"), std::string::npos) << cancelled.out;
    EXPECT_EQ(ReadBytes(scene), captured);

    cad->Stop();
    const ToolRun notRunning = ZepraCad({"capture", "left", "--scene", scene});
    EXPECT_EQ(notRunning.status, 3) << notRunning.out << notRunning.err;
    EXPECT_EQ(ReadBytes(scene), captured);
    const ToolRun insertAlone = ZepraCad({"insert", "--scene", scene});
    EXPECT_EQ(insertAlone.status, 3) << insertAlone.out << insertAlone.err;
    EXPECT_TRUE(fs::exists(LineStartingWith(insertAlone.out, "挿入ファイルを書きました: ")));  // written, not sent
}

// From the eye at the origin looking along +x, a point 1e-300 ahead and 1e10 aside has an
// infinite perspective: the CAD gets no file and no command.
TEST_F(CaptureInsertTest, APictureWithAPointThatIsNotFiniteIsNeitherWrittenNorSent) {
    auto cad = StartCad("");
    const std::string scene = folder.File("overflowing.scene");
    std::ofstream(scene) << "ZEPRA-SCENE 1\nMaxHeight 0\nCamera 0 0 0\nPan 0\nSwing 0\nParallel 0\n"
                            "RightLines 2\n1 0 0 1 1 1 0\n1e-300 1e10 0 1 0 0 0\nLeftLines 0\nPlanLines 0\nEND\n";
    // Below the point's depth of 1e-300 as section distance; the usual one would cut it off.
    const ToolRun run = ZepraCad({"insert", "--scene", scene, "--section", "1e-300"});
    EXPECT_EQ(run.status, 6) << run.out << run.err;
    EXPECT_NE(run.err.find("図を計算できません"), std::string::npos) << run.err;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().filename().string().rfind("zepra_", 0), 0u) << entry.path();
    EXPECT_EQ(CadLog().find("-INSERT"), std::string::npos);
}

TEST_F(CaptureInsertTest, ABadSceneFileOrCommandLineStopsBeforeTheCad) {
    const std::string damaged = folder.File("damaged.scene");
    std::ofstream(damaged) << "ZEPRA-SCENE 1\nMaxHeight three\n";
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"insert", "--scene", folder.File("absent.scene")}, 6, "シーンファイルがありません"},
        {{"insert", "--scene", damaged}, 6, "2 行目"},
        {{"capture", "right", "--scene", damaged}, 6, "2 行目"},
        {{"capture", "right", "--scene", folder.File("absent/house.scene")}, 6, "フォルダがありません"},
        {{"capture", "right"}, 2, "--scene"},
        {{"capture", "front", "--scene", damaged}, 2, "right, left, plan"},
        {{"insert", "--scene", damaged, "--section", "-1"}, 2, "断面距離は 0 より大きい有限の数値で"},
    };
    for (const auto& c : cases) {
        const ToolRun run = ZepraCad(c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// A pipe would block the read for ever and /dev/zero never end; a file of more than a reader
// holds (here one with a hole, which costs no disk) is refused as well.
TEST_F(CaptureInsertTest, APipeADeviceOrAHugeFileAsSceneFileIsRefusedAtOnce) {
    const std::string fifo = folder.File("pipe.scene");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.File("huge.scene");
    std::ofstream{huge};
    fs::resize_file(huge, std::uintmax_t{1} << 31);
    for (const std::string& scene : {fifo, std::string("/dev/zero"), huge}) {
        for (const char* command : {"insert", "capture"}) {
            const ToolRun run = command == std::string("insert") ? ZepraCad({"insert", "--scene", scene})
                                                                 : ZepraCad({"capture", "right", "--scene", scene});
            EXPECT_EQ(run.status, 6) << command << " " << scene << run.err;
            EXPECT_NE(run.err.find("シーンファイルを読めません: \"" + scene + "\""), std::string::npos) << run.err;
        }
    }
}

}  // namespace

namespace {

std::size_t LineEntities(const std::string& dxf) {
    std::size_t count = 0;
    for (std::size_t at = dxf.find("\nLINE\r\n"); at != std::string::npos; at = dxf.find("\nLINE\r\n", at + 1)) ++count;
    return count;
}

// With the CAD away the insert file is still written: that of --hidden leaves out what the
// walls hide, and keeps the wireframe's scale.
TEST_F(CaptureInsertTest, HiddenInsertsTheVisiblePiecesAtTheWireframesScale) {
    const std::string scene = folder.File("house.scene");
    WriteSceneFile(scene, {SampleScene(0), ViewSettings{}});
    const ToolRun wireframe = ZepraCad({"insert", "--scene", scene});
    const ToolRun hidden = ZepraCad({"insert", "--scene", scene, "--hidden"});
    ASSERT_EQ(wireframe.status, 3) << wireframe.out << wireframe.err;
    ASSERT_EQ(hidden.status, 3) << hidden.out << hidden.err;
    EXPECT_EQ(LineStartingWith(hidden.out, "尺度: "), LineStartingWith(wireframe.out, "尺度: "));
    const std::size_t all = LineEntities(ReadBytes(LineStartingWith(wireframe.out, "挿入ファイルを書きました: ")));
    const std::size_t seen = LineEntities(ReadBytes(LineStartingWith(hidden.out, "挿入ファイルを書きました: ")));
    EXPECT_GT(seen, 0u);
    EXPECT_LT(seen, all) << "the plan behind the walls is hidden";
}

TEST_F(CaptureInsertTest, TheViewsFromTheirFilesAreTheViewsFromTheCad) {
    const fs::path sceneFolder = folder.Path() / "シーン folder";
    fs::create_directory(sceneFolder);
    const std::string fromCad = (sceneFolder / "cad.scene").string(), fromFiles = (sceneFolder / "家 files.scene").string();
    auto cad = StartCad(kSelectRight);
    ASSERT_EQ(ZepraCad({"capture", "right", "500", "--scene", fromCad}).status, 0);

    const std::vector<std::string> captures[] = {
        {"capture-file", "right", kSamples + "/house-right.dxf", "500", "--scene", fromFiles},
        {"capture-file", "left", kSamples + "/house-left.dxf", "--base", "12000,0", "--scene", fromFiles},
        {"capture-file", "plan", kSamples + "/house-plan.dxf", "--base", "14000,0", "0", "--scene", fromFiles},
    };
    for (const std::vector<std::string>& capture : captures) {
        const ToolRun run = ZepraCadWithoutProgId(capture);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
    }
    const Scene read = SceneIn(fromFiles).scene;
    ExpectSameLines(read.RightLines, SceneIn(fromCad).scene.RightLines);
    const Scene expected = SampleScene(0);
    ExpectSameLines(read.LeftLines, expected.LeftLines);
    ExpectSameLines(read.PlanLines, expected.PlanLines);
}

TEST_F(CaptureInsertTest, CaptureFileSaysWhyItTookNothing) {
    const std::string scene = folder.File("house.scene");
    const ToolRun missing = ZepraCadWithoutProgId({"capture-file", "plan", folder.File("図面 なし.dxf"), "--scene", scene});
    EXPECT_EQ(missing.status, 5);
    EXPECT_NE(missing.out.find("ファイルを読めません: \"" + folder.File("図面 なし.dxf") + "\"（ファイルまたはフォルダがありません）"),
              std::string::npos)
        << missing.out;
    EXPECT_FALSE(fs::exists(scene));

    const ToolRun usage = ZepraCadWithoutProgId({"capture-file", "plan", "--base", "x,1", kSamples + "/house-plan.dxf",
                                                 "--scene", scene});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("基点は数値で X,Y の形に指定してください"), std::string::npos) << usage.err;
    EXPECT_FALSE(fs::exists(scene));
}

}  // namespace

namespace {

SceneFileContent SceneWithNamedViews() {
    SceneFileContent content{SampleScene(0), ViewSettings{}};
    content.picture.keepLayers = true;
    content.namedViews = {{"上 #1", -30000, -10000, 2000, 20, 5, true, {true, 1, 60, true}},
                          {"南 東", -25000, -25000, 1600, 45, 0, false, {false, 1, 60, false}}};
    return content;
}

// With the CAD away the insert file is still written: that of a named view is the one of its
// camera, angles, mode and picture options given on the command line.
TEST_F(CaptureInsertTest, InsertOfANamedViewIsThatOfItsOptions) {
    const std::string scene = folder.File("house.scene");
    WriteSceneFile(scene, SceneWithNamedViews());
    const ToolRun named = ZepraCad({"insert", "--scene", scene, "--named-view", "上 #1"});
    const ToolRun given = ZepraCad({"insert", "--scene", scene, "--camera", "-30000,-10000,2000", "--pan", "20",
                                    "--swing", "5", "--parallel", "--hidden"});
    const ToolRun current = ZepraCad({"insert", "--scene", scene});
    ASSERT_EQ(named.status, 3) << named.out << named.err;
    ASSERT_EQ(given.status, 3) << given.out << given.err;
    const std::string namedFile = ReadBytes(LineStartingWith(named.out, "挿入ファイルを書きました: "));
    EXPECT_FALSE(namedFile.empty());
    EXPECT_NE(namedFile.find("\nWALL\r\n"), std::string::npos);  // the layers kept, as the view says
    EXPECT_TRUE(namedFile == ReadBytes(LineStartingWith(given.out, "挿入ファイルを書きました: ")));
    EXPECT_FALSE(namedFile == ReadBytes(LineStartingWith(current.out, "挿入ファイルを書きました: ")));

    const ToolRun unknown = ZepraCad({"insert", "--scene", scene, "--named-view", "上"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("zepra-cad: 名前付きビュー \"上\" はありません（あるのは \"上 #1\"、\"南 東\"）"),
              std::string::npos)
        << unknown.err;
}

// A capture writes the scene file anew: what it did not capture stays as it was.
TEST_F(CaptureInsertTest, ACaptureKeepsTheNamedViewsAndPictureOptions) {
    auto cad = StartCad(kSelectRight);
    const std::string scene = folder.File("house.scene");
    const SceneFileContent before = SceneWithNamedViews();
    WriteSceneFile(scene, before);
    const ToolRun run = ZepraCad({"capture", "right", "--scene", scene});
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const SceneFileContent after = SceneIn(scene);
    EXPECT_TRUE(after.picture.keepLayers);
    ASSERT_EQ(after.namedViews.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const NamedView& a = after.namedViews[i];
        const NamedView& b = before.namedViews[i];
        EXPECT_EQ(std::tie(a.name, a.CameraX, a.CameraY, a.CameraZ, a.pan, a.swing, a.parallel, a.picture.hiddenLines),
                  std::tie(b.name, b.CameraX, b.CameraY, b.CameraZ, b.pan, b.swing, b.parallel, b.picture.hiddenLines));
    }
    ExpectSameLines(after.scene.RightLines, before.scene.RightLines);
}

}  // namespace
