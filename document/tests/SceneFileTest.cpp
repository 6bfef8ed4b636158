/*
 * Checks that a scene written by WriteSceneFile comes back unchanged from ReadSceneFile, that
 * failed or simultaneous writes leave one complete file behind, and that a faulty file is refused
 * with a SceneFileError naming path, line and fault. The fixture gives its tests a TempFolder plus
 * raw Save and Load, which bypass the code under test so that bytes can be planted or compared
 * directly. The damage tests start from kSound, a valid file held line by line, alter it through
 * Replaced, Removed or Joined, and compare the message with the expected text. The last test needs
 * no fixture, as it only works out a path.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "document/SceneFile.h"
#include "platform/NativePath.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// u8string() gives char8_t text, which does not convert to std::string, so the bytes are copied
// across. The result is UTF-8 on Windows too, where path.string() would use the system's narrow
// encoding.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class SceneFileTest : public testing::Test {
protected:
    std::string PathOf(const std::string& utf8Name) const { return temp.File(utf8Name); }

    static void Save(const std::string& path, const std::string& text) {
        // Binary mode keeps "\n" from becoming "\r\n" on Windows, which would spoil the line-end
        // cases. The stream is a temporary, so the file is flushed and closed when the statement
        // ends, before a test reads it.
        std::ofstream(platform::NativePath(path), std::ios::binary) << text;
    }
    static std::string Load(const std::string& path) {
        std::ostringstream text;
        // The temporary stream lives until the end of this statement, long enough for its buffer
        // to be copied. A missing or empty file gives an empty string.
        text << std::ifstream(platform::NativePath(path), std::ios::binary).rdbuf();
        return text.str();
    }

    // Must stay above folder: members are initialised in declaration order, and folder refers to
    // what temp.Path() returns.
    TempFolder temp{"scene"};
    const fs::path& folder = temp.Path();
};

void ExpectSameLines(const TLineSet& read, const TLineSet& written) {
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // indexing past the end of the shorter set.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Exact: the written text must give back the very same doubles.
        EXPECT_EQ(read[i].stpt.x, written[i].stpt.x) << i;
        EXPECT_EQ(read[i].stpt.y, written[i].stpt.y) << i;
        EXPECT_EQ(read[i].stpt.z, written[i].stpt.z) << i;
        EXPECT_EQ(read[i].edpt.x, written[i].edpt.x) << i;
        EXPECT_EQ(read[i].edpt.y, written[i].edpt.y) << i;
        EXPECT_EQ(read[i].edpt.z, written[i].edpt.z) << i;
        EXPECT_EQ(read[i].men, written[i].men) << i;
    }
}

// Values that break a careless number format: 0.1 + 0.2 needs 17 digits (0.30000000000000004), and
// 5e-324 is the smallest double above zero. The last number of a line, men, has to suit its list:
// 0 for RightLines, 1 for LeftLines, 2 for PlanLines.
Scene AwkwardScene() {
    Scene scene;
    scene.RightLines = {{{0.1 + 0.2, -1234567.891011, 1e15}, {5e-324, -0.0, std::nextafter(1.0, 2.0)}, 0},
                        {{-1e-300, 3000, 2700}, {6000, -2.5e-7, 1.0 / 3.0}, 0}};
    // Coordinates are accepted up to an absolute value of 1e15, so -1e15 lies exactly on the limit
    // and the nextafter value just inside it. The damage table holds the case just outside.
    scene.LeftLines = {{{-1e15, 0, 0}, {std::numeric_limits<double>::min(), 4000, std::nextafter(1e15, 0.0)}, 1}};
    scene.PlanLines = {};
    // Printed with a stream's default six digits this would come back as 3150.
    scene.MaxHeight = 3150.000000000001;
    // The lowest value has no positive counterpart in 32 bits, so a reader that parsed the digits
    // first and negated afterwards would overflow here.
    scene.CameraX = std::numeric_limits<std::int32_t>::min();
    scene.CameraY = std::numeric_limits<std::int32_t>::max();
    scene.CameraZ = -1;
    return scene;
}

TEST_F(SceneFileTest, ReadsBackExactlyWhatWasWritten) {
    const Scene scene = AwkwardScene();
    ViewSettings view;
    view.pan = -35.26438968;
    view.swing = 1e-9;
    view.parallel = true;
    const std::string path = PathOf("house.scene");

    WriteSceneFile(path, {Scene{}, ViewSettings{}});
    WriteSceneFile(path, {scene, view});  // over the first (Windows replaces a file only when asked)
    const std::optional<SceneFileContent> read = ReadSceneFile(path);

    ASSERT_TRUE(read);
    ExpectSameLines(read->scene.RightLines, scene.RightLines);
    ExpectSameLines(read->scene.LeftLines, scene.LeftLines);
    ExpectSameLines(read->scene.PlanLines, scene.PlanLines);
    EXPECT_EQ(read->scene.MaxHeight, scene.MaxHeight);
    EXPECT_EQ(read->scene.CameraX, scene.CameraX);
    EXPECT_EQ(read->scene.CameraY, scene.CameraY);
    EXPECT_EQ(read->scene.CameraZ, scene.CameraZ);
    EXPECT_EQ(read->view.pan, view.pan);
    EXPECT_EQ(read->view.swing, view.swing);
    EXPECT_TRUE(read->view.parallel);
    // A directory_iterator skips "." and "..", so a count of 1 means house.scene alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(SceneFileTest, AFolderAndNameWithSpacesAndJapaneseWork) {
    fs::create_directories(folder / platform::NativePath("シーン 置き場"));
    const std::string path = PathOf("シーン 置き場/家 1.scene");
    Scene scene;
    scene.PlanLines = {{{0, 0, 3000}, {6000, 0, 3000}, 2}};

    // A file that does not exist gives an empty optional, not an exception; SceneFileError is for
    // files that are there but cannot be read as a scene.
    EXPECT_FALSE(ReadSceneFile(path));
    WriteSceneFile(path, {scene, ViewSettings{}});

    const std::optional<SceneFileContent> read = ReadSceneFile(path);
    ASSERT_TRUE(read);
    ExpectSameLines(read->scene.PlanLines, scene.PlanLines);
}

#ifndef _WIN32
// By default SIGXFSZ ends the process when a write passes the size limit. With the signal ignored
// the write call fails with an error instead, which WriteSceneFile has to report.
TEST_F(SceneFileTest, AFailedWriteLeavesTheOldFile) {
    const std::string path = PathOf("house.scene");
    WriteSceneFile(path, {AwkwardScene(), ViewSettings{}});
    const std::string old = Load(path);
    // The system refuses to write past a few bytes, as a full disk does.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit holds for the whole process, so it is put back before anything else, such as a
    // later test, writes a file.
    const rlimit before = limit;
    // Only the soft limit is lowered. The hard limit stays, since a process without privileges
    // could not raise it again. Two lines of kSound already need 14 + 15 bytes, more than the 16
    // allowed.
    limit.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // EXPECT rather than ASSERT, so that the limit is restored below even when this check fails.
    EXPECT_THROW(WriteSceneFile(path, {Scene{}, ViewSettings{}}), SceneFileError);
    ::setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(Load(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SceneFileTest, ARewriteKeepsTheModeAndWritesThroughALink) {
    const std::string target = PathOf("house.scene");
    WriteSceneFile(target, {Scene{}, ViewSettings{}});
    ::chmod(target.c_str(), 0600);
    // A relative link target is resolved from the link's own folder, not from the working
    // directory.
    fs::create_symlink("house.scene", folder / "link.scene");

    WriteSceneFile(PathOf("link.scene"), {AwkwardScene(), ViewSettings{}});

    // is_symlink looks at the link itself. Replacing the link with a regular file would still
    // leave readable data under that name, but fail here.
    EXPECT_TRUE(fs::is_symlink(folder / "link.scene"));
    EXPECT_EQ(fs::status(folder / "house.scene").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Read through the target's name, which proves that the data went through the link.
    const std::optional<SceneFileContent> read = ReadSceneFile(target);
    ASSERT_TRUE(read);
    ExpectSameLines(read->scene.RightLines, AwkwardScene().RightLines);
}
#endif

TEST_F(SceneFileTest, TwoWritersOfOneFileAtOnceAllSucceed) {
    constexpr int kWrites = 200;
    const std::string path = PathOf("house.scene");
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (const Scene& scene : {Scene{}, AwkwardScene()}) {
        // The scene is captured by value because the loop's temporary list is gone once the loop
        // ends, while the threads may still be running. Path and failures outlive the join below,
        // so references do.
        writers.emplace_back([&, scene] {
            for (int i = 0; i < kWrites; ++i) {
                try {
                    WriteSceneFile(path, {scene, ViewSettings{}});
                } catch (const SceneFileError&) {
                    // An exception leaving a thread's function would terminate the program, so
                    // failures are counted here and checked after the join.
                    ++failures;
                }
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    // Either scene may have been written last, so the check is only that the file reads as a whole
    // one.
    EXPECT_TRUE(ReadSceneFile(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A sound file, line by line, for the damage table below.
const std::vector<std::string> kSound = {
    "ZEPRA-SCENE 1",              // 1
    "MaxHeight 3000",             // 2
    "Camera -25000 -25000 1600",  // 3
    "Pan 45",                     // 4
    "Swing 0",                    // 5
    "Parallel 0",                 // 6
    "RightLines 1",               // 7
    "0 0 0 6000 0 0 0",           // 8
    "LeftLines 0",                // 9
    "PlanLines 1",                // 10
    "14000 0 0 20000 0 0 2",      // 11
    "END",                        // 12
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Counts from 1, as the messages and the margin of kSound do; lineNumber must lie within 1 to 12.
// It works on a copy, so kSound stays intact for the next case.
std::string Replaced(int lineNumber, const std::string& line) {
    std::vector<std::string> lines = kSound;
    lines[lineNumber - 1] = line;
    return Joined(lines);
}

std::string Removed(int lineNumber) {
    std::vector<std::string> lines = kSound;
    lines.erase(lines.begin() + lineNumber - 1);
    return Joined(lines);
}

// Also what the damage table starts from: each of its faults is the only one.
TEST_F(SceneFileTest, TheSoundFileReadsWithEitherLineEndAndAByteOrderMark) {
    for (const std::string start : {"", "\xEF\xBB\xBF"})    // the mark: saved as UTF-8 by an editor on Windows
        for (const std::string lineEnd : {"\n", "\r\n"}) {  // CR LF: saved by an editor on Windows
            std::string text = start;
            for (const std::string& line : kSound) text += line + lineEnd;
            const std::string path = PathOf("sound.scene");
            Save(path, text);
            const std::optional<SceneFileContent> read = ReadSceneFile(path);
            ASSERT_TRUE(read);
            // This number and men below end their lines, so a CR not stripped from the line end
            // would stick to them.
            EXPECT_EQ(read->scene.CameraZ, 1600);
            ASSERT_EQ(read->scene.PlanLines.size(), 1u);
            EXPECT_EQ(read->scene.PlanLines[0].edpt.x, 20000);
            EXPECT_EQ(read->scene.PlanLines[0].men, 2);
        }
}

TEST_F(SceneFileTest, ADamagedFileNamesTheLine) {
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {Replaced(1, "ZEPRA-SCENE 3"), 1, "版 \"3\" のシーンファイルは新しい ZEPRA が書いたもの"},
        {Replaced(1, "ZEPRA-SCENE 0"), 1, "版 \"0\" のシーンファイルは読めません"},
        {Replaced(1, "MaxHeight 3000"), 1, "シーンファイルではありません"},
        {"", 1, "途中で終わって"},
        {Replaced(2, "MaxHeight 3000 1"), 2, "1 個のはずですが 2 個"},
        {Replaced(2, "MaxHeight 3,5"), 2, "数値ではありません: \"3,5\""},
        {Replaced(3, "Camera 1.5 2 3"), 3, "整数ではありません"},
        {Replaced(3, "Camera 1 2"), 3, "3 個のはずですが 2 個"},
        {Replaced(4, "Pan"), 4, "1 個のはずですが 0 個"},
        {Replaced(6, "Parallel yes"), 6, "Parallel は 0 か 1"},
        {Replaced(7, "RightLines -1"), 7, "線の本数ではありません"},
        {Replaced(7, "RightLines 2"), 9, "7 個（x1 y1 z1 x2 y2 z2 men）のはずですが 2 個"},
        {Replaced(8, "0 0 0 6000 0 0"), 8, "7 個"},
        {Replaced(8, "0 0 0 6000 0 1e999 0"), 8, "数値ではありません: \"1e999\""},
        {Replaced(8, "0 0 0 6000 0 0 3"), 8, "RightLines の線の men は 0 のはずです: \"3\""},
        {Replaced(8, "0 0 0 6000 0 0 2"), 8, "RightLines の線の men は 0 のはずです: \"2\""},
        {Replaced(11, "14000 0 0 20000 0 0 1"), 11, "PlanLines の線の men は 2 のはずです"},
        // Nothing that a drawing cannot hold reaches the picture.
        {Replaced(8, "0 0 0 6000 nan 0 0"), 8, "有限の数値ではありません: \"nan\""},
        {Replaced(8, "-inf 0 0 6000 0 0 0"), 8, "有限の数値ではありません: \"-inf\""},
        {Replaced(4, "Pan nan"), 4, "有限の数値ではありません"},
        {Replaced(5, "Swing infinity"), 5, "有限の数値ではありません"},
        {Replaced(2, "MaxHeight inf"), 2, "有限の数値ではありません"},
        {Replaced(8, "0 0 1e308 6000 0 0 0"), 8, "座標が大きすぎます（絶対値 1e15 まで）: \"1e308\""},
        {Replaced(11, "14000 -1.0000000000000002e15 0 20000 0 0 2"), 11, "座標が大きすぎます"},
        {Replaced(2, "MaxHeight 2e15"), 2, "座標が大きすぎます"},
        // The mark belongs at the start only.
        {Replaced(2, "\xEF\xBB\xBFMaxHeight 3000"), 2, "\"MaxHeight\" の行があるはず"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + Joined(kSound), 1, "シーンファイルではありません"},
        {Removed(9), 9, "\"LeftLines\" の行があるはず"},
        {Removed(12), 12, "途中で終わって"},
        {Joined({kSound.begin(), kSound.begin() + 10}), 11, "途中で終わって"},
        {Joined({kSound.begin(), kSound.begin() + 10}) + "14000 0 0 20", 11, "7 個"},
        {Joined(kSound) + "END\n", 13, "余分な行"},
    };
    const std::string path = PathOf("damaged.scene");
    for (const auto& c : cases) {
        Save(path, c.text);
        try {
            ReadSceneFile(path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read without complaint:\n" << c.text;
        } catch (const SceneFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(" " + std::to_string(c.line) + " 行目: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
    }
}

// A message says what the file holds, but binary garbage would put control bytes on the
// terminal and one huge word would fill it.
TEST_F(SceneFileTest, WhatTheMessageQuotesIsEscapedAndCut) {
    // The first word's control bytes must appear as visible text such as \x1B, while the printable
    // "[2J" stays as it is. The second is 20 << 20 = 20971520 nines, with an x to make it no
    // number; 1024 of them are quoted, then an ellipsis.
    const struct {
        std::string line;
        std::string quoted;
    } cases[] = {
        {"MaxHeight \x1B[2J\x01\x7F", "\"\\x1B[2J\\x01\\x7F\""},
        {"MaxHeight " + std::string(20 << 20, '9') + "x", "\"" + std::string(1024, '9') + "…\""},
    };
    const std::string path = PathOf("damaged.scene");
    for (const auto& c : cases) {
        Save(path, Replaced(2, c.line));
        try {
            ReadSceneFile(path);
            ADD_FAILURE() << "read without complaint";
        } catch (const SceneFileError& error) {
            const std::string message = error.what();
            // The failure output is cut as well, or an uncut message would print all 20 MB.
            EXPECT_NE(message.find("数値ではありません: " + c.quoted), std::string::npos) << message.substr(0, 2000);
            EXPECT_LT(message.size(), 2000u);
        }
    }
}

TEST(ProgramPathBesideScene, IsZepraInTheScenesFolderMadeAbsolute) {
    const fs::path folder = fs::temp_directory_path() / platform::NativePath("シーン 置き場");
    // Compared as paths, so the separators used in the returned text do not matter.
    EXPECT_EQ(platform::NativePath(ProgramPathBesideScene(Utf8(folder / "house.scene"))), folder / "zepra");
    // A bare file name has no folder part, so the current directory takes its place.
    EXPECT_EQ(platform::NativePath(ProgramPathBesideScene("house.scene")), fs::current_path() / "zepra");
}

}  // namespace
