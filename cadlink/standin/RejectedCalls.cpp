/*
 * Repeats an exchange for as long as the server refuses it and the thread's message filter wants
 * to go on. The elapsed time comes from the one CallWait passed in, so it grows over all attempts
 * and a filter can set a limit for the whole call.
 */
#include "RejectedCalls.h"

#include "cadlink/backend/MessageFilterAdapter.h"

namespace standin {
namespace {

constexpr std::uint32_t kServerCallRejected = 1;  // SERVERCALL_REJECTED
constexpr std::uint32_t kShortestWaitMs = 100;    // smaller answers mean "at once"

AutomationError CallRejected() {
    return AutomationError(automation_code::kCallRejected, AutomationFailure::RetriesGivenUp);
}

}  // namespace

wire::Message ExchangeConsultingMessageFilter(const std::function<wire::Message()>& exchange, const CallWait& wait) {
    while (true) {
        wire::Message answer = exchange();
        const bool retryLater = std::holds_alternative<wire::RetryLater>(answer);
        if (!retryLater && !std::holds_alternative<wire::Rejected>(answer)) return answer;

        // Looked up anew after each refusal, as messages handled during a wait may have changed
        // the registration.
        MessageFilterBase* filter = ThreadMessageFilter();
        if (filter == nullptr) throw CallRejected();
        const std::uint32_t rejectType = retryLater ? message_filter_code::kRetryLater : kServerCallRejected;
        const std::uint32_t decision = filter->RetryRejectedCall(0, wait.ElapsedMs(), rejectType);
        // Must come before the pause: 0xFFFFFFFF would otherwise pass as a wait of about 49 days.
        if (decision == message_filter_code::kCancelCall) throw CallRejected();
        if (decision >= kShortestWaitMs) wait.Pause(decision);
    }
}

}  // namespace standin
