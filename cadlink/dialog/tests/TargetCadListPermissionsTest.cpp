// A write that the folder forbids. Windows keeps no such folder rights (a read-only folder
// still takes new files), so this file is built off Windows only.
#include "cadlink/TargetCadList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

namespace {

// Root writes into any folder, so the attempt runs in a child that gives up root first; the
// child's exit code is what attempt returns.
int ExitCodeWithoutPrivileges(const std::function<int()>& attempt) {
    ChildProcess child([&attempt] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        return attempt();
    });
    return ExitCodeOf(child.Wait());
}

int ExitCodeOfWriteWithoutPrivileges(const std::string& path) {
    return ExitCodeWithoutPrivileges([&path] {
        try {
            WriteTargetCadList(path, {"New\t1"}, TextFileEncoding::Ansi);
            return 0;
        } catch (const TargetCadListError&) {
            return 1;
        }
    });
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

TEST(TargetCadListFiles, AReadOnlyFolderGetsNoListAndTheStartStillHasTheFirstEntry) {
    TempFolder folder;
    const std::string path = folder.File(kTargetCadListFileName);
    ::chmod(folder.Path().c_str(), 0555);
    // 0: the lines came back; 1: something else; 2: an error got out.
    EXPECT_EQ(ExitCodeWithoutPrivileges([&path] {
                  try {
                      const auto lines = ReadTargetCadListOrCreateIt(path, {"BricsCAD", "BricscadApp.AcadApplication"});
                      return lines == std::vector<std::string>{"BricsCAD\tBricscadApp.AcadApplication"} ? 0 : 1;
                  } catch (...) {
                      return 2;
                  }
              }),
              0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
