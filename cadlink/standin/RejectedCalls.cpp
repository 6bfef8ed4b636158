#include "RejectedCalls.h"

#include <chrono>
#include <thread>

#include "MessageFilter.h"

namespace standin {
namespace {

constexpr std::uint32_t kServerCallRejected = 1;  // SERVERCALL_REJECTED
constexpr std::uint32_t kShortestWaitMs = 100;    // smaller answers mean "at once"
constexpr std::uint32_t kPendingTopLevel = 1;     // PENDINGTYPE_TOPLEVEL

AutomationError CallRejected() {
    return AutomationError(automation_code::kCallRejected, "再試行を打ち切りました．");
}

std::uint32_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

wire::Message ExchangeConsultingMessageFilter(const std::function<wire::Message()>& exchange) {
    const auto start = std::chrono::steady_clock::now();
    while (true) {
        wire::Message answer = exchange();
        const bool retryLater = std::holds_alternative<wire::RetryLater>(answer);
        if (!retryLater && !std::holds_alternative<wire::Rejected>(answer)) return answer;

        MessageFilterBase* filter = ThreadMessageFilter();
        if (filter == nullptr) throw CallRejected();
        const std::uint32_t rejectType = retryLater ? message_filter_code::kRetryLater : kServerCallRejected;
        const std::uint32_t decision = filter->RetryRejectedCall(0, MillisecondsSince(start), rejectType);
        if (decision == message_filter_code::kCancelCall) throw CallRejected();
        if (decision >= kShortestWaitMs) {
            // The caller's thread waits without dispatching anything, as in COM's modal loop;
            // the filter hears of the wait once.
            filter->MessagePending(0, MillisecondsSince(start), kPendingTopLevel);
            std::this_thread::sleep_for(std::chrono::milliseconds(decision));
        }
    }
}

}  // namespace standin
