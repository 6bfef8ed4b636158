// zepra-render run as a process on the sample house.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "dxf/DxfReader.h"
#include "document/SceneFile.h"
#include "projection/PictureFrame.h"
#include "workflows/SceneFromViews.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// These strings are built in the order they stand in, so kSamples has to stay above kHouse and
// kHouseViews, which are made from it.
const std::string kSamples = ZEPRA_SAMPLES_DIR;
const std::string kHouse = kSamples + "/house.dxf";

// One argument of the tests' command lines, spaces and all (no argument holds a quote).
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The sample's three views with their base points, captured as its notes say.
const std::string kHouseViews = "--view right " + Quoted(kSamples + "/house-right.dxf") + " 0,0,0 0 --view left " +
                                Quoted(kSamples + "/house-left.dxf") + " 12000,0,0 0 --view plan " +
                                Quoted(kSamples + "/house-plan.dxf") + " 14000,0,0 0";

// The status stays -1 when the command did not end by a normal exit, so it matches none of the
// statuses the tests expect.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

class RenderTool : public testing::Test {
protected:
    TempFolder temp{"render"};
    // Initialised from temp, so temp must stay declared first.
    const fs::path& dir = temp.Path();

    void SetUp() override {
        // A skip in SetUp keeps the test body from running, also for the tests that write their
        // own input. Only the plan is looked for; the other sample files are taken to be there
        // with it.
        if (!fs::exists(kSamples + "/house-plan.dxf")) GTEST_SKIP() << "no sample house";
    }

    std::string Path(const char* name) const { return temp.File(name); }

    // Started directly, not through a shell: under wine cmd.exe itself now and then fails to
    // start, or to find the program.
    ToolRun Render(const std::string& arguments) const {
        ToolRun run;
        run.status = RunProgram(ZEPRA_RENDER_EXE, ShellWords(arguments), {{}, Path("out.txt"), Path("err.txt")});
        run.out = Slurp(Path("out.txt"));
        run.err = Slurp(Path("err.txt"));
        return run;
    }

    // Gives an empty string for a file that cannot be opened. Reading in text mode turns Windows
    // line ends into a plain \n, so one expected text serves all platforms.
    static std::string Slurp(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
};

// A final newline adds no empty line: "a\nb\n" gives two lines and empty text gives none. Blank
// lines in between are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reads the word as a double, prints it back in the shortest form that reads as the same value,
// and compares. "0.50" fails because it comes back as "0.5", and 100000 has to be written "1e+05".
// An empty word fails to parse and is refused.
bool IsShortestNumber(const std::string& word) {
    double v = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars stops at the first character that does not fit, so the end must be checked too,
    // or "12abc" would pass as 12.
    if (ec != std::errc() || ptr != word.data() + word.size()) return false;
    // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308,
    // so to_chars cannot run out of room.
    char again[32];
    return std::string(again, std::to_chars(again, again + sizeof again, v).ptr) == word;
}

TEST_F(RenderTool, PrintsTheComputedSetInViewOrder) {
    const ToolRun run = Render(kHouseViews + " --print");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    int previousMen = 0;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        // A blank line leaves -1 here and fails the order check below. A first word that is no
        // number stops the stream, so the coordinates stay empty and fail as numbers instead.
        int men = -1;
        std::string x1, y1, x2, y2, extra;
        words >> men >> x1 >> y1 >> x2 >> y2;
        ASSERT_FALSE(words >> extra) << line;
        ASSERT_GE(men, previousMen) << line;  // right, then left, then plan
        previousMen = men;
        for (const std::string& n : {x1, y1, x2, y2}) ASSERT_TRUE(IsShortestNumber(n)) << line;
    }
    // With the order checked above, these two show that the output starts with the right view and
    // reaches the plan.
    EXPECT_EQ(lines.front()[0], '0');
    EXPECT_EQ(lines.back()[0], '2');
}

