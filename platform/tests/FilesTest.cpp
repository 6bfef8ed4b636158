// Files by UTF-8 name: read and written whole, and replaced so that they are never half
// written. Names with a space and Japanese characters, as a user's folders have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "platform/AtomicReplace.h"
#include "platform/NativePath.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The length is given because the text holds a NUL: six bytes for two characters, then a space,
// CR, LF, NUL and three letters make 13. A translation of line ends or a cut at the NUL would
// change it.
const std::string kBytes("\xE5\xB9\xB3\xE9\x9D\xA2 \r\n\0end", 13);

TEST(NativePath, JapaneseNamesAreTheSameFileEverywhere) {
    const TempFolder temp("platform");
    const std::string path = temp.File("図面 1.dxf");
    std::error_code error;
    ASSERT_TRUE(platform::WriteWholeFile(path, kBytes, error)) << error.message();
    EXPECT_TRUE(fs::is_regular_file(platform::NativePath(path)));
    // The name must survive the way into a native path and back byte for byte.
    EXPECT_EQ(platform::Utf8FromPath(platform::NativePath(path)), path);
    EXPECT_EQ(platform::ReadWholeFile(path, error), kBytes);
}

TEST(WholeFile, FailuresSayWhy) {
    const TempFolder temp("platform");
    std::error_code error;
    EXPECT_EQ(platform::ReadWholeFile(temp.File("無い"), error), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(platform::ReadWholeFile(platform::Utf8FromPath(temp.Path()), error), std::nullopt);
    EXPECT_EQ(error, std::errc::is_a_directory);
    // Opening with "wb" creates a file but not the folder it should lie in, hence the same error
    // as for a missing file.
    EXPECT_FALSE(platform::WriteWholeFile(temp.File("無い/file"), kBytes, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// The bound is inclusive: five bytes pass with a bound of 5 and are refused with 4, on the size
// known at opening.
TEST(RegularFile, PipesDevicesAndFilesBeyondTheBoundAreRefusedWithoutWaiting) {
    const TempFolder temp("platform");
    std::error_code error;
    const std::string small = temp.Write("小さい", "12345");
    EXPECT_EQ(platform::ReadWholeFile(small, error, 5), "12345");
    EXPECT_EQ(platform::ReadWholeFile(small, error, 4), std::nullopt);
    EXPECT_EQ(error, std::errc::file_too_large);
#ifndef _WIN32
    const std::string fifo = temp.File("パイプ");
    // No one ever writes to this pipe, so an open that waited for a writer would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        EXPECT_FALSE(platform::OpenRegularFile(path, platform::kWholeFileLimit, error)) << path;
        EXPECT_EQ(error, platform::NotARegularFileError()) << path;
        EXPECT_EQ(platform::ReadWholeFile(path, error), std::nullopt) << path;
        EXPECT_EQ(error, platform::NotARegularFileError()) << path;
    }
    // Larger than any reader holds, and no space on the disk: a file with a hole.
    const std::string huge = temp.Write("巨大", "");
    // One byte over the default bound is enough for the refusal, which comes before memory is
    // reserved for the content.
    fs::resize_file(platform::NativePath(huge), platform::kWholeFileLimit + 1);
    EXPECT_EQ(platform::ReadWholeFile(huge, error), std::nullopt);
    EXPECT_EQ(error, std::errc::file_too_large);
#endif
}

// Each test gets a new folder that holds one file with the content "old", so an untouched file can
// be told from a replaced one.
class AtomicReplace : public testing::Test {
protected:
    std::string Read(const std::string& path) const {
        std::error_code error;
        return platform::ReadWholeFile(path, error).value_or("(unreadable)");
    }
    // What the folder holds besides the file: a temporary left behind would show here.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(platform::Utf8FromPath(entry.path().filename()));
        // A directory is listed in no particular order; sorted, the names can be compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay ahead of path, whose initializer already writes into this folder.
    const TempFolder temp{"platform"};
    const std::string path = temp.Write("シーン.scene", "old");
};

TEST_F(AtomicReplace, ReplacesTheWholeFileAndLeavesNoTemporary) {
    EXPECT_EQ(platform::ReplaceWholeFile(path, kBytes), platform::ReplaceResult::Replaced);
    EXPECT_EQ(Read(path), kBytes);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"シーン.scene"});
}

TEST_F(AtomicReplace, AFileThatCannotBeReplacedIsLeftAsItWasWithNoTemporary) {
    const std::string folder = temp.File("フォルダ");
    fs::create_directory(platform::NativePath(folder));
    // Something inside the folder proves that the failed replacement did not empty it.
    fs::create_directory(platform::NativePath(folder) / "inside");
    EXPECT_EQ(platform::ReplaceWholeFile(folder, "new"), platform::ReplaceResult::NotReplaced);
    EXPECT_TRUE(fs::is_directory(platform::NativePath(folder) / "inside"));
    // Without its folder the temporary cannot even be created, so this fails one step earlier than
    // the case above and has another result.
    EXPECT_EQ(platform::ReplaceWholeFile(temp.File("無い/シーン.scene"), "new"),
              platform::ReplaceResult::TemporaryNotWritten);
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"シーン.scene", "フォルダ"}));
}

