// What version 2 of the scene file adds: layers and the lines' own colours, the views'
// switches, the picture options and the named views; and version 1 still reading.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "document/SceneFile.h"
#include "platform/NativePath.h"
#include "testsupport/TempFolder.h"

namespace {

// Reads the file in binary, so that comparing two results compares their bytes, line ends
// included. A file that cannot be opened gives an empty string, not an error.
std::string Load(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(platform::NativePath(path), std::ios::binary).rdbuf();
    return text.str();
}

// Names that a naive format would split, end early or change: spaces, quotes, backslashes, a
// comment sign, what looks like an escape, control characters, and UTF-8 of every length.
const std::vector<std::string> kAwkwardNames = {
    "壁 外",   "say \"hi\"", "back\\slash\\", "#not a comment", "\\u0041 \\\" \\n", "tab\there\r\n",
    "\x7F\xC2\x85", " leading and trailing ", "\"",  "\\",   "é ü ß",      "🏠 家",
};

// Everything set, nothing at its default.
SceneFileContent FullContent() {
    // The values lie at the edges of what the file accepts, so that a loss of precision, sign or
    // range in writing or reading shows up. A value added here must still obey the rules in
    // SceneFile.h, or the writer refuses the whole content.
    SceneFileContent content;
    Scene& scene = content.scene;
    // Assigned, not appended, so "0" has to be given again: the file wants it as the first layer.
    scene.Layers = {{"0", 7}, {"", 1}, {"a", -255}};  // an empty name and an off layer too
    for (std::size_t i = 0; i < kAwkwardNames.size(); ++i)
        scene.Layers.push_back({kAwkwardNames[i], static_cast<std::int16_t>(i + 2)});
    // Wraps round the table, so each index names a layer that exists; the offsets passed below
    // give the three sets different layers for the same i.
    const auto layer = [&](std::size_t i) { return static_cast<std::uint16_t>(i % scene.Layers.size()); };
    for (std::size_t i = 0; i < 40; ++i) {
        const double d = static_cast<double>(i);
        // The factor scatters the colours and the remainder keeps them within 0..256: i = 1 gives
        // 37, and i = 7 gives 259 % 257 = 2. The plan lines take the by-layer colour itself.
        const std::int16_t colour = static_cast<std::int16_t>((i * 37) % 257);  // 0 (BYBLOCK) … 256 (BYLAYER)
        // 1e15 is the largest coordinate allowed, and -d * 1e13 goes no further than -3.9e14.
        // 5e-324 is the smallest double above zero, and d / 3 and 0.1 * d need many digits to read
        // back exactly.
        scene.RightLines.push_back({{d / 3, -d * 1e13, 0.1 * d}, {1e15, -0.0, 5e-324}, 0, layer(i), colour});
        scene.LeftLines.push_back({{d, d, d}, {-d, 2.5, 1.0 / (d + 1)}, 1, layer(i + 1), colour});
        scene.PlanLines.push_back({{0, d, 3000}, {d, 0, 3000}, 2, layer(i + 2), kColourByLayer});
    }
    // The next double after 2700: a writer that rounds to fewer digits would turn it into 2700.
    scene.MaxHeight = 2700.0000000000005;
    // The smallest 32-bit integer, written as a difference because 2147483648 does not fit an int
    // literal.
    scene.CameraX = -2147483647 - 1;
    scene.CameraY = 2147483647;
    scene.CameraZ = -1;
    content.view.pan = -35.26438968;
    content.view.swing = 1e-9;
    content.view.parallel = true;
    content.view.visible[0] = false;
    content.view.visible[2] = false;
    // Both just inside their open ranges: a distance barely above 0, and the largest double below
    // 180.
    content.picture = {true, 1e-300, 179.99999999999997, true};
    for (int i = 0; i < 100; ++i) {
        NamedView view;
        // The awkward names repeat after twelve views; the number at the end keeps the hundred
        // names unique, as the file demands.
        view.name = kAwkwardNames[i % kAwkwardNames.size()] + " " + std::to_string(i);
        view.CameraX = -25000 + i;
        view.CameraY = 25000 - i;
        view.CameraZ = i * 100;
        view.pan = 0.1 * i;
        view.swing = -1.0 / (i + 1);
        view.parallel = i % 2 == 0;
        // The offsets keep the first view valid: at i = 0 the distance is 0.5 and the angle 0.001,
        // where a plain 0 would be refused. At i = 99 the angle is 99.001, still below 180.
        view.picture = {i % 3 == 0, 0.5 + i, 1e-3 + i, i % 5 == 0};
        content.namedViews.push_back(view);
    }
    std::string longest;
    for (std::size_t i = 0; i < kLongestViewName; ++i) longest += "家";
    // 256 characters of three bytes each, 768 bytes in all: at the limit in characters and far
    // past it in bytes.
    content.namedViews[99].name = longest;
    return content;
}

void ExpectSameLines(const TLineSet& read, const TLineSet& written) {
    // A fatal check, since the loop indexes both sets by the size of one. It leaves this helper
    // only; the caller goes on with its other comparisons.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Tacline& r = read[i];
        const Tacline& w = written[i];
        // The fields are listed by hand, so a field added to Tacline goes unchecked until it is
        // put in both lists. Doubles are compared with ==, not within a tolerance, because the
        // file promises exact values.
        EXPECT_EQ(std::tie(r.stpt.x, r.stpt.y, r.stpt.z, r.edpt.x, r.edpt.y, r.edpt.z, r.men, r.layer, r.colour),
                  std::tie(w.stpt.x, w.stpt.y, w.stpt.z, w.edpt.x, w.edpt.y, w.edpt.z, w.men, w.layer, w.colour))
            << i;
        // Needed besides the comparison above, because -0.0 == 0.0 is true.
        EXPECT_EQ(std::signbit(r.edpt.y), std::signbit(w.edpt.y)) << i;  // -0 stays -0
    }
}

