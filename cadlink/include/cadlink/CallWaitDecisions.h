#pragma once
// What ZEPRA does while one of its calls to the CAD is outstanding. A CAD that refuses the call
// as busy is asked again every second, quietly for 10 seconds, then the user decides. A CAD
// that has not answered yet is left alone, since the user may be picking in it, until the user
// turns to ZEPRA after 2 seconds; then the user decides too. While the user picks a point in
// the CAD a long call is the user's turn and is never offered as unanswered. After 切り替え or
// 再試行 nothing is asked for 10 seconds. The answers are the codes of COM's message filter, so
// that the COM adapter and the stand-in layer hand them on as they are. Elapsed times are
// counted from the start of the call.
#include <cstdint>
#include <functional>
#include <utility>

namespace message_filter_code {
inline constexpr std::uint32_t kServerCallIsHandled = 0;  // SERVERCALL_ISHANDLED
inline constexpr std::uint32_t kRetryLater = 2;           // SERVERCALL_RETRYLATER
inline constexpr std::uint32_t kRetryAfterMs = 1000;
inline constexpr std::uint32_t kCancelCall = 0xFFFFFFFFu;  // -1
inline constexpr std::uint32_t kPendingCancelCall = 0;     // PENDINGMSG_CANCELCALL
inline constexpr std::uint32_t kWaitNoProcess = 1;         // PENDINGMSG_WAITNOPROCESS
inline constexpr std::uint32_t kWaitDefProcess = 2;        // PENDINGMSG_WAITDEFPROCESS
}  // namespace message_filter_code

inline constexpr std::uint32_t kBusyMsBeforeAsking = 10000;
inline constexpr std::uint32_t kNoAnswerMsBeforeAsking = 2000;
// Time for the user to see the CAD and finish there what holds it (a pick, a dialog) before the
// question may come back; the same spell as between two busy questions.
inline constexpr std::uint32_t kQuietMsAfterAnswer = 10000;
// The calls that 切り替え and キャンセル make (the stand-in layer's window operations) answer at
// once; one that has not answered by then belongs to the CAD that the user gave up on.
inline constexpr std::uint32_t kAnswerCallLimitMs = 1000;

enum class CadWaitReason { Busy, NotAnswering };
// The three ways out of the server-busy dialog.
enum class CadWaitChoice { SwitchToCad, Retry, Cancel };
using CadWaitQuestion = std::function<CadWaitChoice(CadWaitReason)>;

class CallWaitDecisions {
public:
    // The application's dialog; without one (tools, tests) nobody is ever asked.
    void SetQuestion(CadWaitQuestion question) { question_ = std::move(question); }
    // Brings the CAD's window to the front when the user chooses to switch to it.
    void SetSwitchToCad(std::function<void()> switchToCad) { switchToCad_ = std::move(switchToCad); }
    // Ends in the CAD what it waits for (a pick) when the user gives the call up.
    void SetCancelInCad(std::function<void()> cancelInCad) { cancelInCad_ = std::move(cancelInCad); }
    // Cancels every call outstanding for timeoutMs or longer; 0 (the default) waits for ever.
    void SetCallTimeoutMs(std::uint32_t timeoutMs) { timeoutMs_ = timeoutMs; }
    // The window was activated, restored or clicked.
    void UserTurnedToProgram() { userTurned_ = true; }
    // The user picks in the CAD (GetPoint): a call that waits long is no CAD that hangs. A
    // turn to ZEPRA before the change belongs to the span before.
    void SetUserPicking(bool picking);
    // Whether a call has been cancelled because it ran out of time.
    bool TimedOut() const { return timedOut_; }

    // COM's RetryRejectedCall: milliseconds until the next try, or kCancelCall.
    std::uint32_t RetryRejectedCall(std::uint32_t elapsedMs, std::uint32_t rejectType);
    // COM's MessagePending: kWaitDefProcess (ZEPRA's windows keep painting) or kPendingCancelCall.
    std::uint32_t MessagePending(std::uint32_t elapsedMs);

private:
    void NoteElapsed(std::uint32_t elapsedMs);
    bool RanOut(std::uint32_t elapsedMs);
    CadWaitChoice Ask(CadWaitReason reason, std::uint32_t elapsedMs);

    CadWaitQuestion question_;
    std::function<void()> switchToCad_;
    std::function<void()> cancelInCad_;
    std::uint32_t timeoutMs_ = 0;
    bool userTurned_ = false;
    bool timedOut_ = false;
    bool asking_ = false;
    bool userPicking_ = false;
    std::uint32_t lastElapsedMs_ = 0;
    std::uint32_t askBusyAtMs_ = kBusyMsBeforeAsking;
    bool answering_ = false;          // 切り替え or キャンセル is carried out
    std::uint32_t quietUntilMs_ = 0;  // after an answer: no question before this elapsed time
};
