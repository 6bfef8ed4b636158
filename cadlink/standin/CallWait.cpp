/*
 * Keeps a blocked call alive: each round handles the thread's pending messages and then asks the
 * thread's message filter whether to go on waiting. Pause strings such rounds together with short
 * sleeps, and the filter's wish to give up leaves through it as an exception.
 */
#include "cadlink/standin/CallWait.h"

#include <algorithm>
#include <thread>

#include "cadlink/Automation.h"
#include "cadlink/backend/MessageFilterAdapter.h"
#include "cadlink/Platform.h"

namespace standin {
namespace {

constexpr std::uint32_t kPendingTopLevel = 1;  // PENDINGTYPE_TOPLEVEL

}  // namespace

std::uint32_t CallWait::ElapsedMs() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void CallWait::BetweenSlices() const {
    ProcessPendingMessages();
    MessageFilterBase* filter = ThreadMessageFilter();
    if (filter == nullptr) return;  // as in COM: without a filter the thread waits for ever
    if (filter->MessagePending(0, ElapsedMs(), kPendingTopLevel) == message_filter_code::kPendingCancelCall) {
        throw AutomationError(automation_code::kCallCanceled, AutomationFailure::WaitAbandoned);
    }
}

void CallWait::Pause(std::uint32_t milliseconds) const {
    // The last slice is cut to what is left: with slices of 50, a pause of 120 would sleep 50, 50
    // and 20. A pause of 0 returns without asking the filter.
    for (std::uint32_t waited = 0; waited < milliseconds; waited += kWaitSliceMs) {
        BetweenSlices();
        const std::uint32_t slice = std::min<std::uint32_t>(kWaitSliceMs, milliseconds - waited);
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
}

}  // namespace standin