void ExpectSamePicture(const PictureOptions& read, const PictureOptions& written) {
    EXPECT_EQ(std::tie(read.hiddenLines, read.sectionDistance, read.angleOfView, read.keepLayers),
              std::tie(written.hiddenLines, written.sectionDistance, written.angleOfView, written.keepLayers));
}

// Compares what the file holds and leaves the scene's computed sets out. The sizes of the layer
// table and of the view list are checked fatally before their loops index into both sides.
void ExpectSameContent(const SceneFileContent& read, const SceneFileContent& written) {
    ASSERT_EQ(read.scene.Layers.size(), written.scene.Layers.size());
    for (std::size_t i = 0; i < read.scene.Layers.size(); ++i) {
        EXPECT_EQ(read.scene.Layers[i].name, written.scene.Layers[i].name) << i;
        EXPECT_EQ(read.scene.Layers[i].colour, written.scene.Layers[i].colour) << i;
    }
    ExpectSameLines(read.scene.RightLines, written.scene.RightLines);
    ExpectSameLines(read.scene.LeftLines, written.scene.LeftLines);
    ExpectSameLines(read.scene.PlanLines, written.scene.PlanLines);
    EXPECT_EQ(read.scene.MaxHeight, written.scene.MaxHeight);
    EXPECT_EQ(std::tie(read.scene.CameraX, read.scene.CameraY, read.scene.CameraZ),
              std::tie(written.scene.CameraX, written.scene.CameraY, written.scene.CameraZ));
    EXPECT_EQ(std::tie(read.view.pan, read.view.swing, read.view.parallel),
              std::tie(written.view.pan, written.view.swing, written.view.parallel));
    for (int men = 0; men < 3; ++men) EXPECT_EQ(read.view.visible[men], written.view.visible[men]) << men;
    ExpectSamePicture(read.picture, written.picture);
    ASSERT_EQ(read.namedViews.size(), written.namedViews.size());
    for (std::size_t i = 0; i < read.namedViews.size(); ++i) {
        const NamedView& r = read.namedViews[i];
        const NamedView& w = written.namedViews[i];
        EXPECT_EQ(std::tie(r.name, r.CameraX, r.CameraY, r.CameraZ, r.pan, r.swing, r.parallel),
                  std::tie(w.name, w.CameraX, w.CameraY, w.CameraZ, w.pan, w.swing, w.parallel))
            << i;
        ExpectSamePicture(r.picture, w.picture);
    }
}

class SceneFileContentTest : public testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each one gets its own TempFolder
    // object.
    TempFolder temp{"scene-content"};
};

TEST_F(SceneFileContentTest, EverythingReadsBackExactlyAndWritesTheSameFileAgain) {
    const SceneFileContent content = FullContent();
    const std::string path = temp.File("家 1.scene");
    WriteSceneFile(path, content);
    const std::optional<SceneFileContent> read = ReadSceneFile(path);
    ASSERT_TRUE(read);
    ExpectSameContent(*read, content);

    // Reading back equal values is not enough: writing what was read must give the same bytes,
    // which shows that numbers and names have one written form.
    const std::string again = temp.File("again.scene");
    WriteSceneFile(again, *read);
    EXPECT_EQ(Load(again), Load(path));
}

