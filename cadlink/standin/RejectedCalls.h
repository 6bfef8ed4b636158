#pragma once
// What a client does when the server refuses a call, in the manner of COM: it asks the message
// filter registered for the thread whether and when to try again.
#include <functional>

#include "cadlink/standin/CallWait.h"
#include "cadlink/standin/Wire.h"

namespace standin {

// Runs exchange until its answer is neither "retry later" nor "rejected", and returns that
// answer. On each refusal the thread's filter gets RetryRejectedCall(0, elapsed ms, 2 for
// "retry later" or 1 for "rejected"): below 100 means at once, from 100 on a pause of that
// many milliseconds (in slices of the wait, with MessagePending before each), 0xFFFFFFFF
// cancels. A cancel, and any refusal while no filter is registered, throws
// AutomationError(kCallRejected); a filter that abandons the call during a pause throws
// AutomationError(kCallCanceled).
wire::Message ExchangeConsultingMessageFilter(const std::function<wire::Message()>& exchange,
                                              const CallWait& wait = CallWait());

}  // namespace standin
