#include "cadlink/CallWaitDecisions.h"

#include <utility>

using namespace message_filter_code;

namespace {

// Called from inside COM: nothing may leave. A CAD whose window cannot come to the front is
// waited for all the same.
void RunQuietly(const std::function<void()>& hook) {
    if (!hook) return;
    try {
        hook();
    } catch (...) {
    }
}

// Sets a flag for its life.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace

void CallWaitDecisions::SetUserPicking(bool picking) {
    userPicking_ = picking;
    userTurned_ = false;
}

std::uint32_t CallWaitDecisions::RetryRejectedCall(std::uint32_t elapsedMs, std::uint32_t rejectType) {
    // Only a busy CAD ("retry later") is waited for; any other refusal ends the call.
    if (rejectType != kRetryLater) return kCancelCall;
    if (answering_) return elapsedMs >= kAnswerCallLimitMs ? kCancelCall : kRetryAfterMs;
    NoteElapsed(elapsedMs);
    if (RanOut(elapsedMs)) return kCancelCall;
    if (question_ && !asking_ && elapsedMs >= askBusyAtMs_ && elapsedMs >= quietUntilMs_) {
        if (Ask(CadWaitReason::Busy, elapsedMs) == CadWaitChoice::Cancel) return kCancelCall;
        // Another quiet spell before the user is asked again.
        askBusyAtMs_ = elapsedMs + kBusyMsBeforeAsking;
    }
    return kRetryAfterMs;
}

std::uint32_t CallWaitDecisions::MessagePending(std::uint32_t elapsedMs) {
    if (answering_) return elapsedMs >= kAnswerCallLimitMs ? kPendingCancelCall : kWaitDefProcess;
    NoteElapsed(elapsedMs);
    if (RanOut(elapsedMs)) return kPendingCancelCall;
    // A turn to ZEPRA counts only while it is new: an old one must not raise the dialog later.
    const bool turned = std::exchange(userTurned_, false);
    if (!turned || !question_ || asking_ || userPicking_) return kWaitDefProcess;
    if (elapsedMs <= kNoAnswerMsBeforeAsking || elapsedMs < quietUntilMs_) return kWaitDefProcess;
    return Ask(CadWaitReason::NotAnswering, elapsedMs) == CadWaitChoice::Cancel ? kPendingCancelCall : kWaitDefProcess;
}

// COM does not tell the filter when a call starts; the elapsed time going back is the sign. The
// next call starts about when the last one ended, so the rest of a quiet spell goes on with it.
void CallWaitDecisions::NoteElapsed(std::uint32_t elapsedMs) {
    if (elapsedMs < lastElapsedMs_) {
        askBusyAtMs_ = kBusyMsBeforeAsking;
        quietUntilMs_ = quietUntilMs_ > lastElapsedMs_ ? quietUntilMs_ - lastElapsedMs_ : 0;
    }
    lastElapsedMs_ = elapsedMs;
}

bool CallWaitDecisions::RanOut(std::uint32_t elapsedMs) {
    if (timeoutMs_ == 0 || elapsedMs < timeoutMs_) return false;
    timedOut_ = true;
    return true;
}

CadWaitChoice CallWaitDecisions::Ask(CadWaitReason reason, std::uint32_t elapsedMs) {
    CadWaitChoice choice;
    {
        // The dialog runs its own event loop; a call made meanwhile must not open a second one.
        const FlagScope asking(asking_);
        choice = question_(reason);
    }
    if (choice != CadWaitChoice::Retry) {
        const FlagScope answering(answering_);
        RunQuietly(choice == CadWaitChoice::SwitchToCad ? switchToCad_ : cancelInCad_);
    }
    // Calls made meanwhile counted their own times; this call goes on with its own. What the
    // user did meanwhile (closing the dialog activates ZEPRA's window) was the answer, not a new
    // turn.
    lastElapsedMs_ = elapsedMs;
    userTurned_ = false;
    if (choice != CadWaitChoice::Cancel) quietUntilMs_ = elapsedMs + kQuietMsAfterAnswer;
    return choice;
}