TEST_F(RenderTool, WritesImage1) {
    const ToolRun run = Render(kHouseViews + " --png " + Quoted(Path("house.png")));
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(Path("house.png")));
    // An image that could not be loaded has the size 0 x 0, so this also catches a missing or
    // unreadable file before its pixels are read.
    ASSERT_EQ(image.size(), QSize(329, 326));
    // Only the exact opaque colour counts; a pixel blended with its background does not.
    int aqua = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) aqua += image.pixel(x, y) == qRgb(0, 255, 255);
    // A loose lower bound, under one percent of the 107254 pixels, so that small changes in the
    // drawing do not break the test.
    EXPECT_GT(aqua, 1000);
}

// As the grown window shows it: the same house, larger.
TEST_F(RenderTool, WritesImage1AtTheGivenSize) {
    const ToolRun designed = Render(kHouseViews + " --png " + Quoted(Path("house.png")));
    const ToolRun grown = Render(kHouseViews + " --size 1200x900 --png " + Quoted(Path("large.png")));
    ASSERT_EQ(designed.status, 0) << designed.err;
    ASSERT_EQ(grown.status, 0) << grown.err;
    const QImage small(QString::fromStdString(Path("house.png"))), large(QString::fromStdString(Path("large.png")));
    ASSERT_EQ(large.size(), QSize(1200, 900));
    const auto aqua = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 255, 255);
        return count;
    };
    EXPECT_GT(aqua(large), 2 * aqua(small));
}

