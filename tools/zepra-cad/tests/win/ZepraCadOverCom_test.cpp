// zepra-cad.exe as a user on Windows runs it: a separate process with its arguments on the
// command line, against the fake COM CAD. Its output goes to files here, so it arrives as
// UTF-8 bytes; a console would get the same text through the wide console calls.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakecad/FakeCadProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"
#include "document/SceneFile.h"

namespace {

using testing::HasSubstr;
using Records = std::vector<LogRecord>;

struct ToolRun {
    DWORD exitCode = 0;
    std::string out, err;
};

std::wstring Wide(const std::string& utf8) {
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::wstring ProgramPath() {
    wchar_t path[MAX_PATH];
    std::wstring folder(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return folder.erase(folder.find_last_of(L"\\/") + 1) + L"zepra-cad.exe";
}

HANDLE InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Every argument in double quotes, as a shell passes one with spaces; none holds a quote.
ToolRun RunZepraCad(const TempFolder& folder, const std::vector<std::string>& args) {
    std::wstring command = L"\"" + ProgramPath() + L"\"";
    for (const std::string& arg : args) command += L" \"" + Wide(arg) + L"\"";
    const std::wstring outPath = Wide(folder.File("out.txt")), errPath = Wide(folder.File("err.txt"));
    const HANDLE out = InheritableFile(outPath), err = InheritableFile(errPath);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started = StartTestProcess(command, true, startup, process);
    CloseHandle(out);
    CloseHandle(err);
    ToolRun run;
    if (!started) {
        ADD_FAILURE() << "cannot start zepra-cad.exe: error " << GetLastError();
        return run;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    run.out = ReadBytes(folder.File("out.txt"));
    run.err = ReadBytes(folder.File("err.txt"));
    return run;
}

class ZepraCadOverCom : public testing::Test {
protected:
    TempFolder folder{"透視 図面"};
};

TEST_F(ZepraCadOverCom, StatusOfARunningIdleCadOfEachKind) {
    for (const FakeCadKind kind : {FakeCadKind::Other, FakeCadKind::GcadBelow24, FakeCadKind::Zwcad}) {
        FakeCadProcess cad({.kind = kind});
        SCOPED_TRACE(cad.ProgId());
        const ToolRun run = RunZepraCad(folder, {cad.ProgId(), "status"});
        EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
        EXPECT_THAT(run.out, HasSubstr("登録: あり"));
        EXPECT_THAT(run.out, HasSubstr("実行: あり"));
        EXPECT_THAT(run.out, HasSubstr("待機中: はい"));
        EXPECT_EQ(cad.Log(), (Records{{cad.StateMember(), L""}, {L"IsQuiescent", L""}}));
    }
}

TEST_F(ZepraCadOverCom, StatusOfARegisteredCadThatDoesNotRun) {
    FakeCadClass registered;
    registered.Register();
    const ToolRun run = RunZepraCad(folder, {registered.ProgId(), "status"});
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_THAT(run.out, HasSubstr("登録: あり"));
    EXPECT_THAT(run.out, HasSubstr("実行: なし"));
}

// The text crosses the command line and the CAD link as it was typed, Japanese included.
TEST_F(ZepraCadOverCom, SendTakesTheTextFromTheCommandLineWhole) {
    FakeCadProcess cad;
    const ToolRun run =
        RunZepraCad(folder, {cad.ProgId(), "send", "DXFOUT Z:\\図面\\平面 ü.dxf\\rO P \\rV 2000 16\\r"});
    EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("送信しました"));
    EXPECT_EQ(cad.Log(), (Records{{L"SendCommand", L"DXFOUT Z:\\図面\\平面 ü.dxf\rO P \rV 2000 16\r"}}));
}

TEST_F(ZepraCadOverCom, SendWithNoDrawingOpenSaysWhy) {
    FakeCadProcess cad({.noDrawing = true});
    const ToolRun run = RunZepraCad(folder, {cad.ProgId(), "send", "LINE "});
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_THAT(run.out, HasSubstr("送信できません"));
    EXPECT_THAT(run.out, HasSubstr("図面が開かれていません"));
    EXPECT_TRUE(cad.Log().empty());
}

// One view into a scene file in a folder whose name holds Japanese text and a space.
TEST_F(ZepraCadOverCom, CaptureOfOneViewWritesTheSceneFile) {
    FakeCadProcess cad;
    const std::string scenePath = folder.File("家 1.scene");
    const ToolRun run = RunZepraCad(folder, {cad.ProgId(), "capture", "right", "500", "--scene", scenePath});
    EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("本の線を取り込みました"));

    const std::optional<SceneFileContent> written = ReadSceneFile(scenePath);
    ASSERT_TRUE(written);
    // Three lines and the circle in 37 chords, the first line from the picked point.
    ASSERT_EQ(written->scene.RightLines.size(), 3u + 37u);
    EXPECT_NEAR(written->scene.RightLines[0].stpt.y, -500, 1e-9);
    EXPECT_EQ(cad.Log().back(), (LogRecord{L"GetPoint", L"左下基点を指示 : "}));
}

}  // namespace
