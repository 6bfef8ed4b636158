/*
 * Runs the fake CAD server as a child process for one test and reads back what it logged. A
 * FakeCadClass supplies a fresh class id and ProgID; Start passes them on the command line with
 * the script, and WaitUntilRunning returns once the server can be found as a client finds it.
 * Control goes through a named event that ends the server, and results come back through a log
 * file. Log and EscapesReceived are two views of that one file.
 */
#include "fakecad/FakeCadProcess.h"

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "FakeCadRegistry.h"
#include "cadlink/Platform.h"
#include "WideText.h"

namespace {

// Gives the form with braces, {XXXXXXXX-…}, so position 1 is the first hexadecimal digit for the
// substr calls below.
std::wstring NewGuidText() {
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t text[64];
    StringFromGUID2(guid, text, 64);
    return text;
}

std::wstring ServerPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Keeps the last separator: C:\t\tests.exe becomes C:\t\, and the server is expected beside
    // the test program.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + L"zepra_fake_cad_server.exe";
}

std::wstring TempPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends its path with a backslash, so the name follows directly.
    return folder + name;
}

struct KindNames {
    FakeCadKind kind;
    const wchar_t* stem;    // the ProgID starts so
    const wchar_t* suffix;  // and ends so: the version, which counts for GCAD
    const wchar_t* stateMember;
};

// The two Gcad rows share a stem and differ in suffix and state member, so a client has to read
// the version to ask for the right one.
constexpr KindNames kKindNames[] = {
    {FakeCadKind::Other, L"ZepraTest.Cad", L"", L"GetAcadState"},
    {FakeCadKind::Auto, L"ZepraTest.Auto", L"", L"GetAcadState"},
    {FakeCadKind::GcadBelow24, L"ZepraTest.Gcad", L".23", L"GetGcadState"},
    {FakeCadKind::Gcad24On, L"ZepraTest.Gcad", L".24", L"GetAcadState"},
    {FakeCadKind::Zwcad, L"ZepraTest.Zwcad", L"", L"GetZcadState"},
};

const KindNames& NamesOf(FakeCadKind kind) {
    for (const KindNames& names : kKindNames)
        if (names.kind == kind) return names;
    throw std::logic_error("unknown fake CAD kind");
}

}  // namespace

FakeCadClass::FakeCadClass(FakeCadKind kind) : classId_(NewGuidText()) {
    // Eight digits of the class id keep ProgIDs of tests running side by side apart: {1234ABCD-…}
    // with GcadBelow24 gives ZepraTest.Gcad1234ABCD.23.
    const KindNames& names = NamesOf(kind);
    // The class id's hexadecimal digits never spell a kind's mark.
    wideProgId_ = names.stem + classId_.substr(1, 8) + names.suffix;
    stateMember_ = names.stateMember;
    progId_ = Utf8FromWide(wideProgId_);
}

// The server registers the class but does not remove it when it ends, so the removal is left to
// this side and also covers a server that was killed.
FakeCadClass::~FakeCadClass() { UnregisterFakeCadClass(wideProgId_); }

void FakeCadClass::Register() const {
    if (!RegisterFakeCadClass(wideProgId_, classId_)) throw std::runtime_error("cannot register " + progId_);
}

FakeCadProcess::FakeCadProcess(const FakeCadScript& script) : class_(script.kind) {
    Start(script);
    try {
        WaitUntilRunning();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the running server has to be ended
        // here.
        Stop();
        throw;
    }
}

FakeCadProcess::~FakeCadProcess() {
    Stop();
    DeleteFileW(logPath_.c_str());
}

