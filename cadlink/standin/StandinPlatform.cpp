// The platform off Windows: the stand-in class registry, servers on private sockets and the
// window operations routed to the server that owns the window.
#include <chrono>
#include <thread>

#include "cadlink/standin/ClassRegistry.h"
#include "cadlink/OwnWindow.h"
#include "cadlink/Platform.h"
#include "cadlink/standin/RemoteObject.h"
#include "WindowRecords.h"

namespace {

OwnWindowActivator& InstalledActivator() {
    static OwnWindowActivator activator;
    return activator;
}

// The window object of the server that owns window; nullptr for a window that no running
// server owns, which, as with a stale handle on Windows, every operation passes over quietly.
AutomationRef WindowObject(WindowHandle window) {
    const std::optional<std::string> owner = standin::WindowOwner(window);
    return owner ? standin::ConnectToServer(*owner, standin::kWindowObject) : nullptr;
}

class StandinPlatform : public AutomationPlatform {
public:
    std::optional<std::string> ClassFromProgID(const std::string& progId) override {
        return standin::RegisteredClass(progId);
    }
    AutomationRef ActiveObject(const std::string& classId) override {
        return standin::ConnectToServer(classId, standin::kApplicationObject);
    }
    bool IsIconic(WindowHandle window) override {
        AutomationRef object = WindowObject(window);
        return object && InvokeBool(*object, "IsIconic");
    }
    void Restore(WindowHandle window) override {
        if (AutomationRef object = WindowObject(window)) object->Invoke("Restore");
    }
    void SetForeground(WindowHandle window) override {
        if (AutomationRef object = WindowObject(window)) {
            // The CAD answers false when its window could not come to the front; then it is
            // not the foreground window, and nothing may be typed into it.
            const Variant answer = object->Invoke("SetForeground");
            const bool* brought = std::get_if<bool>(&answer);
            if (brought == nullptr || *brought) standin::RecordForegroundWindow(window);
        }
    }
    WindowHandle Foreground() override { return standin::RecordedForegroundWindow(); }
    void SendEscape() override {
        if (AutomationRef object = WindowObject(Foreground())) object->Invoke("SendEscape");
    }
    void SleepMs(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    void ForceForeground(WindowHandle window) override {
        if (InstalledActivator()) InstalledActivator()(window);
        standin::RecordForegroundWindow(window);
    }
};

}  // namespace

void SetOwnWindowActivator(OwnWindowActivator activator) { InstalledActivator() = std::move(activator); }

AutomationPlatform& CurrentPlatform() {
    static StandinPlatform platform;
    return platform;
}

// The stand-in layer needs no per-thread set-up.
AutomationThread::AutomationThread() = default;
AutomationThread::~AutomationThread() = default;
