// Files by UTF-8 name: read and written whole, and replaced so that they are never half
// written. Names with a space and Japanese characters, as a user's folders have them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AtomicReplace.h"
#include "platform/NativePath.h"
#include "platform/WholeFile.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The length is explicit because the text holds a null byte, at which a plain C string would end
// after 9 bytes: 6 for the two characters, then a space, CR and LF. The CR LF would also reveal a
// translation by text mode.
const std::string kBytes("\xE5\xB9\xB3\xE9\x9D\xA2 \r\n\0end", 13);

// Writes and reads by the UTF-8 name but checks existence through std::filesystem, so a file
// created under a garbled name would be caught even if both helpers garbled it alike.
TEST(NativePath, JapaneseNamesAreTheSameFileEverywhere) {
    const TempFolder temp("platform");
    const std::string path = temp.File("図面 1.dxf");
    std::error_code error;
    ASSERT_TRUE(platform::WriteWholeFile(path, kBytes, error)) << error.message();
    EXPECT_TRUE(fs::is_regular_file(platform::NativePath(path)));
    EXPECT_EQ(platform::Utf8FromPath(platform::NativePath(path)), path);
    EXPECT_EQ(platform::ReadWholeFile(path, error), kBytes);
}

// Each failure must give the same portable reason on every system, which is why the codes are
// compared with std::errc values.
TEST(WholeFile, FailuresSayWhy) {
    const TempFolder temp("platform");
    std::error_code error;
    EXPECT_EQ(platform::ReadWholeFile(temp.File("無い"), error), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(platform::ReadWholeFile(platform::Utf8FromPath(temp.Path()), error), std::nullopt);
    EXPECT_EQ(error, std::errc::is_a_directory);
    // Opening for writing creates a file but not its parent folder, so the missing folder is the
    // reason reported.
    EXPECT_FALSE(platform::WriteWholeFile(temp.File("無い/file"), kBytes, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// Gives each test a fresh folder with a target that holds "old" and a temporary name beside it.
class AtomicReplace : public testing::Test {
protected:
    std::string Read(const std::string& path) const {
        std::error_code error;
        return platform::ReadWholeFile(path, error).value_or("(unreadable)");
    }
    bool Exists(const std::string& path) const { return fs::exists(platform::NativePath(path)); }

    // Must be declared before path and temporary: members are initialized in this order, and each
    // of those is built from the one before.
    const TempFolder temp{"platform"};
    const std::string path = temp.Write("シーン.scene", "old");
    const std::string temporary = path + ".tmp";
};

TEST_F(AtomicReplace, ReplacesTheWholeFileAndLeavesNoTemporary) {
    EXPECT_EQ(platform::ReplaceWholeFile(path, temporary, kBytes), platform::ReplaceResult::Replaced);
    EXPECT_EQ(Read(path), kBytes);
    EXPECT_FALSE(Exists(temporary));
}

TEST_F(AtomicReplace, ALeftOverTemporaryIsReplacedNotAppended) {
    // Has to be the fixture's temporary name. The old text is longer than "new", so a file
    // overwritten without truncation would show its tail.
    temp.Write("シーン.scene.tmp", "left over from a run that died");
    EXPECT_EQ(platform::ReplaceWholeFile(path, temporary, "new"), platform::ReplaceResult::Replaced);
    EXPECT_EQ(Read(path), "new");
}

// A folder under the temporary name can be neither unlinked nor opened for writing, so the
// replacement stops before it touches the target.
TEST_F(AtomicReplace, ATemporaryThatCannotBeWrittenLeavesTheFile) {
    fs::create_directory(platform::NativePath(temporary));  // not ours: it stays
    EXPECT_EQ(platform::ReplaceWholeFile(path, temporary, "new"), platform::ReplaceResult::TemporaryNotWritten);
    EXPECT_EQ(Read(path), "old");
    EXPECT_TRUE(fs::is_directory(platform::NativePath(temporary)));
}

// A file cannot be renamed over a folder, so this fails only at the last step, after the temporary
// was written. That makes the final check a test of the cleanup after a failed rename.
TEST_F(AtomicReplace, AFileThatCannotBeReplacedLeavesNoTemporary) {
    const std::string folder = temp.File("フォルダ");
    fs::create_directory(platform::NativePath(folder));
    fs::create_directory(platform::NativePath(folder) / "inside");
    EXPECT_EQ(platform::ReplaceWholeFile(folder, folder + ".tmp", "new"), platform::ReplaceResult::NotReplaced);
    EXPECT_TRUE(fs::is_directory(platform::NativePath(folder)));
    EXPECT_FALSE(Exists(folder + ".tmp"));
}

}  // namespace
