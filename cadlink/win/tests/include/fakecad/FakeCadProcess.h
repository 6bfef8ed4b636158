#pragma once
// Starts the fake CAD server with a ProgID and class of its own (so that tests never meet
// each other's servers), waits until its object is running, and ends it again.
#include <windows.h>

#include <string>
#include <vector>

#include "fakecad/FakeCadScript.h"
#include "testsupport/TestProcess.h"  // StartTestProcess, for the programs that talk to it

// A fresh ProgID and class id, registered for the lifetime of this object. The ProgID names a
// CAD of the kind, so that the program polls that kind's state member.
class FakeCadClass {
public:
    explicit FakeCadClass(FakeCadKind kind = FakeCadKind::Other);
    ~FakeCadClass();
    FakeCadClass(const FakeCadClass&) = delete;
    FakeCadClass& operator=(const FakeCadClass&) = delete;

    const std::string& ProgId() const { return progId_; }
    const std::wstring& WideProgId() const { return wideProgId_; }
    const std::wstring& ClassId() const { return classId_; }
    // "GetAcadState", "GetGcadState" or "GetZcadState": the one that the fake answers.
    const std::wstring& StateMember() const { return stateMember_; }
    void Register() const;

private:
    std::wstring wideProgId_, classId_, stateMember_;
    std::string progId_;
};

struct LogRecord {
    std::wstring member, argument;
    bool operator==(const LogRecord&) const = default;
};

class FakeCadProcess {
public:
    // Throws std::runtime_error when the server does not come up.
    explicit FakeCadProcess(const FakeCadScript& script = {});
    ~FakeCadProcess();
    FakeCadProcess(const FakeCadProcess&) = delete;
    FakeCadProcess& operator=(const FakeCadProcess&) = delete;

    const std::string& ProgId() const { return class_.ProgId(); }
    const std::wstring& StateMember() const { return class_.StateMember(); }
    DWORD ProcessId() const { return process_.dwProcessId; }
    // The calls, without the Escape keys.
    std::vector<LogRecord> Log() const;
    // How many Escape keys have reached the CAD's window so far.
    int EscapesReceived() const;
    // Ends the CAD at once, as when it crashes or the user ends its task, and waits until it is gone.
    void Kill();
    bool HasEnded() const;

private:
    void Start(const FakeCadScript& script);
    void WaitUntilRunning();
    void Stop();
    std::vector<LogRecord> AllRecords() const;

    FakeCadClass class_;
    std::wstring logPath_, stopName_;
    HANDLE stop_ = nullptr;
    PROCESS_INFORMATION process_{};
};
