// The helpers that every layer's tests stand on: a fault here would let those tests pass on
// nothing, or leave folders and processes behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>

#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(TempFolderTest, IsPrivateTakesJapaneseNamesAndGoesWithItsContents) {
    fs::path kept;
    {
        const TempFolder folder("図面 置き場");
        kept = folder.Path();
        EXPECT_NE(Utf8Text(kept).find("図面 置き場"), std::string::npos) << kept;
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_all);
        // The explicit length keeps the NUL in the middle and counts the literal's terminator as
        // the sixth byte, so a text-mode or C-string step on the way would show.
        const std::string file = folder.Write("右 立面.dxf", std::string("a\r\n\0b", 6));
        EXPECT_EQ(ReadBytes(file), std::string("a\r\n\0b", 6));
        fs::create_directory(folder.Path() / "sub");
        // Without the write permission an ordinary user cannot delete the folder's entries, so the
        // removal depends on the destructor restoring it first.
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);  // as a test may leave it
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(ChildProcessTest, ReadsTheProgramsOutputAndItsExitCode) {
    ChildProcess echo("/bin/sh", {"-c", "echo first line; echo second; exit 3"}, ChildStreams::PipedOutput());
    EXPECT_EQ(echo.ReadLine(), "first line");
    EXPECT_EQ(echo.ReadLine(), "second");
    EXPECT_EQ(echo.ReadLine(), "");
    EXPECT_EQ(ExitCodeOf(echo.Wait()), 3);
}

TEST(ChildProcessTest, ABodyEndsWithWhatItReturns) {
    ChildProcess child([] { return 7; });
    EXPECT_EQ(ExitCodeOf(child.Wait()), 7);
}

TEST(ChildProcessTest, IsEndedWhenTheObjectGoes) {
    pid_t pid = -1;
    {
        ChildProcess sleeper("/bin/sleep", {"1000"});
        pid = sleeper.pid();
        // A zero deadline only polls. No status means the process is still running, so its end
        // below is the destructor's work.
        EXPECT_FALSE(sleeper.WaitFor(std::chrono::milliseconds(0)).has_value());
    }
    // Signal 0 delivers nothing and only asks whether the pid exists. An ended child keeps its pid
    // until it is waited for, so ESRCH shows that it was reaped too.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Each argument arrives whole, with no shell to split or expand it.
TEST(RunProgramTest, GivesTheArgumentsAsTheyAreAndTheStreamsToFiles) {
    const TempFolder folder("run");
    WriteBytes(folder.File("in.txt"), "from the input\n");
    const ProgramFiles files{folder.File("in.txt"), folder.File("out.txt"), folder.File("err.txt")};
    // The "sh" after the script becomes $0, so "$@" starts at "a b". printf repeats its format for
    // each argument, and the bars show where one ends.
    const int status =
        RunProgram("/bin/sh", {"-c", "cat; printf '%s|' \"$@\" >&2; exit 3", "sh", "a b", "$HOME", "*"}, files);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(ReadBytes(files.output), "from the input\n");
    EXPECT_EQ(ReadBytes(files.error), "a b|$HOME|*|");
    EXPECT_EQ(RunProgram(folder.File("absent"), {}, files), 127);
}

TEST(ShellWordsTest, SplitsAtSpacesOutsideDoubleQuotes) {
    EXPECT_EQ(ShellWords(""), std::vector<std::string>{});
    EXPECT_EQ(ShellWords("  lines  \"a b/c.dxf\" --x"), (std::vector<std::string>{"lines", "a b/c.dxf", "--x"}));
    // Quotes inside a word do not end it: x"y z" stays one word and keeps its space.
    EXPECT_EQ(ShellWords("\"\" x\"y z\""), (std::vector<std::string>{"", "xy z"}));
}

}  // namespace
