#include "cadlink/Connection.h"

#include <iostream>

#include "cadlink/MessageFilter.h"

namespace {

MessageHandler& InstalledMessageHandler() {
    static MessageHandler handler;
    return handler;
}

// The pointer is borrowed: the platform must outlive its use here, and setting nullptr goes back
// to CurrentPlatform().
AutomationPlatform*& PlatformOverride() {
    static AutomationPlatform* platform = nullptr;
    return platform;
}

// The CAD's window of the workflow that runs, for the way back to it while a call waits.
WindowHandle& LastCadWindow() {
    static WindowHandle window = 0;
    return window;
}

void SetUserPicking(bool picking) {
    if (TMessageFilter* filter = TMessageFilter::Registered()) filter->Decisions.SetUserPicking(picking);
}

AutomationPlatform& Platform() { return PlatformOverride() ? *PlatformOverride() : CurrentPlatform(); }

void ShowMessage(const std::string& text) {
    if (InstalledMessageHandler()) {
        InstalledMessageHandler()(text);
    } else {
        std::cerr << text << '\n';
    }
}

bool IsQuiescentNow(CadKind kind, AutomationObject& application) {
    AutomationRef state = InvokeObject(application, StateMemberOf(kind));
    return InvokeBool(*state, "IsQuiescent");
}

// Both branches sleep once and service messages once; only the order depends on the kind of CAD.
void Pause(CadKind kind, int intervalMs) {
    if (kind == CadKind::Auto) {
        ProcessPendingMessages();
        Platform().SleepMs(intervalMs);
    } else {
        Platform().SleepMs(intervalMs);
        ProcessPendingMessages();
    }
}

}  // namespace

void SetConnectionMessageHandler(MessageHandler handler) { InstalledMessageHandler() = std::move(handler); }

void UseAutomationPlatform(AutomationPlatform* platform) { PlatformOverride() = platform; }

// An unknown ProgID is reported to the user, while a CAD that is merely not running gives a silent
// false. RunningCadObject throws in both cases instead.
bool IsTargetCADActive(const std::string& targetProgId) {
    const std::optional<std::string> classId = Platform().ClassFromProgID(targetProgId);
    if (!classId) {
        ShowMessage("ProgID（クラス文字列）: \"" + targetProgId + "\" は無効です．");
        return false;
    }
    return Platform().ActiveObject(*classId) != nullptr;
}

AutomationRef RunningCadObject(const std::string& progId) {
    const std::optional<std::string> classId = Platform().ClassFromProgID(progId);
    if (!classId) {
        throw AutomationError(automation_code::kClassString, AutomationFailure::NotRegistered, progId);
    }
    AutomationRef application = Platform().ActiveObject(*classId);
    if (!application) {
        throw AutomationError(automation_code::kUnavailable, AutomationFailure::NotRunning, progId);
    }
    return application;
}

// There is no time limit here: the loop ends when the CAD is quiescent or a call throws. With kind
// Other, intervalMs 100 and the third poll succeeding, it sleeps 100 first, 200 in two pauses and
// 100 at the end, 400 ms in all.
void WaitCADQuiescent(const std::string& progId, AutomationObject& application, int intervalMs) {
    const CadKind kind = CadKindOf(progId);
    Platform().SleepMs(intervalMs);
    ProcessPendingMessages();
    if (kind == CadKind::Auto) {
        ProcessPendingMessages();
        // The result is not used, but an exception from this call ends the wait.
        application.Invoke("ActiveDocument");
    }
    while (!IsQuiescentNow(kind, application)) Pause(kind, intervalMs);
    Platform().SleepMs(intervalMs);
}

void ForceForeground(WindowHandle window) { Platform().ForceForeground(window); }

void BringCadWindowToFront(WindowHandle cadWindow) {
    LastCadWindow() = cadWindow;
    AutomationPlatform& platform = Platform();
    if (platform.IsIconic(cadWindow)) {
        platform.Restore(cadWindow);
        platform.SleepMs(500);
    }
    platform.SetForeground(cadWindow);
    // The request for the foreground may be refused, so Escape is sent only once the CAD's window
    // really is in front.
    if (platform.Foreground() == cadWindow) {
        platform.SendEscape();
        platform.SleepMs(200);
    }
}

// Sends no Escape and does not sleep, unlike BringCadWindowToFront, since it serves the user while
// a call is still waiting.
void SwitchToCadWindow() {
    const WindowHandle cadWindow = LastCadWindow();
    // Zero means that no window has been remembered yet, so there is nothing to switch to.
    if (cadWindow == 0) return;
    AutomationPlatform& platform = Platform();
    if (platform.IsIconic(cadWindow)) platform.Restore(cadWindow);
    platform.SetForeground(cadWindow);
}

void CancelInCad() {
    SwitchToCadWindow();
    AutomationPlatform& platform = Platform();
    const WindowHandle cadWindow = LastCadWindow();
    // Escape goes to whatever window has the keyboard: only to the CAD's.
    if (cadWindow != 0 && platform.Foreground() == cadWindow) platform.SendEscape();
}

// The filter is looked up at both ends: one revoked meanwhile is gone, and a new one starts
// outside any pick anyway.
UserPicksInCad::UserPicksInCad() { SetUserPicking(true); }

UserPicksInCad::~UserPicksInCad() { SetUserPicking(false); }
