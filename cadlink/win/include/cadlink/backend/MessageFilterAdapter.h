#pragma once
// COM's side of the message filter: an IMessageFilter, reference counted, that hands COM's
// questions on to the portable decisions.
#include <objidl.h>

#include <atomic>

#include "cadlink/CallWaitDecisions.h"

using MessageFilterBase = IMessageFilter;

// CoRegisterMessageFilter under the name that the stand-in layer uses too; throws
// AutomationError when COM refuses it (a thread outside a single-threaded apartment).
void RegisterThreadMessageFilter(MessageFilterBase* filter, MessageFilterBase** previous);

class MessageFilterAdapter : public IMessageFilter {
public:
    CallWaitDecisions Decisions;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK callerTask, DWORD tickCount,
                                               LPINTERFACEINFO interfaceInfo) override;
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK calleeTask, DWORD elapsedMs, DWORD rejectType) override;
    DWORD STDMETHODCALLTYPE MessagePending(HTASK calleeTask, DWORD elapsedMs, DWORD pendingType) override;

protected:
    MessageFilterAdapter() = default;
    virtual ~MessageFilterAdapter() = default;  // only through Release

private:
    std::atomic<ULONG> refCount_{0};
};
