#pragma once
// What the automation connection asks of the platform: the class registry, the running
// object, and the window operations on the CAD's window. One implementation per platform:
// COM and Win32 on Windows, the stand-in layer elsewhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cadlink/Automation.h"

using WindowHandle = std::int64_t;

class AutomationPlatform {
public:
    virtual ~AutomationPlatform() = default;

    // ProgID to class identifier; nullopt when the ProgID is not registered.
    virtual std::optional<std::string> ClassFromProgID(const std::string& progId) = 0;
    // The running object registered for the class; nullptr when none runs.
    virtual AutomationRef ActiveObject(const std::string& classId) = 0;

    virtual bool IsIconic(WindowHandle window) = 0;
    virtual void Restore(WindowHandle window) = 0;
    virtual void SetForeground(WindowHandle window) = 0;
    virtual WindowHandle Foreground() = 0;
    // Synthesised Escape (key down, 5 ms, key up) to the foreground window.
    virtual void SendEscape() = 0;
    virtual void SleepMs(int milliseconds) = 0;
    // Brings a window of this process to the front although another process owns the foreground.
    virtual void ForceForeground(WindowHandle window) = 0;
};

// The platform of this build (COM on Windows, the stand-in layer elsewhere).
AutomationPlatform& CurrentPlatform();

// Enters the calling thread into the automation runtime for the object's life: COM's
// single-threaded apartment on Windows (before any window exists, so that no library chooses
// another model first), nothing elsewhere. Throws AutomationError when the thread cannot enter.
class AutomationThread {
public:
    AutomationThread();
    ~AutomationThread();
    AutomationThread(const AutomationThread&) = delete;
    AutomationThread& operator=(const AutomationThread&) = delete;

private:
    bool entered_ = false;
};

// Processes the window messages that are pending; the main window installs its own.
using ProcessMessagesHook = std::function<void()>;
// Returns the hook it replaces, so that a caller can put it back.
ProcessMessagesHook SetProcessMessagesHook(ProcessMessagesHook hook);
void ProcessPendingMessages();
