// A write that the folder forbids. Windows keeps no such folder rights (a read-only folder
// still takes new files), so this file is built off Windows only.
#include "cadlink/TargetCadList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

namespace {

// Root writes into any folder, so the attempt runs in a child that gives up root first.
int ExitCodeOfWriteWithoutPrivileges(const std::string& path) {
    ChildProcess child([&path] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        try {
            WriteTargetCadList(path, {"New\t1"}, TextFileEncoding::Ansi);
            return 0;
        } catch (const TargetCadListError&) {
            return 1;
        }
    });
    return ExitCodeOf(child.Wait());
}

TEST(TargetCadListFiles, FailedWriteInAReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.File(kTargetCadListFileName);
    const std::string old = "Old\tOne\r\nOld\tTwo\r\n";
    WriteBytes(path, old);
    ::chmod(path.c_str(), 0666);  // writable in place: only the folder forbids the new file
    ::chmod(folder.Path().c_str(), 0555);
    EXPECT_EQ(ExitCodeOfWriteWithoutPrivileges(path), 1);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1);
}

}  // namespace
