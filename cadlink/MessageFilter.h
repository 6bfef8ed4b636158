#pragma once
// The one message filter of the process: retries a call that a busy CAD rejects with
// "retry later" every 1000 ms, without limit, and cancels any other rejection.
// On Windows it is a COM IMessageFilter registered with CoRegisterMessageFilter; elsewhere
// the stand-in layer consults the filter registered for the thread in the same way.
#include <atomic>
#include <cstdint>

#ifdef _WIN32
#include <objidl.h>
using MessageFilterBase = IMessageFilter;
#else
// The stand-in for IMessageFilter: same methods, same codes, reference counted.
struct MessageFilterBase {
    virtual ~MessageFilterBase() = default;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual std::uint32_t HandleInComingCall(std::uint32_t callType, std::intptr_t callerTask,
                                             std::uint32_t tickCount, const void* interfaceInfo) = 0;
    virtual std::uint32_t RetryRejectedCall(std::intptr_t calleeTask, std::uint32_t elapsedMs,
                                            std::uint32_t rejectType) = 0;
    virtual std::uint32_t MessagePending(std::intptr_t calleeTask, std::uint32_t tickCount,
                                         std::uint32_t pendingType) = 0;
};
// Registers filter for the calling thread (nullptr unregisters), returning the previous one
// with its reference, as CoRegisterMessageFilter does.
void RegisterThreadMessageFilter(MessageFilterBase* filter, MessageFilterBase** previous);
// The filter registered for the calling thread, or nullptr.
MessageFilterBase* ThreadMessageFilter();
#endif

namespace message_filter_code {
inline constexpr std::uint32_t kServerCallIsHandled = 0;  // SERVERCALL_ISHANDLED
inline constexpr std::uint32_t kRetryLater = 2;           // SERVERCALL_RETRYLATER
inline constexpr std::uint32_t kRetryAfterMs = 1000;
inline constexpr std::uint32_t kCancelCall = 0xFFFFFFFFu;  // -1
inline constexpr std::uint32_t kWaitNoProcess = 1;         // PENDINGMSG_WAITNOPROCESS
}  // namespace message_filter_code

class TMessageFilter final : public MessageFilterBase {
public:
    static TMessageFilter* Create();  // FOldFilter empty, reference count 0

    void RegisterFilter();
    void RevokeFilter();

    MessageFilterBase* FOldFilter = nullptr;

#ifdef _WIN32
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK callerTask, DWORD tickCount,
                                               LPINTERFACEINFO interfaceInfo) override;
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK calleeTask, DWORD elapsedMs, DWORD rejectType) override;
    DWORD STDMETHODCALLTYPE MessagePending(HTASK calleeTask, DWORD tickCount, DWORD pendingType) override;
#else
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t HandleInComingCall(std::uint32_t callType, std::intptr_t callerTask, std::uint32_t tickCount,
                                     const void* interfaceInfo) override;
    std::uint32_t RetryRejectedCall(std::intptr_t calleeTask, std::uint32_t elapsedMs,
                                    std::uint32_t rejectType) override;
    std::uint32_t MessagePending(std::intptr_t calleeTask, std::uint32_t tickCount,
                                 std::uint32_t pendingType) override;
#endif

private:
    TMessageFilter() = default;
    ~TMessageFilter();  // only through Release; gives back the reference held in FOldFilter
    std::atomic<std::uint32_t> refCount_{0};
};
