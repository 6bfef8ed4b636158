/*
 * Builds one command line from the program and its arguments, starts it with the named files as
 * its standard streams and waits for its exit code. Text goes from UTF-8 to UTF-16 before it is
 * quoted. A stream with no file falls back to this process's own handle.
 */
#include <string>

#include "testsupport/ProgramRun.h"
#include "testsupport/TestProcess.h"

namespace {

// The first call only measures and the second fills. Passing the length instead of -1 keeps a
// terminator out of the result.
std::wstring Wide(const std::string& utf8) {
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// One argument as the C runtime splits a command line: in double quotes, with a backslash
// before each quote and each backslash doubled where it comes before a quote.
std::wstring QuotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // The held-back backslashes are written once the next character is known: before a quote
        // two become 2 * 2 + 1 = 5, before anything else they stay two.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Backslashes at the end stand before the closing quote, so they are doubled or that quote
    // would be taken as text.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A handle that the child inherits; none when the path is empty.
HANDLE InheritableFile(const std::string& path, bool forWriting) {
    if (path.empty()) return nullptr;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(Wide(path).c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &inherit,
                       forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OrOwn(HANDLE file, DWORD stream) { return file ? file : GetStdHandle(stream); }

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramFiles& files) {
    std::wstring command = QuotedArgument(Wide(program));
    for (const std::string& argument : arguments) command += L" " + QuotedArgument(Wide(argument));
    const HANDLE input = InheritableFile(files.input, false), output = InheritableFile(files.output, true),
                 error = InheritableFile(files.error, true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = OrOwn(input, STD_INPUT_HANDLE);
    startup.hStdOutput = OrOwn(output, STD_OUTPUT_HANDLE);
    startup.hStdError = OrOwn(error, STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const bool started = StartTestProcess(command, true, startup, process);
    // Closes only the files opened here, not the standard handles that OrOwn supplied; a started
    // child has its own inherited handles.
    for (const HANDLE file : {input, output, error})
        if (file && file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!started) return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    const bool known = GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return known ? static_cast<int>(exitCode) : -1;
}
