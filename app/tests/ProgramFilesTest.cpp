/*
 * Checks that the settings path gets the extension .ini in place of .exe or added to a bare name,
 * while the CAD list has a fixed name in the same folder.
 */
#include <gtest/gtest.h>

#include "ProgramFiles.h"

namespace {

TEST(ProgramFilesTest, SettingsAndListLieBesideTheExecutable) {
    // In the last case only the final .exe goes; the dots in my.tools and zepra.v2 stay.
    const struct {
        const char* executable;
        const char* settings;
    } cases[] = {
        {"/opt/zepra/bin/zepra", "/opt/zepra/bin/zepra.ini"},
        {"/opt/zepra/bin/zepra.exe", "/opt/zepra/bin/zepra.ini"},
        {"/opt/my.tools/zepra.v2.exe", "/opt/my.tools/zepra.v2.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsPathFor(c.executable), c.settings);
        EXPECT_EQ(
            TargetCadListPathFor(c.executable).toStdString(),
            std::string(c.executable).substr(0, std::string(c.executable).rfind('/')) + "/TargetCAD_APIVersion.txt");
    }
}

}  // namespace
