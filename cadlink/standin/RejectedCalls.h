#pragma once
// What a client does when the server refuses a call, in the manner of COM: it asks the message
// filter registered for the thread whether and when to try again.
#include <functional>

#include "Wire.h"

namespace standin {

// Runs exchange until its answer is neither "retry later" nor "rejected", and returns that
// answer. On each refusal the thread's filter gets RetryRejectedCall(0, elapsed ms, 2 for
// "retry later" or 1 for "rejected"): below 100 means at once, from 100 on a wait of that
// many milliseconds (with one MessagePending call), 0xFFFFFFFF cancels. A cancel, and any
// refusal while no filter is registered, throws AutomationError(kCallRejected).
wire::Message ExchangeConsultingMessageFilter(const std::function<wire::Message()>& exchange);

}  // namespace standin