// Drawn at its size from the insert's lines, black on white, not Image1's bitmap scaled.
TEST_F(RenderTool, WritesThePngOfTheInsertsLinesAtTheAskedSize) {
    const ToolRun run =
        Render(kHouseViews + " --hidden --export-png " + Quoted(Path("家 の図.png")) + " --export-size 2400x900");
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(Path("家 の図.png")));
    ASSERT_EQ(image.size(), QSize(2400, 900));
    int dark = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int level = qGray(image.pixel(x, y));
            dark += level < 64;
            grey += level >= 64 && level < 224;  // anti-aliased edges
        }
    EXPECT_GT(dark, 3000);
    EXPECT_GT(grey, 1000);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(RenderTool, WritesTheInsertFileAndItsScale) {
    const ToolRun all = Render(kHouseViews + " --print --dxf " + Quoted(Path("all.dxf")));
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> out = Lines(all.out);
    ASSERT_GT(out.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // last line begins with "scale ". The 6 characters of that prefix are cut off next.
    EXPECT_EQ(out.back().rfind("scale ", 0), 0u) << out.back();
    const std::string scale = out.back().substr(6);
    EXPECT_NE(scale.find('.'), std::string::npos);
    // For "1.0" this is 3 - 1 = 2. The check for a point above is needed as well: for "5" find
    // gives npos, and 1 - npos wraps round to 2.
    EXPECT_EQ(scale.size() - scale.find('.'), 2u);  // one decimal

    DxfRecordArrays read;
    // Any complaint of the reader about the written file fails the test.
    DxfRead(read, Path("all.dxf"), [](const std::string& report) { ADD_FAILURE() << report; });
    EXPECT_EQ(read.DxfLines.size(), out.size() - 1);  // every computed line, all visible

    const ToolRun noPlan = Render(kHouseViews + " --parallel --hide plan --dxf " + Quoted(Path("noplan.dxf")));
    ASSERT_EQ(noPlan.status, 0) << noPlan.err;
    // Without --print the scale is the whole standard output.
    EXPECT_EQ(noPlan.out, "scale 1.0\n");
    // Counts the right and left lines of the first run, leaving out its last line, the scale. That
    // run was in perspective and this one is parallel, so the number of lines must not depend on
    // the projection.
    const auto elevationLines = std::count_if(out.begin(), out.end() - 1,
                                              [](const std::string& line) { return line[0] == '0' || line[0] == '1'; });
    // The same arrays are read into again, and the count below holds only if the second read
    // replaces the first.
    DxfRead(read, Path("noplan.dxf"));
    EXPECT_EQ(read.DxfLines.size(), std::size_t(elevationLines));
}

struct PrintedLine {
    int men;
    double x1, y1, x2, y2;
};

std::vector<PrintedLine> Printed(const std::string& text) {
    std::vector<PrintedLine> lines;
    for (const std::string& line : Lines(text)) {
        PrintedLine p{};
        if (std::istringstream(line) >> p.men >> p.x1 >> p.y1 >> p.x2 >> p.y2) lines.push_back(p);
    }
    return lines;
}

// The piece lies on the line, between its ends (picture coordinates, which are about 1 in size).
bool LiesOn(const PrintedLine& piece, const PrintedLine& line) {
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1, length2 = dx * dx + dy * dy;
    for (const auto& [x, y] : {std::pair{piece.x1, piece.y1}, std::pair{piece.x2, piece.y2}}) {
        const double t = ((x - line.x1) * dx + (y - line.y1) * dy) / length2;
        const double off = std::abs((x - line.x1) * dy - (y - line.y1) * dx) / std::sqrt(length2);
        if (t < -1e-9 || t > 1 + 1e-9 || off > 1e-9) return false;
    }
    return piece.men == line.men;
}

TEST_F(RenderTool, HiddenLinesPrintTheVisiblePiecesInTheOrderOfTheirLines) {
    const ToolRun wire = Render(kHouseViews + " --print");
    const ToolRun hidden = Render(kHouseViews + " --hidden --print");
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const std::vector<PrintedLine> lines = Printed(wire.out), pieces = Printed(hidden.out);
    ASSERT_EQ(pieces.size(), Lines(hidden.out).size());  // every line in the form men x1 y1 x2 y2
    ASSERT_FALSE(pieces.empty());
    // The walls hide the plan's lines behind them: there are fewer, and each is part of a line
    // of the wireframe, later lines after earlier ones.
    EXPECT_LT(pieces.size(), lines.size());
    std::size_t line = 0;
    for (const PrintedLine& piece : pieces) {
        while (line < lines.size() && !LiesOn(piece, lines[line])) ++line;
        ASSERT_LT(line, lines.size()) << piece.men << " " << piece.x1 << " " << piece.y1;
    }
}

TEST_F(RenderTool, HiddenLinesGoIntoTheInsertFileAtTheWireframesScale) {
    const ToolRun wire = Render(kHouseViews + " --dxf " + Quoted(Path("wire.dxf")));
    const ToolRun hidden = Render(kHouseViews + " --hidden --print --dxf " + Quoted(Path("hidden.dxf")));
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const std::vector<std::string> out = Lines(hidden.out);
    EXPECT_EQ(out.back(), Lines(wire.out).back());  // the same "scale S"
    DxfRecordArrays read;
    DxfRead(read, Path("hidden.dxf"), [](const std::string& report) { ADD_FAILURE() << report; });
    EXPECT_EQ(read.DxfLines.size(), out.size() - 1);
}

TEST_F(RenderTool, HiddenLinesDrawLessOfImage1InTheSameFrame) {
    const auto aquaPixels = [&](const std::string& options, const char* name) {
        const ToolRun run = Render(kHouseViews + options + " --png " + Quoted(Path(name)));
        EXPECT_EQ(run.status, 0) << run.err;
        const QImage image(QString::fromStdString(Path(name)));
        std::vector<QPoint> aqua;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 255, 255)) aqua.emplace_back(x, y);
        return aqua;
    };
    const std::vector<QPoint> wire = aquaPixels("", "wire.png"), hidden = aquaPixels(" --hidden", "hidden.png");
    EXPECT_LT(hidden.size() + 50, wire.size());
    // The outline of the house is where it was: the topmost and leftmost pixels agree.
    const auto topLeft = [](const std::vector<QPoint>& pixels) {
        int top = 1000, left = 1000;
        for (const QPoint& p : pixels) top = std::min(top, p.y()), left = std::min(left, p.x());
        return std::pair{top, left};
    };
    EXPECT_EQ(topLeft(hidden), topLeft(wire));
}

