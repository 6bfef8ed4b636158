#include "cadlink/backend/MessageFilterAdapter.h"

#include <windows.h>

#include "ComError.h"

namespace {

// COM dispatches no input while it waits. A click or a key for this thread is the user turning
// to ZEPRA all the same; taken from the queue, it is counted once and does nothing later.
bool TookUserInput() {
    MSG message;
    bool took = false;
    while (PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) took = true;
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) took = true;
    return took;
}

}  // namespace

void RegisterThreadMessageFilter(MessageFilterBase* filter, MessageFilterBase** previous) {
    // Fails on a thread outside a single-threaded apartment, where no filter is ever consulted.
    const HRESULT result = CoRegisterMessageFilter(filter, previous);
    if (FAILED(result)) throw ComError(result, "CoRegisterMessageFilter");
}

HRESULT STDMETHODCALLTYPE MessageFilterAdapter::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMessageFilter) {
        *object = static_cast<IMessageFilter*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE MessageFilterAdapter::AddRef() { return ++refCount_; }

ULONG STDMETHODCALLTYPE MessageFilterAdapter::Release() {
    const ULONG count = --refCount_;
    if (count == 0) delete this;
    return count;
}

DWORD STDMETHODCALLTYPE MessageFilterAdapter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
    return message_filter_code::kServerCallIsHandled;
}

DWORD STDMETHODCALLTYPE MessageFilterAdapter::RetryRejectedCall(HTASK, DWORD elapsedMs, DWORD rejectType) {
    return Decisions.RetryRejectedCall(elapsedMs, rejectType);
}

DWORD STDMETHODCALLTYPE MessageFilterAdapter::MessagePending(HTASK, DWORD elapsedMs, DWORD) {
    if (TookUserInput()) Decisions.UserTurnedToProgram();
    return Decisions.MessagePending(elapsedMs);
}
