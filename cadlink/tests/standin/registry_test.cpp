#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "Automation.h"
#include "ClassRegistry.h"
#include "FakeCadProcess.h"
#include "UserFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(UserFolderTest, IsCreatedPrivateWhenMissing) {
    PrivateCadlinkFolder parent;
    const fs::path folder = parent.path() / "fresh";
    setenv("ZEPRA_CADLINK_DIR", folder.c_str(), 1);
    EXPECT_EQ(standin::UserFolder(), folder);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_directory(folder / "running"));
}

TEST(UserFolderTest, UnsafeFoldersAreRefused) {
    PrivateCadlinkFolder parent;
    const fs::path open = parent.path() / "open", link = parent.path() / "link", file = parent.path() / "file";
    fs::create_directory(open);
    chmod(open.c_str(), 0755);
    fs::create_directory(parent.path() / "target");
    chmod((parent.path() / "target").c_str(), 0700);
    fs::create_directory_symlink(parent.path() / "target", link);
    std::ofstream(file) << "x";
    for (const fs::path& unsafe : {open, link, file}) {
        EXPECT_THROW(standin::CheckPrivateFolder(unsafe), AutomationError) << unsafe;
        setenv("ZEPRA_CADLINK_DIR", unsafe.c_str(), 1);
        EXPECT_THROW(standin::UserFolder(), AutomationError) << unsafe;
    }
    EXPECT_NO_THROW(standin::CheckPrivateFolder(parent.path() / "target"));
}

TEST(UserFolderTest, AFolderOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    PrivateCadlinkFolder parent;
    const fs::path foreign = parent.path() / "foreign";
    fs::create_directory(foreign);
    chmod(foreign.c_str(), 0700);
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_THROW(standin::CheckPrivateFolder(foreign), AutomationError);
}

TEST(ClassRegistryTest, ProgIdsThatCouldLeaveTheRegistryAreInvalid) {
    PrivateCadlinkFolder folder;
    for (const char* bad : {"", ".", "..", "../outside", "a/b", "/etc/passwd", ".hidden", "-flag", "a b", "a\nb",
                            "名前.Application"}) {
        EXPECT_FALSE(standin::IsValidProgId(bad)) << bad;
        EXPECT_EQ(standin::RegisteredClass(bad), std::nullopt) << bad;
        EXPECT_THROW(standin::RegisterClass(bad), AutomationError) << bad;
    }
    EXPECT_FALSE(standin::IsValidProgId(std::string(256, 'a')));
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "outside"));
    for (const char* good : {"BricscadApp.AcadApplication", "Gcad.Application.23", "ZWCAD.Application_2024", "x"}) {
        EXPECT_TRUE(standin::IsValidProgId(good)) << good;
    }
}

TEST(ClassRegistryTest, ARegistrationKeepsItsClassIdAndIgnoresCase) {
    PrivateCadlinkFolder folder;
    EXPECT_EQ(standin::RegisteredClass("My.Cad"), std::nullopt);
    const std::string classId = standin::RegisterClass("My.Cad");
    EXPECT_TRUE(standin::IsValidClassId(classId)) << classId;
    EXPECT_EQ(standin::RegisterClass("My.Cad"), classId);
    EXPECT_EQ(standin::RegisteredClass("MY.CAD"), classId);
    EXPECT_NE(standin::RegisterClass("Other.Cad"), classId);
}

TEST(ClassRegistryTest, AGarbledRegistrationCountsAsNone) {
    PrivateCadlinkFolder folder;
    standin::RegisterClass("My.Cad");
    std::ofstream(folder.path() / "classes" / "my.cad") << "../../etc/passwd\n";
    EXPECT_EQ(standin::RegisteredClass("My.Cad"), std::nullopt);
    const std::string repaired = standin::RegisterClass("My.Cad");
    EXPECT_EQ(standin::RegisteredClass("My.Cad"), repaired);
}

}  // namespace
