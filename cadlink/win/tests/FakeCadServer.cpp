// The fake CAD for the tests of the COM link and of the workflows over it: an STA server that
// registers its ProgID and its running application object and serves calls until the test
// signals it to stop (or the test process goes away).
//   zepra_fake_cad_server --progid P --clsid {…} --log FILE --stop EVENT --parent PID
//                         [--busy-polls N] [--cancel-pick] [--reject-calls]
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cwchar>
#include <string>

#include "FakeCadObjects.h"
#include "FakeCadRegistry.h"

namespace {

struct ServerOptions {
    std::wstring progId, classId, logPath, stopEvent;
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
        else if (name == L"--reject-calls")
            options.script.rejectCalls = true;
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

HWND CreateCadWindow(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"ZepraFakeCadWindow";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"Fake CAD", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, instance, nullptr);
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
    FakeCadState state{options.script, &log, CreateCadWindow(GetModuleHandleW(nullptr))};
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