// Two threads replace the same file 200 times each. The texts differ in both letter and length, so
// a mixture or a truncated file would equal neither of them.
TEST_F(AtomicReplace, ConcurrentWritersOfOneFileAllSucceed) {
    constexpr int kWrites = 200;
    const std::string texts[2] = {std::string(5000, 'a'), std::string(7000, 'b')};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (const std::string& text : texts) {
        // The thread has its own copy of the text and shares the rest by reference, which holds
        // because both threads are joined before those locals end.
        writers.emplace_back([&, text] {
            for (int i = 0; i < kWrites; ++i)
                if (platform::ReplaceWholeFile(path, text) != platform::ReplaceResult::Replaced) ++failures;
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    // Which thread finishes last is open, so either text is right, but only as a whole.
    const std::string last = Read(path);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"シーン.scene"});
}

#ifndef _WIN32

// Going past the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets
// the write fail with an error that ReplaceWholeFile can report.
TEST_F(AtomicReplace, AFailureInTheMiddleOfTheWriteLeavesTheOldFile) {
    // The system refuses to write past this size (a full disk does the same halfway).
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so the old one can be set again without privileges. At 4096
    // bytes the 100000 below cannot all be written.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit is back, since the limit holds for the whole
    // process, the test's own output files included.
    const platform::ReplaceResult result = platform::ReplaceWholeFile(path, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(result, platform::ReplaceResult::TemporaryNotWritten);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"シーン.scene"});
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
    // bits. If stat fails, the zeroed struct gives 0, which none of the expected modes equals.
    return status.st_mode & 07777;
}

// Two different modes are tried on the existing file, so a fixed mode given to each new temporary
// could not pass both.
TEST_F(AtomicReplace, AFileKeepsItsModeAndANewOneGetsTheUmasksMode) {
    ::chmod(path.c_str(), 0600);
    ASSERT_EQ(platform::ReplaceWholeFile(path, "new"), platform::ReplaceResult::Replaced);
    EXPECT_EQ(ModeOf(path), 0600u);
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(platform::ReplaceWholeFile(path, "newer"), platform::ReplaceResult::Replaced);
    EXPECT_EQ(ModeOf(path), 0640u);

    // A new file starts from 0666; the mask 027 takes write from the group and everything from
    // others, which leaves 0640.
    const mode_t umask = ::umask(027);
    const std::string fresh = temp.File("新しい.scene");
    ASSERT_EQ(platform::ReplaceWholeFile(fresh, "new"), platform::ReplaceResult::Replaced);
    ::umask(umask);
    EXPECT_EQ(ModeOf(fresh), 0640u);
}

TEST_F(AtomicReplace, ALinkIsFollowedAndItsTargetReplacedBesideIt) {
    // A relative link in another folder, to a link, to the file: the target's folder is where
    // the temporary must go, or the rename would replace a link (or cross file systems).
    const fs::path links = temp.Path() / platform::NativePath("リンク 置き場");
    fs::create_directory(links);
    fs::create_symlink(platform::NativePath("シーン.scene"), temp.Path() / "first-link");
    // A relative link is resolved from the folder it lies in: ".." leads from links back to the
    // temporary folder, where first-link points to the scene beside it.
    fs::create_symlink(fs::path("..") / "first-link", links / "scene-link");
    const std::string linkPath = platform::Utf8FromPath(links / "scene-link");
    ::chmod(path.c_str(), 0600);

    ASSERT_EQ(platform::ReplaceWholeFile(linkPath, "new"), platform::ReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(links / "scene-link"));
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "first-link"));
    // Read through the file's own path, not the link, so this shows that the target itself has the
    // new content.
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path), 0600u);
    // No temporary was left in the link's folder either.
    EXPECT_EQ(Names(links), std::vector<std::string>{"scene-link"});
}

// A rename would succeed over a pipe, so the refusal has to come from looking at what kind of file
// the path names.
TEST_F(AtomicReplace, APipeInTheFilesPlaceIsNotReplaced) {
    const std::string fifo = temp.File("パイプ");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(platform::ReplaceWholeFile(fifo, "new"), platform::ReplaceResult::NotReplaced);
    EXPECT_TRUE(fs::is_fifo(platform::NativePath(fifo)));
}

#endif

}  // namespace