void FakeCadProcess::Start(const FakeCadScript& script) {
    const std::wstring tag = class_.ClassId().substr(1, 8);
    logPath_ = TempPath(L"zepra-fake-cad-" + tag + L".log");
    stopName_ = L"Local\\ZepraFakeCadStop" + tag;
    // Made before the server starts, which opens it by name and gives up if it is absent. Being
    // manual-reset, it stays set even if the server is not waiting yet.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, stopName_.c_str());

    // The log path is quoted because the temp folder may contain spaces. The process id lets the
    // server end by itself when the test process goes away.
    std::wstring command = L"\"" + ServerPath() + L"\" --progid " + class_.WideProgId() + L" --clsid " +
                           class_.ClassId() + L" --log \"" + logPath_ + L"\" --stop " + stopName_ + L" --parent " +
                           std::to_wstring(GetCurrentProcessId()) + L" --busy-polls " +
                           std::to_wstring(script.busyPolls) + L" --state-member " + class_.StateMember();
    if (script.cancelPick) command += L" --cancel-pick";
    if (script.selectNothing) command += L" --select-nothing";
    if (script.rejectCalls) command += L" --reject-calls";
    if (script.noDrawing) command += L" --no-drawing";
    if (script.highWindowHandle) command += L" --high-window-handle";
    if (!script.dieIn.empty()) command += L" --die-in " + script.dieIn;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!StartTestProcess(command, false, startup, process_))
        throw std::runtime_error("cannot start the fake CAD server: error " + std::to_string(GetLastError()));
}

// Polls as a client would; a server that has gone or that never shows up ends the test.
void FakeCadProcess::WaitUntilRunning() {
    AutomationPlatform& platform = CurrentPlatform();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        DWORD exitCode = 0;
        // Looked at on each round, so a server that fails at startup is reported with its exit
        // code at once instead of after the full 60 seconds.
        if (GetExitCodeProcess(process_.hProcess, &exitCode) && exitCode != STILL_ACTIVE)
            throw std::runtime_error("the fake CAD server ended with code " + std::to_string(exitCode));
        // Both are needed: the server registers its ProgID first and its running object only after
        // its window exists.
        if (auto classId = platform.ClassFromProgID(ProgId()))
            if (platform.ActiveObject(*classId)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the fake CAD server did not come up");
}

void FakeCadProcess::Stop() {
    // The handles are cleared at the end, so a second Stop, such as the destructor's after an
    // earlier one, does nothing.
    if (process_.hProcess) {
        SetEvent(stop_);
        if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
            // TerminateProcess returns before the process is gone; the wait makes sure that it no
            // longer holds the log file.
            WaitForSingleObject(process_.hProcess, INFINITE);
        }
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        process_ = {};
    }
    if (stop_) CloseHandle(stop_);
    stop_ = nullptr;
}

// Leaves the handles open, so HasEnded still works and a later Stop finds the process ended and
// only cleans up.
void FakeCadProcess::Kill() {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, INFINITE);
}

// A timeout of 0 asks without waiting.
bool FakeCadProcess::HasEnded() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

std::vector<LogRecord> FakeCadProcess::Log() const {
    std::vector<LogRecord> calls = AllRecords();
    // The window's Escape records share the file with the automation calls and would upset tests
    // that compare the calls one by one.
    std::erase_if(calls, [](const LogRecord& record) { return record.member == kEscapeRecord; });
    return calls;
}

int FakeCadProcess::EscapesReceived() const {
    const std::vector<LogRecord> records = AllRecords();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const LogRecord& record) { return record.member == kEscapeRecord; }));
}

std::vector<LogRecord> FakeCadProcess::AllRecords() const {
    std::ifstream file(std::filesystem::path(logPath_), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Whole wchar_t units only: 7 bytes give 3 characters, and the odd byte is left out. A log
    // that cannot be opened gives no bytes and so no records.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));

    std::vector<LogRecord> records;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(L'\0', start);
        const std::wstring record = text.substr(start, end - start);
        // The first separator divides the record, so an argument may contain further ones.
        const std::size_t colon = record.find(kLogSeparator);
        records.push_back({record.substr(0, colon), record.substr(colon + 1)});
        start = end + 1;
    }
    return records;
}