// The scene file stands for the views it was built from, its angles for the options.
TEST_F(RenderTool, RendersASceneFileWithTheOptionsOverIt) {
    Scene scene;
    AddViewFromFile(scene, CaptureView::Right, kSamples + "/house-right.dxf", {0, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Left, kSamples + "/house-left.dxf", {12000, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Plan, kSamples + "/house-plan.dxf", {14000, 0, 0}, 0);
    ViewSettings view;
    view.pan = 30;
    WriteSceneFile(Path("house.scene"), {scene, view});
    const std::string fromScene = "--scene " + Quoted(Path("house.scene"));
    const struct {
        std::string withScene, withViews;
    } cases[] = {
        {fromScene + " --print", kHouseViews + " --pan 30 --print"},
        {fromScene + " --pan 45 --swing 5 --print", kHouseViews + " --swing 5 --print"},
        {fromScene + " --camera -30000,-10000,2000 --parallel --print",
         kHouseViews + " --pan 30 --camera -30000,-10000,2000 --parallel --print"},
    };
    for (const auto& c : cases) {
        const ToolRun withScene = Render(c.withScene);
        const ToolRun withViews = Render(c.withViews);
        ASSERT_EQ(withScene.status, 0) << withScene.err;
        EXPECT_FALSE(withScene.out.empty());
        EXPECT_EQ(withScene.out, withViews.out) << c.withScene;
    }

    std::ofstream(Path("damaged.scene")) << "ZEPRA-SCENE 1\nMaxHeight 3000\nCamera 0 0\n";
    const ToolRun damaged = Render("--scene " + Quoted(Path("damaged.scene")) + " --print");
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("3 行目"), std::string::npos) << damaged.err;
}

// A named view stands for its camera, angles, mode and picture options, and the scene file's
// picture options for theirs; what the command line gives wins over both.
TEST_F(RenderTool, RendersANamedViewAndTheScenesPictureOptionsWithTheOptionsOverThem) {
    SceneFileContent content;
    AddViewFromFile(content.scene, CaptureView::Right, kSamples + "/house-right.dxf", {0, 0, 0}, 0);
    AddViewFromFile(content.scene, CaptureView::Left, kSamples + "/house-left.dxf", {12000, 0, 0}, 0);
    AddViewFromFile(content.scene, CaptureView::Plan, kSamples + "/house-plan.dxf", {14000, 0, 0}, 0);
    content.view.pan = 30;
    content.picture.hiddenLines = true;
    content.namedViews = {{"上 #1", -30000, -10000, 2000, 20, 5, true, {false, 1, 60, false}},
                          {"南 中", 3000, 2000, 1600, 90, 0, false, {true, 1000, 90, false}}};
    WriteSceneFile(Path("house.scene"), content);
    const std::string fromScene = "--scene " + Quoted(Path("house.scene"));
    const struct {
        std::string withScene, withViews;
    } cases[] = {
        {fromScene + " --print", kHouseViews + " --pan 30 --hidden --print"},
        {fromScene + " --named-view " + Quoted("上 #1") + " --print",
         kHouseViews + " --camera -30000,-10000,2000 --pan 20 --swing 5 --parallel --print"},
        {fromScene + " --named-view " + Quoted("上 #1") + " --pan 45 --hidden --print",
         kHouseViews + " --camera -30000,-10000,2000 --swing 5 --parallel --hidden --print"},
        // From inside the house: the section and the angle of view make the picture.
        {fromScene + " --named-view " + Quoted("南 中") + " --print",
         kHouseViews + " --camera 3000,2000,1600 --pan 90 --hidden --section 1000 --angle 90 --print"},
        {fromScene + " --named-view " + Quoted("南 中") + " --section 100 --angle 45 --print",
         kHouseViews + " --camera 3000,2000,1600 --pan 90 --hidden --section 100 --angle 45 --print"},
    };
    for (const auto& c : cases) {
        const ToolRun withScene = Render(c.withScene);
        const ToolRun withViews = Render(c.withViews);
        ASSERT_EQ(withScene.status, 0) << withScene.err;
        EXPECT_FALSE(withScene.out.empty());
        EXPECT_EQ(withScene.out, withViews.out) << c.withScene;
    }
    EXPECT_NE(Render(cases[3].withScene).out, Render(cases[4].withScene).out);

    const ToolRun unknown = Render(fromScene + " --named-view 上 --print");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("zepra-render: 名前付きビュー \"上\" はありません（あるのは \"上 #1\"、\"南 中\"）\n"),
              std::string::npos)
        << unknown.err;
}