TEST_F(SceneFileContentTest, ANameIsOneQuotedWordWithOnlyItsQuotesBackslashesAndControlsEscaped) {
    SceneFileContent content;
    content.scene.Layers.push_back({"壁 \"外\" \\ #", 1});
    content.namedViews.push_back({"a\tb\x7F\xC2\x85 \\u0041"});
    const std::string path = temp.File("names.scene");
    WriteSceneFile(path, content);
    const std::string text = Load(path);
    // The line breaks on both sides of the pattern tie it to a whole row, so nothing may stand
    // before the name or after the colour.
    EXPECT_NE(text.find("\n\"壁 \\\"外\\\" \\\\ #\" 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\"a\\u0009b\\u007F\\u0085 \\\\u0041\" -25000 -25000 1600 45 0 0 0 1 60 0\n"),
              std::string::npos)
        << text;
}

// A file of the first version, as zepra-cad wrote it before the layers came.
TEST_F(SceneFileContentTest, AVersion1FileReadsWithTheDefaultsOfWhatItLacks) {
    const SceneFileContent read = ParseSceneText("old.scene",
                                                 "ZEPRA-SCENE 1\n"
                                                 "MaxHeight 3000\n"
                                                 "Camera -30000 -10000 2000\n"
                                                 "Pan 30\n"
                                                 "Swing 5\n"
                                                 "Parallel 1\n"
                                                 "RightLines 1\n"
                                                 "0 0 0 6000 0 0 0\n"
                                                 "LeftLines 0\n"
                                                 "PlanLines 1\n"
                                                 "0 0 3000 6000 0 3000 2\n"
                                                 "END\n");
    ASSERT_EQ(read.scene.Layers.size(), 1u);
    EXPECT_EQ(read.scene.Layers[0].name, "0");
    ASSERT_EQ(read.scene.RightLines.size(), 1u);
    ASSERT_EQ(read.scene.PlanLines.size(), 1u);
    // The rows above end at men, so layer and colour cannot come from the text and must have been
    // filled in.
    for (const Tacline& line : {read.scene.RightLines[0], read.scene.PlanLines[0]}) {
        EXPECT_EQ(line.layer, 0);
        EXPECT_EQ(line.colour, kColourByLayer);
    }
    EXPECT_EQ(read.scene.PlanLines[0].edpt.x, 6000);
    EXPECT_EQ(std::tuple(read.view.pan, read.view.swing, read.view.parallel), std::tuple(30.0, 5.0, true));
    EXPECT_TRUE(read.view.visible[0] && read.view.visible[1] && read.view.visible[2]);
    ExpectSamePicture(read.picture, PictureOptions{});
    EXPECT_TRUE(read.namedViews.empty());
}

// A sound file of version 2, line by line, for the damage table below.
const std::vector<std::string> kSound = {
    "ZEPRA-SCENE 2",                             // 1
    "MaxHeight 3000",                            // 2
    "Camera -25000 -25000 1600",                 // 3
    "Pan 45",                                    // 4
    "Swing 0",                                   // 5
    "Parallel 0",                                // 6
    "Visible 1 1 1",                             // 7
    "HiddenLines 0",                             // 8
    "SectionDistance 1",                         // 9
    "AngleOfView 60",                            // 10
    "KeepLayers 0",                              // 11
    "Layers 2",                                  // 12
    "\"0\" 7",                                   // 13
    "\"壁\" 1",                                  // 14
    "RightLines 1",                              // 15
    "0 0 0 6000 0 0 0 1 256",                    // 16
    "LeftLines 0",                               // 17
    "PlanLines 0",                               // 18
    "NamedViews 2",                              // 19
    "\"南\" -25000 -25000 1600 45 0 0 0 1 60 0",  // 20
    "\"北\" 25000 25000 1600 225 0 1 1 500 90 1", // 21
    "END",                                       // 22
};

// Ends each line with a line break, the last one too.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Takes the line number as the messages count it, from 1, hence the - 1 below. It works on a copy,
// so kSound stays sound for the next case.
std::string Replaced(int lineNumber, const std::string& line) {
    std::vector<std::string> lines = kSound;
    lines[lineNumber - 1] = line;
    return Joined(lines);
}

