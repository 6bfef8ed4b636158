// The fake CAD for the tests of the COM link and of the workflows over it: an STA server that
// registers its ProgID and its running application object and serves calls until the test
// signals it to stop (or the test process goes away).
//   zepra_fake_cad_server --progid P --clsid {…} --log FILE --stop EVENT --parent PID
//                         --state-member NAME [--busy-polls N] [--cancel-pick] [--reject-calls]
//                         [--no-drawing] [--high-window-handle] [--die-in MEMBER]
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cwchar>
#include <string>

#include "FakeCadObjects.h"
#include "FakeCadRegistry.h"

namespace {

struct ServerOptions {
    std::wstring progId, classId, logPath, stopEvent, stateMember;
    DWORD parent = 0;
    FakeCadScript script;
};

ServerOptions ParseOptions(int argc, wchar_t** argv) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring name = argv[i];
        const std::wstring value = i + 1 < argc ? argv[i + 1] : L"";
        if (name == L"--cancel-pick")
            options.script.cancelPick = true;
        else if (name == L"--select-nothing")
            options.script.selectNothing = true;
        else if (name == L"--reject-calls")
            options.script.rejectCalls = true;
        else if (name == L"--no-drawing")
            options.script.noDrawing = true;
        else if (name == L"--high-window-handle")
            options.script.highWindowHandle = true;
        else {
            ++i;
            if (name == L"--progid")
                options.progId = value;
            else if (name == L"--clsid")
                options.classId = value;
            else if (name == L"--log")
                options.logPath = value;
            else if (name == L"--stop")
                options.stopEvent = value;
            else if (name == L"--parent")
                options.parent = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
            else if (name == L"--busy-polls")
                options.script.busyPolls = std::stoi(value);
            else if (name == L"--state-member")
                options.stateMember = value;
            else if (name == L"--die-in")
                options.script.dieIn = value;
        }
    }
    return options;
}

// A busy CAD that refuses its automation calls outright. COM's own reference counting
// passes through here too and must still be let in.
class RejectingFilter : public IMessageFilter {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == IID_IMessageFilter) {
            *object = static_cast<IMessageFilter*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on main's stack for the whole run.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO info) override {
        return info && info->iid == IID_IDispatch ? SERVERCALL_REJECTED : SERVERCALL_ISHANDLED;
    }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override { return static_cast<DWORD>(-1); }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }
};

// The CAD's window notes every Escape that reaches it, as the key that ends a command.
LRESULT CALLBACK CadWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        if (auto* log = reinterpret_cast<CallLog*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            log->Write(kEscapeRecord, L"");
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND NewCadWindow(HINSTANCE instance) {
    static const ATOM windowClass = [instance] {
        WNDCLASSW description{};
        description.lpfnWndProc = CadWindowProc;
        description.hInstance = instance;
        description.lpszClassName = L"ZepraFakeCadWindow";
        return RegisterClassW(&description);
    }();
    return CreateWindowExW(0, MAKEINTATOM(windowClass), L"Fake CAD", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, instance, nullptr);
}

bool HasBit31(HWND window) { return (reinterpret_cast<UINT_PTR>(window) & 0x80000000u) != 0; }

// The upper half of a window handle counts how often its slot in the system's table of handles
// has been used; in a long session it comes to have bit 31 set. A menu is the cheapest thing
// that takes a slot: taking and giving back one slot until its count is that high leaves it
// to the window made next. Another program may take that slot first (the tests run side by
// side), so a few tries. nullptr when the system hands out no such handle.
HWND NewCadWindowWithBit31(HINSTANCE instance) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        for (int round = 0; round < 70000; ++round) {
            const HMENU menu = CreateMenu();
            const bool high = (reinterpret_cast<UINT_PTR>(menu) & 0x80000000u) != 0;
            DestroyMenu(menu);
            if (high) break;
        }
        const HWND window = NewCadWindow(instance);
        if (!window || HasBit31(window)) return window;
        DestroyWindow(window);
    }
    return nullptr;
}

HWND CreateCadWindow(HINSTANCE instance, bool highHandle, CallLog& log) {
    const HWND window = highHandle ? NewCadWindowWithBit31(instance) : NewCadWindow(instance);
    if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
    return window;
}

void ServeUntilStopped(HANDLE stop, HANDLE parent) {
    const HANDLE handles[] = {stop, parent};
    const DWORD count = parent ? 2 : 1;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + count) return;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

int Serve(const ServerOptions& options) {
    CLSID classId{};
    if (FAILED(CLSIDFromString(options.classId.c_str(), &classId))) return 2;
    if (!RegisterFakeCadClass(options.progId, options.classId)) return 3;

    RejectingFilter rejecting;
    IMessageFilter* previous = nullptr;
    if (options.script.rejectCalls) CoRegisterMessageFilter(&rejecting, &previous);

    CallLog log(options.logPath);
    FakeCadState state{options.script, options.stateMember, &log,
                       CreateCadWindow(GetModuleHandleW(nullptr), options.script.highWindowHandle, log)};
    if (!state.window) return 6;
    IDispatch* application = NewFakeApplication(state);
    DWORD cookie = 0;
    if (FAILED(RegisterActiveObject(application, classId, ACTIVEOBJECT_STRONG, &cookie))) return 4;

    const HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, options.stopEvent.c_str());
    const HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, options.parent);
    if (stop) ServeUntilStopped(stop, parent);

    RevokeActiveObject(cookie, nullptr);
    CoDisconnectObject(application, 0);
    application->Release();
    DestroyWindow(state.window);
    if (options.script.rejectCalls) CoRegisterMessageFilter(previous, nullptr);
    if (parent) CloseHandle(parent);
    if (stop) CloseHandle(stop);
    return stop ? 0 : 5;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const ServerOptions options = ParseOptions(argc, argv);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    const int code = Serve(options);
    CoUninitialize();
    return code;
}