// What went wrong is said first, in Japanese, with the argument or the file and the reason;
// a wrong argument is followed by the usage.
TEST_F(RenderTool, FailsWithStatus2AndSaysWhy) {
    std::ofstream(Path("flat.dxf")) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n1600\n 30\n0\n"
                                       " 11\n1000\n 21\n1600\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
    const std::string flat = "--view right " + Quoted(Path("flat.dxf")) + " 0,0,0 0";
    const std::string folder = dir.string();
    const std::string house = "--view right " + Quoted(kSamples + "/house-right.dxf") + " 0,0,0 0";
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"", "使い方: zepra-render"},
        {"--pan", "zepra-render: --pan の値がありません\n使い方: zepra-render"},
        {"--pan abc", "zepra-render: --pan の値 \"abc\" は数値ではありません\n使い方: zepra-render"},
        {"--view top " + Quoted(kHouse) + " 0,0,0 0",
         "zepra-render: --view のビュー \"top\" は right、left、plan のいずれかです\n使い方"},
        {"--view right " + Quoted(Path("absent.dxf")) + " 0,0,0 0 --print",
         "zepra-render: ファイルを読めません: \"" + Path("absent.dxf") + "\"（ファイルまたはフォルダがありません）\n"},
        {"--view right " + Quoted(folder) + " 0,0,0 0 --print",
         "zepra-render: ファイルを読めません: \"" + folder + "\"（フォルダです）\n"},
        {"--scene " + Quoted(Path("absent.scene")) + " --print", "zepra-render: シーンファイルを読めません: \"" +
                                                                     Path("absent.scene") +
                                                                     "\"（ファイルまたはフォルダがありません）\n"},
        {"--scene " + Quoted(folder) + " --print",
         "zepra-render: シーンファイルを読めません: \"" + folder + "\"（フォルダです）\n"},
        {house + " --dxf " + Quoted(folder),
         "zepra-render: ファイルを書けません: \"" + folder + "\"（フォルダです）\n"},
        {house + " --dxf " + Quoted(Path("none/out.dxf")), "zepra-render: ファイルを書けません: \"" +
                                                               Path("none/out.dxf") +
                                                               "\"（ファイルまたはフォルダがありません）\n"},
        {house + " --png " + Quoted(Path("none/out.png")), "zepra-render: ファイルを書けません: \"" +
                                                               Path("none/out.png") +
                                                               "\"（ファイルまたはフォルダがありません）\n"},
        {"--section abc", "zepra-render: --section の値 \"abc\" は数値ではありません"},
        {"--section -1", "zepra-render: --section の値 \"-1\" は 0 より大きい有限の数ではありません"},
        {"--section 0", "zepra-render: --section の値 \"0\" は 0 より大きい有限の数ではありません"},
        {"--section nan", "zepra-render: --section の値 \"nan\" は数値ではありません"},
        {"--section inf", "zepra-render: --section の値 \"inf\" は数値ではありません"},
        {"--angle x", "zepra-render: --angle の値 \"x\" は数値ではありません"},
        {"--angle 0", "zepra-render: --angle の値 \"0\" は 0 より大きく 180 より小さい数ではありません"},
        {"--angle 180", "zepra-render: --angle の値 \"180\" は 0 より大きく 180 より小さい数ではありません"},
        {"--angle -30", "zepra-render: --angle の値 \"-30\" は 0 より大きく 180 より小さい数ではありません"},
        {flat + " --dxf " + Quoted(Path("flat-out.dxf")), "zepra-render: 透視図の高さが 0"},  // a picture of no height
        {flat + " --pdf " + Quoted(Path("flat-out.pdf")), "zepra-render: 透視図の高さが 0"},
        {"--export-png x.png --export-size 9000x10",
         "zepra-render: --export-size の値 \"9000x10\": 大きさは幅も高さも 8000 ピクセルまでです"},
        {"--pdf x.pdf --scale 1:-5", "zepra-render: --scale の値 \"1:-5\" は 1:N"},
        // at 1:1 the house is metres wide on a sheet of 190 mm
        {house + " --pdf " + Quoted(Path("large.pdf")) + " --scale 1:1", "zepra-render: この尺度では絵が "},
        {house + " --pdf " + Quoted(Path("none/out.pdf")), "zepra-render: ファイルを書けません: \"" +
                                                               Path("none/out.pdf") +
                                                               "\"（ファイルまたはフォルダがありません）\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    }
    EXPECT_FALSE(fs::exists(Path("flat-out.dxf")));
    EXPECT_FALSE(fs::exists(Path("flat-out.pdf")));
    EXPECT_FALSE(fs::exists(Path("large.pdf")));
}

