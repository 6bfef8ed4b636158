#pragma once
// The fake CAD's object model: application → ActiveDocument → Utility, and the state object.
#include <windows.h>

#include <string>

#include "fakecad/FakeCadScript.h"
#include "FakeCadDxfOut.h"
#include "FakeDispatch.h"

// Appends records to the call log at once, so that a test reads them while the server runs.
class CallLog {
public:
    explicit CallLog(const std::wstring& path);
    ~CallLog();
    void Write(const std::wstring& member, const std::wstring& argument);

private:
    HANDLE file_;
};

struct FakeCadState {
    FakeCadScript script;
    std::wstring stateMember;  // the one that this kind of CAD answers
    CallLog* log;
    HWND window;
    // The previous selection set: the drawing's last entity after "SELECT L", else the view
    // that the user selected (or nothing, when the script's user selects nothing).
    FakeCadExport previousSet = FakeCadExport::Nothing;
};

// Creates the application object with one reference for the caller.
IDispatch* NewFakeApplication(FakeCadState& state);
