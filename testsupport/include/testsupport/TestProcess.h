#pragma once
// Starting the tests' own programs on Windows.
#include <windows.h>

#include <string>

// CreateProcessW for the tests' own programs. On a loaded machine wine now and then fails a
// start with ERROR_INTERNAL_ERROR before the program runs at all; only that is tried again, up
// to three times. False, with GetLastError set, when the program did not start.
bool StartTestProcess(std::wstring& command, bool inheritHandles, STARTUPINFOW& startup, PROCESS_INFORMATION& process);