// From the eye at the origin looking along +x, a point 1e-300 ahead and 1e10 aside has an
// infinite perspective; a scene file with a number that is none is not read at all.
TEST_F(RenderTool, APictureThatIsNotFiniteWritesNothing) {
    std::ofstream(Path("overflowing.scene"))
        << "ZEPRA-SCENE 1\nMaxHeight 0\nCamera 0 0 0\nPan 0\nSwing 0\nParallel 0\n"
           "RightLines 2\n1 0 0 1 1 1 0\n1e-300 1e10 0 1 0 0 0\nLeftLines 0\nPlanLines 0\nEND\n";
    std::ofstream(Path("nan.scene")) << "ZEPRA-SCENE 1\nMaxHeight 0\nCamera 0 0 0\nPan nan\n";
    const std::string written = " --png " + Quoted(Path("out.png")) + " --dxf " + Quoted(Path("out.dxf"));
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--scene " + Quoted(Path("overflowing.scene")) + " --section 1e-300" + written,
         "zepra-render: 図を計算できません"},
        {"--scene " + Quoted(Path("nan.scene")) + written, "4 行目: 有限の数値ではありません: \"nan\""},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_FALSE(fs::exists(Path("out.png")));
        EXPECT_FALSE(fs::exists(Path("out.dxf")));
    }
    // The parallel projection of the same scene is an ordinary picture, and so is the
    // perspective at the usual section distance, which cuts the point off.
    EXPECT_EQ(Render("--scene " + Quoted(Path("overflowing.scene")) + " --section 1e-300 --parallel" + written).status,
              0);
    fs::remove(Path("out.png"));
    fs::remove(Path("out.dxf"));
    EXPECT_EQ(Render("--scene " + Quoted(Path("overflowing.scene")) + written).status, 0);
}

// The eye on the house's corner and inside it: what is nearer than the section distance is
// cut off, no line is mirrored into the picture, and a larger section distance cuts more.
TEST_F(RenderTool, ACameraInsideTheHouseDrawsWhatIsInFront) {
    const ToolRun outside = Render(kHouseViews + " --print");
    ASSERT_EQ(outside.status, 0) << outside.err;
    const std::size_t all = Lines(outside.out).size();
    const auto printed = [&](const std::string& options) {
        const ToolRun run = Render(kHouseViews + " " + options + " --print --png " + Quoted(Path("inside.png")));
        EXPECT_EQ(run.status, 0) << options << "\n" << run.err;
        return Lines(run.out).size();
    };
    EXPECT_GT(printed("--camera 0,0,0"), 0u);  // the eye on a corner, where lines end at depth 0
    const std::size_t inside = printed("--camera 3000,2000,1600");
    EXPECT_LT(inside, all);
    EXPECT_GT(inside, 0u);
    EXPECT_LT(printed("--camera 3000,2000,1600 --section 3000"), inside);
    EXPECT_EQ(printed("--camera 3000,2000,1600 --section 1"), inside);  // 1 is the default
}

