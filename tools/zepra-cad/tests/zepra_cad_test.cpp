/*
 * Exercises the shell-escape decoding and the status, send and point-picking commands by calling
 * their functions directly instead of starting the program. Each command writes to a string
 * stream, so a test can check its exit code and its text together. The CAD side is a
 * FakeCadProcess under kProgId, alive only for the scope that declares it; its options set how it
 * answers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cadlink/Automation.h"
#include "CadCommands.h"
#include "cadlink/Connection.h"
#include "CommandText.h"
#include "fakecad/FakeCadProcess.h"

namespace {

// A doubled backslash yields one and uses up both characters, so the r in a\\r stays a letter.
// Other pairs such as \t and \a are kept, which leaves C:\tmp\a.dxf intact, and so is a lone
// backslash at the end.
TEST(UnescapeCommandText, TurnsTheShellEscapesIntoControlCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"((command "SELECT")\r)", "(command \"SELECT\")\r"},
        {R"(DXFOUT C:\tmp\a.dxf\rO P \rV 2000 16\r)", "DXFOUT C:\\tmp\\a.dxf\rO P \rV 2000 16\r"},
        {R"(a\nb)", "a\nb"},
        {R"(a\\r)", "a\\r"},
        {R"(ends with \)", "ends with \\"},
        {"LASTPOINT 123,456,789 ", "LASTPOINT 123,456,789 "},
    };
    for (const auto& [typed, sent] : cases) EXPECT_EQ(UnescapeCommandText(typed), sent) << typed;
}

constexpr const char* kProgId = "Fake.CadApplication";

struct Report {
    int exitCode;
    std::string text;
};

// Runs the command to its end before reading the stream, so the text is complete.
template <typename Run>
Report Capture(Run run) {
    std::ostringstream out;
    const int exitCode = run(out);
    return {exitCode, out.str()};
}

class ZepraCadTest : public testing::Test {
protected:
    LinkFolder folder;
};

TEST_F(ZepraCadTest, StatusTellsRegisteredRunningAndIdle) {
    Report unregistered = Capture([](std::ostream& out) { return RunStatus(kProgId, out); });
    EXPECT_EQ(unregistered.exitCode, 1);
    EXPECT_NE(unregistered.text.find("登録: なし"), std::string::npos) << unregistered.text;
    {
        // The one not-quiescent answer is used up by the first status call; the second call on the
        // same process finds it idle.
        FakeCadProcess busy(kProgId, {"--not-quiescent", "1"});
        Report report = Capture([](std::ostream& out) { return RunStatus(kProgId, out); });
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_NE(report.text.find("待機中: いいえ"), std::string::npos) << report.text;
        report = Capture([](std::ostream& out) { return RunStatus(kProgId, out); });
        EXPECT_EQ(report.exitCode, 0) << report.text;
        EXPECT_NE(report.text.find("登録: あり"), std::string::npos);
        EXPECT_NE(report.text.find("実行: あり"), std::string::npos);
        EXPECT_NE(report.text.find("待機中: はい"), std::string::npos);
    }
    // The inner scope has ended, and the fake CAD with it.
    Report stopped = Capture([](std::ostream& out) { return RunStatus(kProgId, out); });
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.text.find("実行: なし"), std::string::npos) << stopped.text;
}

TEST_F(ZepraCadTest, ABusyCadIsReportedNotWaitedFor) {
    FakeCadProcess cad(kProgId, {"--busy", "1"});
    Report report = Capture([](std::ostream& out) { return RunStatus(kProgId, out); });
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.text.find("ビジー"), std::string::npos) << report.text;
}

TEST_F(ZepraCadTest, SendAndGetPointDriveTheCad) {
    FakeCadProcess cad(kProgId, {"--point", "100.5,-50,1e-7"});
    EXPECT_EQ(Capture([](std::ostream& out) { return RunSend(kProgId, "FILEDIA 0 ", out); }).exitCode, 0);
    EXPECT_EQ(std::get<std::string>(RunningCadObject(kProgId)->Invoke("LastCommand")), "FILEDIA 0 ");
    Report point = Capture([](std::ostream& out) { return RunGetPoint(kProgId, "基点 : ", out); });
    EXPECT_EQ(point.exitCode, 0);
    // The exponent gains a second digit: 1e-7 goes in, 1e-07 comes out.
    EXPECT_EQ(point.text, "100.5 -50 1e-07\n");
}

TEST_F(ZepraCadTest, ACancelledPickExitsWithOne) {
    FakeCadProcess cad(kProgId, {"--cancel-point"});
    Report report = Capture([](std::ostream& out) { return RunGetPoint(kProgId, "基点 : ", out); });
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_EQ(report.text, "キャンセルされました．\n");
}

}  // namespace
