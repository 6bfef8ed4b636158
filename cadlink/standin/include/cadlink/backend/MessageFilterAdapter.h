#pragma once
// The stand-in for COM's IMessageFilter: the same methods and codes, reference counted, and one
// filter registered per thread, which the client consults while its calls wait.
#include <atomic>
#include <cstdint>

#include "cadlink/CallWaitDecisions.h"

struct MessageFilterBase {
    virtual ~MessageFilterBase() = default;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual std::uint32_t HandleInComingCall(std::uint32_t callType, std::intptr_t callerTask, std::uint32_t tickCount,
                                             const void* interfaceInfo) = 0;
    virtual std::uint32_t RetryRejectedCall(std::intptr_t calleeTask, std::uint32_t elapsedMs,
                                            std::uint32_t rejectType) = 0;
    // pendingType 1 (PENDINGTYPE_TOPLEVEL); elapsedMs since the call began.
    virtual std::uint32_t MessagePending(std::intptr_t calleeTask, std::uint32_t elapsedMs,
                                         std::uint32_t pendingType) = 0;
};

// Registers filter for the calling thread (nullptr unregisters), returning the previous one
// with its reference, as CoRegisterMessageFilter does.
void RegisterThreadMessageFilter(MessageFilterBase* filter, MessageFilterBase** previous);
// The filter registered for the calling thread, or nullptr.
MessageFilterBase* ThreadMessageFilter();

// A filter whose answers are those of its decisions.
class MessageFilterAdapter : public MessageFilterBase {
public:
    CallWaitDecisions Decisions;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t HandleInComingCall(std::uint32_t callType, std::intptr_t callerTask, std::uint32_t tickCount,
                                     const void* interfaceInfo) override;
    std::uint32_t RetryRejectedCall(std::intptr_t calleeTask, std::uint32_t elapsedMs,
                                    std::uint32_t rejectType) override;
    std::uint32_t MessagePending(std::intptr_t calleeTask, std::uint32_t elapsedMs, std::uint32_t pendingType) override;

protected:
    MessageFilterAdapter() = default;
    ~MessageFilterAdapter() override = default;  // only through Release

private:
    std::atomic<std::uint32_t> refCount_{0};
};