// The angle of view frames a cut picture only: from outside it changes nothing.
TEST_F(RenderTool, TheAngleOfViewFramesOnlyACutPicture) {
    const auto png = [&](const std::string& options) {
        const ToolRun run = Render(kHouseViews + " " + options + " --png " + Quoted(Path("angle.png")));
        EXPECT_EQ(run.status, 0) << options << "\n" << run.err;
        return QImage(QString::fromStdString(Path("angle.png")));
    };
    EXPECT_EQ(png("--angle 90"), png(""));
    EXPECT_NE(png("--camera 3000,2000,1600 --angle 90"), png("--camera 3000,2000,1600"));
}

// A DXF line of the insert in Image1's pixels: the frame's half width over half the picture.
struct PixelSegment {
    double x0, y0, x1, y1;
};

double DistanceTo(const PixelSegment& s, double x, double y) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy));
}

// From inside the house the section cuts lines: the insert file holds what Image1 shows, the
// lines clipped at the frame of the angle of view in Image1's proportions, wireframe and hidden
// lines alike; and the block's scale is the frame's, wherever the eye stands inside.
TEST_F(RenderTool, TheInsertOfACutPictureHoldsWhatImage1Shows) {
    const std::string inside = " --camera 3000,2000,1600 --angle 75";
    for (const std::string& options : {inside, inside + " --hidden", inside + " --size 260x520"}) {
        const ToolRun run =
            Render(kHouseViews + options + " --png " + Quoted(Path("cut.png")) + " --dxf " + Quoted(Path("cut.dxf")));
        ASSERT_EQ(run.status, 0) << run.err;
        DxfRecordArrays read;
        DxfRead(read, Path("cut.dxf"), [](const std::string& report) { ADD_FAILURE() << report; });
        ASSERT_FALSE(read.DxfLines.empty()) << options;
        const QImage image(QString::fromStdString(Path("cut.png")));
        const int w = image.width(), h = image.height();
        const PictureFrame frame = FrameByAngleOfView(75, w, h);
        const double k = frame.halfWidth / (w / 2.0);
        std::vector<PixelSegment> segments;
        for (const TAcadLineBlk& line : read.DxfLines) {
            for (const TAcadPoint& p : {line.st, line.ed}) {
                ASSERT_LE(std::abs(p.x), frame.halfWidth + 1e-15) << options;
                ASSERT_LE(std::abs(p.y), frame.halfHeight + 1e-15) << options;
            }
            segments.push_back({line.st.x / k + w / 2, h - (line.st.y / k + h / 2), line.ed.x / k + w / 2,
                                h - (line.ed.y / k + h / 2)});
        }
        // Each lit pixel lies on a line of the file, and each line of the file runs over lit pixels.
        const auto lit = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != qRgb(0, 0, 0);
        };
        constexpr double kNear = 2;  // pixels: the picture's truncation and the line's last pixel
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (!lit(x, y)) continue;
                const bool onALine = std::any_of(segments.begin(), segments.end(), [&](const PixelSegment& s) {
                    return DistanceTo(s, x + 0.5, y + 0.5) <= kNear;
                });
                ASSERT_TRUE(onALine) << options << ": lit pixel " << x << "," << y << " on no line of the file";
            }
        for (const PixelSegment& s : segments) {
            const int steps = int(std::hypot(s.x1 - s.x0, s.y1 - s.y0)) + 1;
            for (int i = 0; i <= steps; ++i) {
                const double x = s.x0 + (s.x1 - s.x0) * i / steps, y = s.y0 + (s.y1 - s.y0) * i / steps;
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx) near = lit(int(std::floor(x)) + dx, int(std::floor(y)) + dy);
                ASSERT_TRUE(near) << options << ": the file's line at " << x << "," << y << " is not in Image1";
            }
        }
    }
    const ToolRun here = Render(kHouseViews + inside + " --dxf " + Quoted(Path("here.dxf")));
    const ToolRun there = Render(kHouseViews + " --camera 4500,1000,1200 --angle 75 --dxf " + Quoted(Path("there.dxf")));
    ASSERT_EQ(there.status, 0) << there.err;
    EXPECT_EQ(here.out, there.out) << "the same scale";
    EXPECT_NE(Slurp(Path("here.dxf")), Slurp(Path("there.dxf")));
}

