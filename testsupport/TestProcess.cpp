/*
 * Starts a process and retries one kind of failure after 200 ms; the last failure returns before
 * the Sleep, leaving its error code for the caller.
 */
#include "testsupport/TestProcess.h"

bool StartTestProcess(std::wstring& command, bool inheritHandles, STARTUPINFOW& startup, PROCESS_INFORMATION& process) {
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, inheritHandles, 0, nullptr, nullptr, &startup,
                           &process))
            return true;
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) return false;
        Sleep(200);
    }
}
