/*
 * Gives a message filter its COM-style reference count and passes the questions about a pending or
 * refused call on to Decisions, while incoming calls are accepted without asking it.
 */
#include "cadlink/backend/MessageFilterAdapter.h"

std::uint32_t MessageFilterAdapter::AddRef() { return ++refCount_; }

std::uint32_t MessageFilterAdapter::Release() {
    // The count is copied because refCount_ no longer exists after the delete. The object must
    // have been created with new.
    const std::uint32_t count = --refCount_;
    if (count == 0) delete this;
    return count;
}

std::uint32_t MessageFilterAdapter::HandleInComingCall(std::uint32_t, std::intptr_t, std::uint32_t, const void*) {
    return message_filter_code::kServerCallIsHandled;
}

std::uint32_t MessageFilterAdapter::RetryRejectedCall(std::intptr_t, std::uint32_t elapsedMs,
                                                      std::uint32_t rejectType) {
    return Decisions.RetryRejectedCall(elapsedMs, rejectType);
}

std::uint32_t MessageFilterAdapter::MessagePending(std::intptr_t, std::uint32_t elapsedMs, std::uint32_t) {
    return Decisions.MessagePending(elapsedMs);
}
