#include "MessageFilter.h"

// The filter's answers are the same on every platform; only registering it differs
// (CoRegisterMessageFilter on Windows, the stand-in layer's thread filter elsewhere).

namespace {

std::uint32_t RetryDelayFor(std::uint32_t rejectType) {
    // Only a busy CAD ("retry later") is waited for; any other refusal ends the call.
    return rejectType == message_filter_code::kRetryLater ? message_filter_code::kRetryAfterMs
                                                           : message_filter_code::kCancelCall;
}

#ifdef _WIN32
void RegisterThreadMessageFilter(MessageFilterBase* filter, MessageFilterBase** previous) {
    CoRegisterMessageFilter(filter, previous);
}
#endif

}  // namespace

TMessageFilter* TMessageFilter::Create() { return new TMessageFilter(); }

void TMessageFilter::RegisterFilter() {
    if (FOldFilter) FOldFilter->Release();
    FOldFilter = nullptr;
    RegisterThreadMessageFilter(this, &FOldFilter);
}

void TMessageFilter::RevokeFilter() {
    MessageFilterBase* replaced = nullptr;
    RegisterThreadMessageFilter(FOldFilter, &replaced);
    // Normally this filter itself: its last reference, so it goes now. Nothing after this line.
    if (replaced) replaced->Release();
}

TMessageFilter::~TMessageFilter() {
    if (FOldFilter) FOldFilter->Release();
}

#ifdef _WIN32

HRESULT STDMETHODCALLTYPE TMessageFilter::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMessageFilter) {
        *object = static_cast<IMessageFilter*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TMessageFilter::AddRef() { return ++refCount_; }

ULONG STDMETHODCALLTYPE TMessageFilter::Release() {
    const ULONG count = --refCount_;
    if (count == 0) delete this;
    return count;
}

DWORD STDMETHODCALLTYPE TMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
    return message_filter_code::kServerCallIsHandled;
}

DWORD STDMETHODCALLTYPE TMessageFilter::RetryRejectedCall(HTASK, DWORD, DWORD rejectType) {
    return RetryDelayFor(rejectType);
}

DWORD STDMETHODCALLTYPE TMessageFilter::MessagePending(HTASK, DWORD, DWORD) {
    return message_filter_code::kWaitNoProcess;
}

#else

std::uint32_t TMessageFilter::AddRef() { return ++refCount_; }

std::uint32_t TMessageFilter::Release() {
    const std::uint32_t count = --refCount_;
    if (count == 0) delete this;
    return count;
}

std::uint32_t TMessageFilter::HandleInComingCall(std::uint32_t, std::intptr_t, std::uint32_t, const void*) {
    return message_filter_code::kServerCallIsHandled;
}

std::uint32_t TMessageFilter::RetryRejectedCall(std::intptr_t, std::uint32_t, std::uint32_t rejectType) {
    return RetryDelayFor(rejectType);
}

std::uint32_t TMessageFilter::MessagePending(std::intptr_t, std::uint32_t, std::uint32_t) {
    return message_filter_code::kWaitNoProcess;
}

#endif
