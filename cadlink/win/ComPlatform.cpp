/*
 * Answers the platform's questions through COM and Win32: a ProgID becomes a class id text, and
 * that text leads to a running object wrapped in a DispatchObject. Window handles travel as plain
 * integers and become HWNDs again in WindowOf. The COM calls need an AutomationThread alive on the
 * calling thread; it enters the apartment when built and must be destroyed on that same thread,
 * after the objects obtained there.
 */
#include "ComPlatform.h"

#include <windows.h>
#include <oleauto.h>

#include "ComError.h"
#include "DispatchObject.h"
#include "WideText.h"

namespace {

// Going through the signed INT_PTR keeps the sign, so a 32-bit handle handed out as a negative
// integer widens to the same window's handle.
HWND WindowOf(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(window)); }

void SendKey(WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

DWORD ForegroundLockTimeout() {
    DWORD milliseconds = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &milliseconds, 0);
    return milliseconds;
}

// Neither written to the user's profile nor broadcast: the change lasts only for our call.
void SetForegroundLockTimeout(DWORD milliseconds) {
    // For this setting the value itself travels in the pointer argument, not the address of a
    // variable as in the query above.
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(milliseconds)),
                          0);
}

}  // namespace

std::optional<std::string> ComPlatform::ClassFromProgID(const std::string& progId) {
    std::wstring name;
    try {
        name = WideFromUtf8(progId);
    } catch (const AutomationError&) {
        // Text that is not UTF-8 gets the same answer as an unregistered ProgID, so callers have
        // one case to handle.
        return std::nullopt;
    }
    CLSID classId{};
    if (FAILED(CLSIDFromProgID(name.c_str(), &classId))) return std::nullopt;
    // A GUID in braces takes 38 characters and a terminator, so 64 is enough.
    wchar_t text[64];
    StringFromGUID2(classId, text, 64);
    return Utf8FromWide(text);
}

// Null means registered but not running; a malformed class id or another COM failure throws
// instead.
AutomationRef ComPlatform::ActiveObject(const std::string& classId) {
    CLSID id{};
    std::wstring text = WideFromUtf8(classId);
    if (HRESULT result = CLSIDFromString(text.c_str(), &id); FAILED(result)) throw ComError(result, classId);
    IUnknown* running = nullptr;
    const HRESULT found = GetActiveObject(id, nullptr, &running);
    if (found == MK_E_UNAVAILABLE) return nullptr;
    if (FAILED(found)) throw ComError(found, classId);
    IDispatch* dispatch = nullptr;
    const HRESULT asked = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    // Released before the check, so the failing path gives the reference back too.
    running->Release();
    if (FAILED(asked)) throw ComError(asked, classId);
    auto object = std::make_shared<DispatchObject>(dispatch);
    // DispatchObject has added its own reference; this returns the one from QueryInterface.
    dispatch->Release();
    return object;
}

bool ComPlatform::IsIconic(WindowHandle window) { return ::IsIconic(WindowOf(window)) != FALSE; }

void ComPlatform::Restore(WindowHandle window) { ShowWindow(WindowOf(window), SW_RESTORE); }

void ComPlatform::SetForeground(WindowHandle window) { SetForegroundWindow(WindowOf(window)); }

WindowHandle ComPlatform::Foreground() { return reinterpret_cast<INT_PTR>(GetForegroundWindow()); }

// The keystroke goes to whatever window has the keyboard focus, so the target must be in front
// beforehand.
void ComPlatform::SendEscape() {
    SendKey(VK_ESCAPE, 0);
    Sleep(5);
    SendKey(VK_ESCAPE, KEYEVENTF_KEYUP);
}

void ComPlatform::SleepMs(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

void ComPlatform::ForceForeground(WindowHandle window) {
    const HWND target = WindowOf(window);
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD ownThread = GetCurrentThreadId();
    // Sharing the foreground thread's input state is what lets us take the foreground.
    const bool attached = AttachThreadInput(foregroundThread, ownThread, TRUE) != FALSE;
    const DWORD lockTimeout = ForegroundLockTimeout();
    // Comes after the attach because Windows refuses this change from a thread that may not take
    // the foreground itself.
    SetForegroundLockTimeout(0);
    // The target may be an owned window such as a dialog; the window to restore is the one at the
    // top of its owner chain.
    const HWND application = GetAncestor(target, GA_ROOTOWNER);
    if (::IsIconic(application)) ShowWindow(application, SW_RESTORE);
    SetForegroundWindow(target);
    SetForegroundLockTimeout(lockTimeout);
    // Detaches only what was attached: attaching fails, for example, when our own thread already
    // holds the foreground.
    if (attached) AttachThreadInput(foregroundThread, ownThread, FALSE);
}

AutomationPlatform& CurrentPlatform() {
    static ComPlatform platform;
    return platform;
}

AutomationThread::AutomationThread() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: the thread was already in this apartment; it still wants its CoUninitialize.
    if (FAILED(result)) throw ComError(result, "CoInitializeEx");
    entered_ = true;
}

AutomationThread::~AutomationThread() {
    if (entered_) CoUninitialize();
}