TEST_F(SceneFileContentTest, TheSoundFileReads) {
    // Shows that the unchanged text is accepted; without this, a refusal in the damage table might
    // come from a mistake in kSound and not from the line replaced.
    const SceneFileContent read = ParseSceneText("sound.scene", Joined(kSound));
    ASSERT_EQ(read.scene.Layers.size(), 2u);
    EXPECT_EQ(read.scene.Layers[1].name, "壁");
    ASSERT_EQ(read.scene.RightLines.size(), 1u);
    EXPECT_EQ(read.scene.RightLines[0].layer, 1);
    ASSERT_EQ(read.namedViews.size(), 2u);
    EXPECT_EQ(read.namedViews[1].name, "北");
    EXPECT_EQ(read.namedViews[1].pan, 225);
    EXPECT_TRUE(read.namedViews[1].parallel);
    ExpectSamePicture(read.namedViews[1].picture, {true, 500, 90, true});
}

TEST_F(SceneFileContentTest, ADamagedOrHostileFileNamesTheLine) {
    const std::string tooLong(kLongestViewName + 1, 'x');
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {Replaced(1, "ZEPRA-SCENE 3"), 1, "版 \"3\" のシーンファイルは新しい ZEPRA が書いたものです（読めるのは版 2 までです）"},
        {Replaced(1, "ZEPRA-SCENE 12345678901234567890"), 1, "新しい ZEPRA"},
        {Replaced(1, "ZEPRA-SCENE 02"), 1, "読めません"},
        {Replaced(7, "Visible 1 1"), 7, "3 個のはずですが 2 個"},
        {Replaced(7, "Visible 1 2 1"), 7, "Visible は 0 か 1 です: \"2\""},
        {Replaced(8, "HiddenLines yes"), 8, "HiddenLines は 0 か 1"},
        {Replaced(9, "SectionDistance nan"), 9, "有限の数値ではありません: \"nan\""},
        {Replaced(9, "SectionDistance 0"), 9, "断面距離は 0 より大きい数のはずです"},
        {Replaced(9, "SectionDistance 1,5"), 9, "数値ではありません: \"1,5\""},
        {Replaced(10, "AngleOfView 180"), 10, "画角は 0 より大きく 180 より小さい数のはずです"},
        {Replaced(11, "KeepLayers"), 11, "1 個のはずですが 0 個"},
        {Replaced(12, "Layers 0"), 12, "画層が 1 つもありません"},
        {Replaced(12, "Layers 65537"), 12, "画層が多すぎます（65536 まで）"},
        {Replaced(12, "Layers 99999999999999999999999"), 12, "画層の数ではありません"},
        {Replaced(12, "Layers 3"), 15, "画層: 名前は \" で始まるはずです"},
        {Replaced(13, "\"壁\" 7"), 13, "最初の画層は \"0\" のはずです: \"壁\""},
        {Replaced(14, "\"壁\\q\" 1"), 14, "名前の中の \"\\q\" は読めません"},
        {Replaced(14, "\"壁\\u000a\" 1"), 14, "名前の中の \"\\u000a\" は読めません"},  // upper case only
        {Replaced(14, "\"\\u0041\" 1"), 14, "は読めません"},                             // A is no control
        {Replaced(14, "\"壁\\u00\" 1"), 14, "は読めません"},
        {Replaced(14, "\"壁\\"), 14, "は読めません"},
        {Replaced(14, "\"\xE5\xA3\" 1"), 14, "名前が UTF-8 ではありません"},  // a cut character
        {Replaced(14, "\"\xFF\" 1"), 14, "名前が UTF-8 ではありません"},
        {Replaced(14, "\"\xED\xA0\x80\" 1"), 14, "名前が UTF-8 ではありません"},  // a surrogate
        {Replaced(14, "\"a\tb\" 1"), 14, "名前に制御文字 \\u0009 がそのまま書かれています"},
        {Replaced(14, "\"a\xC2\x85\" 1"), 14, "制御文字 \\u0085"},
        {Replaced(14, "\"壁 1"), 14, "名前を閉じる \" がありません"},
        {Replaced(14, "壁 1"), 14, "名前は \" で始まるはずです"},
        {Replaced(14, "\"壁\"1"), 14, "画層の名前の後に空白がありません"},
        {Replaced(14, "\"壁\" 1 2"), 14, "画層の値は名前の後に 1 個（colour）のはずですが 2 個"},
        {Replaced(14, "\"壁\" 0"), 14, "画層の色は 1～255（消えている画層は負）のはずです: \"0\""},
        {Replaced(14, "\"壁\" 300"), 14, "画層の色は"},
        {Replaced(16, "0 0 0 6000 0 0 0 2 256"), 16, "RightLines の線の画層 \"2\" は画層の表にありません（0～1）"},
        {Replaced(16, "0 0 0 6000 0 0 0 -1 256"), 16, "画層の表にありません"},
        {Replaced(16, "0 0 0 6000 0 0 0 1 300"), 16, "RightLines の線の色は 0～256 のはずです: \"300\""},
        {Replaced(16, "0 0 0 6000 0 0 0 1 -1"), 16, "線の色は 0～256"},
        {Replaced(16, "0 0 0 6000 0 0 0"), 16, "線の値は 9 個（x1 y1 z1 x2 y2 z2 men layer colour）のはずですが 7 個"},
        {Replaced(16, "0 0 0 6000 0 0 2 1 256"), 16, "RightLines の線の men は 0 のはずです"},
        {Replaced(19, "NamedViews 10001"), 19, "名前付きビューが多すぎます（10000 まで）"},
        {Replaced(19, "NamedViews 3"), 22, "名前付きビュー: 名前は \" で始まるはず"},
        {Replaced(21, "\"南\" 25000 25000 1600 225 0 1 1 500 90 1"), 21, "名前付きビュー \"南\" は 20 行目にもあります"},
        {Replaced(21, "\"\" 25000 25000 1600 225 0 1 1 500 90 1"), 21, "名前付きビューの名前が空です"},
        {Replaced(21, "\"" + tooLong + "\" 25000 25000 1600 225 0 1 1 500 90 1"), 21, "名前が長すぎます（256 文字まで）"},
        {Replaced(21, "\"北\" 25000 25000 1600 225 0 1 1 500 90"), 21, "名前の後に 10 個（CameraX CameraY"},
        {Replaced(21, "\"北\" 25000 25000 1600 225 0 1 1 nan 90 1"), 21, "有限の数値ではありません: \"nan\""},
        {Replaced(21, "\"北\" 25000 25000 1600 225 0 1 1 500 0 1"), 21, "画角は"},
        {Replaced(21, "\"北\" 25000 25000 1.5 225 0 1 1 500 90 1"), 21, "整数ではありません: \"1.5\""},
        {Replaced(21, "\"北\" 25000 25000 1600 225 0 2 1 500 90 1"), 21, "Parallel は 0 か 1"},
        {Replaced(19, "END"), 19, "\"NamedViews\" の行があるはず"},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped, as the call is expected to throw; getting past it is the
            // failure.
            ParseSceneText("damaged.scene", c.text);
            ADD_FAILURE() << "read without complaint:\n" << c.text;
        } catch (const SceneFileError& error) {
            const std::string message = error.what();
            // Position and reason are checked separately, so a case fails when the right complaint
            // names the wrong line as well as when another complaint hits the right one.
            EXPECT_NE(message.find("\"damaged.scene\" の " + std::to_string(c.line) + " 行目: "), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST_F(SceneFileContentTest, TheMostNamedViewsReadAndOneMoreIsNotWritten) {
    SceneFileContent content;
    // The numbers serve as names that are unique and short, so the count is the one limit this
    // content reaches.
    for (std::size_t i = 0; i < kMostNamedViews; ++i) content.namedViews.push_back({std::to_string(i)});
    const std::string path = temp.File("many.scene");
    WriteSceneFile(path, content);
    const std::optional<SceneFileContent> read = ReadSceneFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->namedViews.size(), kMostNamedViews);

    // The new name is unique too, so the refusal can only come from the 10001st view.
    content.namedViews.push_back({"one more"});
    EXPECT_THROW(WriteSceneFile(path, content), SceneFileError);
}

// The writer refuses what its reader would refuse, and leaves the old file.
TEST_F(SceneFileContentTest, ContentThatTheFileCannotHoldIsNotWritten) {
    const std::string path = temp.File("house.scene");
    // A good file has to be there first: its bytes are the measure of whether a refused write
    // touched it.
    WriteSceneFile(path, FullContent());
    const std::string old = Load(path);
    // Starts from a default content, which can be written, and applies one change, so a refusal is
    // due to that change. The default layer table holds just "0", which is why a line on layer 1
    // is already outside it.
    const auto with = [](auto change) {
        SceneFileContent content;
        change(content);
        return content;
    };
    const struct {
        SceneFileContent content;
        const char* says;
    } cases[] = {
        {with([](SceneFileContent& c) { c.scene.Layers.push_back({"\xFF", 1}); }), "画層の名前 \"\\xFF\" が UTF-8 ではありません"},
        {with([](SceneFileContent& c) { c.scene.Layers.clear(); }), "最初の画層が \"0\" ではありません"},
        {with([](SceneFileContent& c) { c.scene.Layers.push_back({"壁", 0}); }), "画層 \"壁\" の色 0 は色番号ではありません"},
        {with([](SceneFileContent& c) { c.scene.PlanLines.push_back({{}, {}, 2, 1}); }), "PlanLines の線の画層 1 が画層の表にありません"},
        {with([](SceneFileContent& c) { c.scene.RightLines.push_back({{}, {}, 0, 0, 257}); }), "RightLines の線の色 257"},
        {with([](SceneFileContent& c) { c.picture.sectionDistance = 0; }), "断面距離 0 は"},
        {with([](SceneFileContent& c) { c.namedViews = {{"南"}, {"南"}}; }), "名前付きビュー \"南\" が 2 つあります"},
        {with([](SceneFileContent& c) { c.namedViews = {{""}}; }), "名前付きビューの名前が空です"},
        {with([](SceneFileContent& c) { c.namedViews = {{std::string(kLongestViewName + 1, 'x')}}; }), "文字より長いです"},
        {with([](SceneFileContent& c) { c.namedViews = {{"\xC0\xAF"}}; }), "名前付きビューの名前 \"\\xC0\\xAF\" が UTF-8 ではありません"},
        {with([](SceneFileContent& c) { c.namedViews = {{"北", 0, 0, 0, 45, 0, false, {false, 1, 0, false}}}; }),
         "名前付きビュー \"北\" の画角 0 は"},
    };
    for (const auto& c : cases) {
        try {
            WriteSceneFile(path, c.content);
            ADD_FAILURE() << "written: " << c.says;
        } catch (const SceneFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("シーンファイルを書けません: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        // Checked after each case and not once at the end, so a write that damaged the file is
        // tied to the case that did it.
        EXPECT_EQ(Load(path), old);
    }
}

#ifndef _WIN32
// Under a German locale the C library and the C++ streams write and read "0,5"; the file must
// not follow them. The locale is built into a private folder, as few machines have it.
TEST_F(SceneFileContentTest, AGermanLocaleChangesNoNumberOfTheFile) {
    TempFolder locales("locales");
    const std::string build = "localedef -i de_DE -f UTF-8 '" + locales.Path().string() + "/de_DE.UTF-8' >/dev/null 2>&1";
    // Without localedef or its sources there is nothing to test, so the test is skipped, not
    // failed. Nothing global has been changed yet, so returning here needs no clean-up.
    if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
    ::setenv("LOCPATH", locales.Path().c_str(), 1);
    // A default-constructed std::locale is a copy of the global one, taken here before it is
    // replaced.
    const std::locale savedLocale;
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::string text;
    std::optional<SceneFileContent> read;
    if (german) {
        std::locale::global(std::locale("de_DE.UTF-8"));
        // A stream takes the global locale when it is constructed, so this one has to be made
        // after the line above.
        std::ostringstream check;
        check << 1.5 << ' ' << 12345;
        // The comma shows the German decimal sign and the dot its grouping of thousands. If either
        // is missing, the run proves nothing about the locale and ends as skipped.
        german = check.str() == "1,5 12.345";  // both in force
        const SceneFileContent content = FullContent();
        const std::string path = temp.File("german.scene");
        WriteSceneFile(path, content);
        text = Load(path);
        read = ReadSceneFile(path);
        // Not a fatal check: returning here would pass over the restoring below and leave the
        // German locale in force for the tests that follow.
        EXPECT_TRUE(read);
        if (read) ExpectSameContent(*read, content);
    }
    // Restored before the skip and the last checks, because GTEST_SKIP returns from the test. The
    // C library's locale is set as well, since setlocale changed it separately.
    std::locale::global(savedLocale);
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    if (!german) GTEST_SKIP() << "the built locale did not load";
    EXPECT_NE(text.find("\nPan -35.26438968\n"), std::string::npos);
    EXPECT_NE(text.find("\nNamedViews 100\n"), std::string::npos);
    // Holds for the whole text because no name in FullContent has a comma; adding one to
    // kAwkwardNames would make this fail without any number being wrong.
    EXPECT_EQ(text.find(','), std::string::npos);
}
#endif

}  // namespace
