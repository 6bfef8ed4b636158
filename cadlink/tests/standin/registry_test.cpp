#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "cadlink/Automation.h"
#include "cadlink/standin/AutomationServer.h"
#include "cadlink/standin/ClassRegistry.h"
#include "cadlink/Connection.h"
#include "fakecad/FakeCadProcess.h"
#include "UserFolder.h"

namespace {

namespace fs = std::filesystem;

// lstat does not follow links, so a link would show its own mode and not that of its target. The
// mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A missing
// path gives 0, which never equals the expected 0700.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The failure and its detail, empty when the call did not fail.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AutomationError& error) {
        // Even a failure numbered 0 with no detail gives "0 ", so it stays distinct from the empty
        // string of a call that succeeded. Other exception types are not caught and fail the test.
        return std::to_string(static_cast<int>(error.failure())) + " " + error.detail();
    }
    return "";
}

TEST(UserFolderTest, IsCreatedPrivateWithItsParentsWhenMissing) {
    LinkFolder parent;
    // Two levels are missing, so the parent has to be made as well as the folder itself.
    const fs::path folder = parent.Path() / "state" / "zepra";
    setenv("ZEPRA_CADLINK_DIR", folder.c_str(), 1);
    EXPECT_EQ(standin::UserFolder(), folder);
    // The parent is held to 0700 too: one made with the usual default under umask 022 would show
    // 0755 here.
    EXPECT_EQ(ModeOf(parent.Path() / "state"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_TRUE(fs::is_directory(folder / "running"));
}

// The folder is chosen from the environment's values alone; the places are made here, each
// case in its own base folder.
TEST(UserFolderTest, IsChosenWhereOnlyItsOwnerCanMakeIt) {
    LinkFolder base;
    const fs::path runtime = base.Path() / "runtime", open = base.Path() / "open", link = base.Path() / "link";
    fs::create_directory(runtime);
    chmod(runtime.c_str(), 0700);
    fs::create_directory(open);
    // Writable by everyone with the sticky bit, as /tmp is: others could make the zepra folder
    // there first.
    chmod(open.c_str(), 01777);
    // The link leads to the good runtime folder, so only its being a link can rule it out.
    fs::create_directory_symlink(runtime, link);
    const std::string home = (base.Path() / "home").string(), state = (base.Path() / "state").string();
    struct Case {
        const char* what;
        // Filled in order of preference: explicit folder, runtime folder, state home, home.
        standin::LinkEnvironment environment;
        fs::path expected;
    };
    // Each case spoils or empties one place and expects the next one down. The explicit folder is
    // taken as it stands, while the others get a zepra folder below them. The state and home
    // folders are not created by this test, so they are chosen without having to exist.
    const Case cases[] = {
        {"runtime folder", {"", runtime, state, home}, runtime / "zepra"},
        {"explicit folder first", {"/x/link", runtime, state, home}, "/x/link"},
        {"no runtime: state home", {"", "", state, home}, fs::path(state) / "zepra"},
        {"no runtime, no state home", {"", "", "", home}, fs::path(home) / ".local/state/zepra"},
        {"runtime open to all", {"", open, state, home}, fs::path(state) / "zepra"},
        {"runtime a link", {"", link, state, home}, fs::path(state) / "zepra"},
        {"runtime missing", {"", (base.Path() / "gone").string(), "", home}, fs::path(home) / ".local/state/zepra"},
        {"runtime relative", {"", "runtime", state, home}, fs::path(state) / "zepra"},
        {"state home relative", {"", "", "state", home}, fs::path(home) / ".local/state/zepra"},
    };
    for (const Case& test : cases) EXPECT_EQ(standin::ChooseUserFolder(test.environment), test.expected) << test.what;
    // With nothing set there is no place left to fall back to, and that is an error and not a
    // default path.
    EXPECT_THROW(standin::ChooseUserFolder({"", "", "", ""}), AutomationError);
}

TEST(UserFolderTest, ARuntimeFolderOfAnotherUserIsPassedOver) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    LinkFolder base;
    const fs::path foreign = base.Path() / "foreign";
    fs::create_directory(foreign);
    chmod(foreign.c_str(), 0700);
    // The mode is already a correct 0700, so the owner is the only thing that can rule the folder
    // out.
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_EQ(standin::ChooseUserFolder({"", foreign, "/state", "/home"}), "/state/zepra");
}

// Sockets live at <folder>/running/<class id>: 47 characters past the folder, and a socket
// address holds 107.
TEST(UserFolderTest, AFolderTooLongForItsSocketsIsAnAutomationError) {
    LinkFolder base;
    // The folder path may take 107 - 47 = 60 characters; the slash and the base path come off
    // that. With a base of 20, room is 39: longest has 20 + 1 + 39 = 60 and its socket path
    // exactly 107, while tooLong gives 108. The base must be shorter than 59 characters, since the
    // subtraction is unsigned.
    const std::size_t room = 107 - 47 - 1 - base.Path().string().size();
    const fs::path longest = base.Path() / std::string(room, 'a'), tooLong = base.Path() / std::string(room + 1, 'a');

    setenv("ZEPRA_CADLINK_DIR", longest.c_str(), 1);
    {
        // At exactly 60 characters a server can still listen and be found. The block ends the
        // server before its folder is renamed.
        AutomationServer server("My.Cad");
        server.Register(nullptr, 1, nullptr);
        EXPECT_TRUE(IsTargetCADActive("My.Cad"));
    }
    fs::rename(longest, tooLong);  // with the registration: only the socket can fail now
    setenv("ZEPRA_CADLINK_DIR", tooLong.c_str(), 1);
    // The user is told the longest folder path that would do.
    const std::string tooLongFailure =
        std::to_string(static_cast<int>(AutomationFailure::FolderPathTooLong)) + " " + std::to_string(107 - 47);
    // Looking up the folder, reaching a CAD and registering a server must all report the same
    // failure, with 60 as its detail.
    EXPECT_EQ(FailureOf([] { standin::UserFolder(); }), tooLongFailure);
    EXPECT_EQ(FailureOf([] { RunningCadObject("My.Cad"); }), tooLongFailure);
    EXPECT_EQ(FailureOf([] { AutomationServer("My.Cad").Register(nullptr, 1, nullptr); }), tooLongFailure);
}

TEST(UserFolderTest, UnsafeFoldersAreRefused) {
    LinkFolder parent;
    const fs::path open = parent.Path() / "open", link = parent.Path() / "link", file = parent.Path() / "file";
    fs::create_directory(open);
    chmod(open.c_str(), 0755);
    fs::create_directory(parent.Path() / "target");
    chmod((parent.Path() / "target").c_str(), 0700);
    fs::create_directory_symlink(parent.Path() / "target", link);
    std::ofstream(file) << "x";
    // Each path has one flaw: others may read the first, the second is a link, the third is no
    // directory.
    for (const fs::path& unsafe : {open, link, file}) {
        EXPECT_THROW(standin::CheckPrivateFolder(unsafe), AutomationError) << unsafe;
        setenv("ZEPRA_CADLINK_DIR", unsafe.c_str(), 1);
        // An explicitly set folder that fails the check is an error; it is not passed over for the
        // next place as a runtime folder is.
        EXPECT_THROW(standin::UserFolder(), AutomationError) << unsafe;
    }
    // The link's target passes by itself, which shows that the link was refused for being a link.
    EXPECT_NO_THROW(standin::CheckPrivateFolder(parent.Path() / "target"));
}

// Whoever may write a parent can swap the folder for one of their own; in a sticky parent
// (as /tmp is) only we can rename what is ours.
TEST(UserFolderTest, AParentFolderThatOthersMayWriteIsRefusedUnlessSticky) {
    LinkFolder base;
    const fs::path parent = base.Path() / "parent", folder = parent / "inner" / "zepra";
    fs::create_directories(folder);
    for (const fs::path& made : {parent / "inner", folder}) chmod(made.c_str(), 0700);
    setenv("ZEPRA_CADLINK_DIR", folder.c_str(), 1);
    const std::string refused =
        std::to_string(static_cast<int>(AutomationFailure::FolderInOpenParent)) + " " + parent.string();
    for (const mode_t mode : {0777, 0757, 0775}) {
        chmod(parent.c_str(), mode);
        EXPECT_EQ(FailureOf([] { standin::UserFolder(); }), refused) << std::oct << mode;
    }
    for (const mode_t mode : {01777, 0755}) {
        chmod(parent.c_str(), mode);
        EXPECT_EQ(FailureOf([] { standin::UserFolder(); }), "") << std::oct << mode;
    }
}

TEST(UserFolderTest, AParentFolderOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    LinkFolder base;
    const fs::path parent = base.Path() / "theirs", folder = parent / "zepra";
    fs::create_directories(folder);
    chmod(parent.c_str(), 0755);
    chmod(folder.c_str(), 0700);
    ASSERT_EQ(chown(parent.c_str(), 65534, 65534), 0);
    setenv("ZEPRA_CADLINK_DIR", folder.c_str(), 1);
    EXPECT_EQ(FailureOf([] { standin::UserFolder(); }),
              std::to_string(static_cast<int>(AutomationFailure::FolderInOpenParent)) + " " + parent.string());
}

TEST(UserFolderTest, AFolderOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    LinkFolder parent;
    const fs::path foreign = parent.Path() / "foreign";
    fs::create_directory(foreign);
    chmod(foreign.c_str(), 0700);
    // Ownership is the only flaw here, as the mode was set to 0700 before.
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_THROW(standin::CheckPrivateFolder(foreign), AutomationError);
}

TEST(ClassRegistryTest, ProgIdsThatCouldLeaveTheRegistryAreInvalid) {
    LinkFolder folder;
    for (const char* bad :
         {"", ".", "..", "../outside", "a/b", "/etc/passwd", ".hidden", "-flag", "a b", "a\nb", "名前.Application"}) {
        // The three calls differ on a bad ProgID: the check says no, a lookup finds nothing
        // without throwing, and a registration throws.
        EXPECT_FALSE(standin::IsValidProgId(bad)) << bad;
        EXPECT_EQ(standin::RegisteredClass(bad), std::nullopt) << bad;
        EXPECT_THROW(standin::RegisterClass(bad), AutomationError) << bad;
    }
    EXPECT_FALSE(standin::IsValidProgId(std::string(256, 'a')));
    EXPECT_FALSE(fs::exists(folder.Link().parent_path() / "outside"));
    for (const char* good : {"BricscadApp.AcadApplication", "Gcad.Application.23", "ZWCAD.Application_2024", "x"}) {
        EXPECT_TRUE(standin::IsValidProgId(good)) << good;
    }
}

TEST(ClassRegistryTest, ARegistrationKeepsItsClassIdAndIgnoresCase) {
    LinkFolder folder;
    EXPECT_EQ(standin::RegisteredClass("My.Cad"), std::nullopt);
    const std::string classId = standin::RegisterClass("My.Cad");
    EXPECT_TRUE(standin::IsValidClassId(classId)) << classId;
    // Registering again returns the stored id and does not make a new one, so a server that
    // restarts keeps its socket path.
    EXPECT_EQ(standin::RegisterClass("My.Cad"), classId);
    EXPECT_EQ(standin::RegisteredClass("MY.CAD"), classId);
    EXPECT_NE(standin::RegisterClass("Other.Cad"), classId);
}

TEST(ClassRegistryTest, AGarbledRegistrationCountsAsNone) {
    LinkFolder folder;
    standin::RegisterClass("My.Cad");
    // The file name is in lower case because registrations ignore case. Opening it truncates the
    // old id, and the temporary stream is closed at the end of the statement, so the lookup reads
    // the new text. A class id becomes part of the socket path, so text like this must not be
    // accepted as one.
    std::ofstream(folder.Link() / "classes" / "my.cad") << "../../etc/passwd\n";
    EXPECT_EQ(standin::RegisteredClass("My.Cad"), std::nullopt);
    // A garbled entry does not block its ProgID: registering again puts a usable id in its place.
    const std::string repaired = standin::RegisterClass("My.Cad");
    EXPECT_EQ(standin::RegisteredClass("My.Cad"), repaired);
}

}  // namespace