TEST_F(RenderTool, MalformedFileIsReportedAndWhatWasReadIsUsed) {
    std::ofstream(Path("bad.dxf")) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
                                      " 11\n1000\n 21\n0\n 31\n0\n  0\nLINE\n 10\n1O0\n";
    const ToolRun run = Render("--view plan " + Quoted(Path("bad.dxf")) + " 0,0,0 0 --print");
    EXPECT_EQ(run.status, 3);  // as zepra-dxf says of a malformed file
    EXPECT_NE(run.err.find("DxfReport: " + Path("bad.dxf") + ": 23 :  10 / 24 : 1O0\n"), std::string::npos) << run.err;
    // The complete first line must still be printed although the status is 3.
    EXPECT_GE(Lines(run.out).size(), 1u);
}

// Binary garbage read as DXF: the report shows its control bytes as \xNN, never raw.
TEST_F(RenderTool, RandomBytesAreReportedEscaped) {
    std::mt19937 random(20240611);  // the engine's output is the same everywhere
    std::string bytes(4096, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    std::ofstream(Path("random.dxf"), std::ios::binary) << bytes;

    const ToolRun run = Render("--view plan " + Quoted(Path("random.dxf")) + " 0,0,0 0 --print");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("DxfReport: " + Path("random.dxf") + ": 1 : "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\\x"), std::string::npos) << run.err;
    const auto control = std::find_if(run.err.begin(), run.err.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7F;
    });
    EXPECT_EQ(control, run.err.end()) << "raw control byte " << int(*control) << " in\n" << run.err;
}

#ifndef _WIN32
// A pipe would block the read for ever and /dev/zero never end; a file of more than a reader
// holds (here one with a hole, which costs no disk) is refused as well.
TEST_F(RenderTool, APipeADeviceOrAHugeFileIsRefusedAtOnce) {
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = Path("huge");
    std::ofstream{huge};
    fs::resize_file(huge, kDxfFileLimit + 1);
    const std::string notRegular = "（通常のファイルではありません（パイプや装置など））\n";
    const std::string tooLarge = "（ファイルが大きすぎます）\n";
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--scene " + Quoted(fifo), "シーンファイルを読めません: \"" + fifo + "\"" + notRegular},
        {"--scene /dev/zero", "シーンファイルを読めません: \"/dev/zero\"" + notRegular},
        {"--scene " + Quoted(huge), "シーンファイルを読めません: \"" + huge + "\"" + tooLarge},
        {"--view plan " + Quoted(fifo) + " 0,0,0 0", "ファイルを読めません: \"" + fifo + "\"" + notRegular},
        {"--view plan /dev/zero 0,0,0 0", "ファイルを読めません: \"/dev/zero\"" + notRegular},
        {"--view plan " + Quoted(huge) + " 0,0,0 0", "ファイルを読めません: \"" + huge + "\"" + tooLarge},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(c.arguments + " --print");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_TRUE(run.err.ends_with("zepra-render: " + c.message)) << c.arguments << "\n" << run.err;
    }
}
#endif

// A typed argument is said back escaped and cut: control bytes would reach the terminal, and a
// huge argument would fill it.
TEST_F(RenderTool, WhatTheMessageQuotesIsEscapedAndCut) {
    // Longer than a message quotes, and well inside what a Windows command line holds.
    const std::string huge(3000, '9');
    for (const std::string& arguments : {"--pan \"\x1B[2J\x01" + huge + "\"", "--bogus\x1B" + huge}) {
        const ToolRun run = Render(arguments);
        EXPECT_EQ(run.status, 2);
        const std::string problem = run.err.substr(0, run.err.find("使い方"));
        EXPECT_LT(problem.size(), 1300u);
        EXPECT_NE(problem.find("\\x1B"), std::string::npos) << problem;
        EXPECT_NE(problem.find("…\""), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\x1B'), std::string::npos);
    }
}

}  // namespace
