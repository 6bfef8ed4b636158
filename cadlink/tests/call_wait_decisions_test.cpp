// The message filter's decisions while a call to the CAD waits, called as COM calls them.
#include <gtest/gtest.h>

#include <vector>

#include "cadlink/CallWaitDecisions.h"

namespace {

using namespace message_filter_code;

// Decisions whose question answers `choice` and records what it was asked.
struct AskedDecisions {
    // The callbacks capture this, so an AskedDecisions must stay where it was built: a copy or a
    // moved object would go on counting into the first one.
    explicit AskedDecisions(CadWaitChoice choice) {
        decisions.SetQuestion([this, choice](CadWaitReason reason) {
            asked.push_back(reason);
            return choice;
        });
        decisions.SetSwitchToCad([this] { ++switches; });
        decisions.SetCancelInCad([this] { ++cancels; });
    }
    // The user turns to ZEPRA; COM then consults the filter at elapsedMs.
    std::uint32_t TurnAt(std::uint32_t elapsedMs) {
        // The turn has to be reported before the filter is consulted. The other way round,
        // MessagePending would know nothing of it and the turn would wait for the next
        // consultation.
        decisions.UserTurnedToProgram();
        return decisions.MessagePending(elapsedMs);
    }
    CallWaitDecisions decisions;
    std::vector<CadWaitReason> asked;
    int switches = 0;
    int cancels = 0;
};

TEST(CallWaitDecisionsTest, ABusyCadIsRetriedQuietlyEverySecondForTenSeconds) {
    AskedDecisions subject(CadWaitChoice::Cancel);
    // 9999 is the last quiet millisecond; BusyAnswerTest covers 10000. The scripted answer is
    // Cancel, so a question asked too early would also show in the returned value, not just in the
    // list.
    for (std::uint32_t elapsed : {0u, 1000u, 5000u, 9999u}) {
        EXPECT_EQ(subject.decisions.RetryRejectedCall(elapsed, kRetryLater), kRetryAfterMs) << elapsed;
    }
    EXPECT_TRUE(subject.asked.empty());
}

// One button of the question with all its effects: the value handed back to COM and how often each
// of the two callbacks ran.
struct BusyAnswerCase {
    CadWaitChoice choice;
    std::uint32_t expected;
    int switches;
    int cancels;  // キャンセル also ends in the CAD what it waits for
};

class BusyAnswerTest : public testing::TestWithParam<BusyAnswerCase> {};

TEST_P(BusyAnswerTest, AfterTenSecondsTheUserDecides) {
    AskedDecisions subject(GetParam().choice);
    // Exactly 10000 already asks, so the ten-second limit is inclusive.
    EXPECT_EQ(subject.decisions.RetryRejectedCall(10000, kRetryLater), GetParam().expected);
    EXPECT_EQ(subject.asked, std::vector<CadWaitReason>{CadWaitReason::Busy});
    EXPECT_EQ(subject.switches, GetParam().switches);
    EXPECT_EQ(subject.cancels, GetParam().cancels);
}

// SwitchToCad and Retry return the same value and differ only in the switch callback. Cancel alone
// gives the call up, and it runs the cancel callback once.
INSTANTIATE_TEST_SUITE_P(EachButton, BusyAnswerTest,
                         testing::Values(BusyAnswerCase{CadWaitChoice::SwitchToCad, kRetryAfterMs, 1, 0},
                                         BusyAnswerCase{CadWaitChoice::Retry, kRetryAfterMs, 0, 0},
                                         BusyAnswerCase{CadWaitChoice::Cancel, kCancelCall, 0, 1}));

TEST(CallWaitDecisionsTest, AfterAnAnswerTheUserIsLeftInPeaceForAnotherTenSeconds) {
    AskedDecisions subject(CadWaitChoice::Retry);
    // Asked at 10000, the user is left alone until 20000: the refusal at 19000 comes nine seconds
    // after the answer and is retried quietly, the one at 20000 comes ten seconds after it and
    // asks again.
    subject.decisions.RetryRejectedCall(10000, kRetryLater);
    subject.decisions.RetryRejectedCall(19000, kRetryLater);
    EXPECT_EQ(subject.asked.size(), 1u);
    subject.decisions.RetryRejectedCall(20000, kRetryLater);
    EXPECT_EQ(subject.asked.size(), 2u);
    // The next call starts its own ten quiet seconds.
    subject.decisions.RetryRejectedCall(0, kRetryLater);
    // The elapsed time fell from 20000 to 0, which marks a new call. Its own 10000 brings the
    // third question; measured against the old call's 20000, it would seem to lie in the past.
    subject.decisions.RetryRejectedCall(10000, kRetryLater);
    EXPECT_EQ(subject.asked.size(), 3u);
}

TEST(CallWaitDecisionsTest, AnOutrightRefusalIsNeverRetried) {
    AskedDecisions subject(CadWaitChoice::Retry);
    // COM numbers its retry-later answer 2, so these are the values around it. At 20000 a
    // retry-later refusal would ask the user, hence the empty list shows that the reject type
    // decides before the elapsed time does.
    for (std::uint32_t rejectType : {0u, 1u, 3u}) {
        EXPECT_EQ(subject.decisions.RetryRejectedCall(20000, rejectType), kCancelCall) << rejectType;
    }
    EXPECT_TRUE(subject.asked.empty());
}

TEST(CallWaitDecisionsTest, WithoutAQuestionABusyCadIsWaitedForAndTheWindowsKeepPainting) {
    // No question is set here. Ten minutes is far past both limits and the user has turned as
    // well, yet each path must fall back to waiting instead of cancelling or needing a callback.
    CallWaitDecisions decisions;
    decisions.UserTurnedToProgram();
    EXPECT_EQ(decisions.RetryRejectedCall(600000, kRetryLater), kRetryAfterMs);
    EXPECT_EQ(decisions.MessagePending(600000), kWaitDefProcess);
}

// asks is the real outcome of a case, since the returned value is the same in all of them.
struct NoAnswerCase {
    const char* name;
    bool turned;
    std::uint32_t elapsedMs;
    bool asks;
};

class NoAnswerTest : public testing::TestWithParam<NoAnswerCase> {};

// The user may be picking in the CAD: nothing pops up by itself, and a quick look at ZEPRA
// right after the call began does not count.
TEST_P(NoAnswerTest, OnlyATurnToZepraAfterTwoSecondsAsks) {
    AskedDecisions subject(CadWaitChoice::Retry);
    if (GetParam().turned) subject.decisions.UserTurnedToProgram();
    // Retry leads to kWaitDefProcess just as an unasked question does, so this line only proves
    // that the wait goes on. The list compared below tells the cases apart.
    EXPECT_EQ(subject.decisions.MessagePending(GetParam().elapsedMs), kWaitDefProcess);
    const std::vector<CadWaitReason> expected =
        GetParam().asks ? std::vector<CadWaitReason>{CadWaitReason::NotAnswering} : std::vector<CadWaitReason>{};
    EXPECT_EQ(subject.asked, expected);
}

// The two-second limit is exclusive: 2000 stays quiet and 2001 asks, unlike the ten-second limit
// of a busy CAD, which asks at exactly 10000. Without a turn even ten minutes do not ask.
INSTANTIATE_TEST_SUITE_P(Cases, NoAnswerTest,
                         testing::Values(NoAnswerCase{"NotTurnedLongWait", false, 600000, false},
                                         NoAnswerCase{"TurnedAtOnce", true, 0, false},
                                         NoAnswerCase{"TurnedAtTwoSeconds", true, 2000, false},
                                         NoAnswerCase{"TurnedAfterTwoSeconds", true, 2001, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CallWaitDecisionsTest, ATurnCountsOnceAndNotLater) {
    AskedDecisions subject(CadWaitChoice::Retry);
    subject.decisions.UserTurnedToProgram();
    // This early consultation uses the turn up. At 5000 the two seconds are over, but no turn is
    // left to ask about, so nothing is asked.
    subject.decisions.MessagePending(500);
    subject.decisions.MessagePending(5000);
    EXPECT_TRUE(subject.asked.empty());
    subject.decisions.UserTurnedToProgram();
    // A fresh turn at 6000 asks at once. The consultation at 7000 has no turn of its own, so the
    // count stays at one.
    subject.decisions.MessagePending(6000);
    subject.decisions.MessagePending(7000);
    EXPECT_EQ(subject.asked.size(), 1u);
}

TEST(CallWaitDecisionsTest, TheUserCancelsOrSwitchesAnUnansweredCall) {
    AskedDecisions cancelling(CadWaitChoice::Cancel);
    cancelling.decisions.UserTurnedToProgram();
    // MessagePending and RetryRejectedCall each have their own value for giving up, as COM's two
    // filter methods do: kPendingCancelCall here, kCancelCall for a refused call.
    EXPECT_EQ(cancelling.decisions.MessagePending(3000), kPendingCancelCall);
    EXPECT_EQ(cancelling.cancels, 1);

    AskedDecisions switching(CadWaitChoice::SwitchToCad);
    switching.decisions.UserTurnedToProgram();
    EXPECT_EQ(switching.decisions.MessagePending(3000), kWaitDefProcess);
    EXPECT_EQ(switching.switches, 1);
}

TEST(CallWaitDecisionsTest, ACadThatCannotComeToTheFrontIsWaitedForAllTheSame) {
    AskedDecisions subject(CadWaitChoice::SwitchToCad);
    // Replaces the counting callback by one that fails. The exception must not leave
    // RetryRejectedCall, and the result must be the same as after a switch that worked.
    subject.decisions.SetSwitchToCad([] { throw std::runtime_error("the CAD's window is gone"); });
    EXPECT_EQ(subject.decisions.RetryRejectedCall(10000, kRetryLater), kRetryAfterMs);
}

TEST(CallWaitDecisionsTest, ACadThatCannotBeCancelledInIsGivenUpAllTheSame) {
    AskedDecisions subject(CadWaitChoice::Cancel);
    // Telling the CAD to stop is only an attempt. If it fails, the user's Cancel still has to end
    // the wait, or the program would hang on a CAD whose window is gone.
    subject.decisions.SetCancelInCad([] { throw std::runtime_error("the CAD's window is gone"); });
    EXPECT_EQ(subject.TurnAt(3000), kPendingCancelCall);
}

// Picking a point is the user's turn in the CAD, however long it takes and however often the
// user looks at ZEPRA meanwhile.
TEST(CallWaitDecisionsTest, APickInTheCadIsNeverOfferedAsUnanswered) {
    AskedDecisions subject(CadWaitChoice::Retry);
    subject.decisions.SetUserPicking(true);
    // Each round reports a new turn well past two seconds, so only the pick keeps the question
    // away.
    for (std::uint32_t elapsed : {3000u, 60000u, 600000u}) EXPECT_EQ(subject.TurnAt(elapsed), kWaitDefProcess);
    subject.decisions.UserTurnedToProgram();  // a turn during the pick is not kept for later
    subject.decisions.SetUserPicking(false);
    // Calls MessagePending directly because TurnAt would report a new turn, and the point is that
    // the one made during the pick has been dropped.
    subject.decisions.MessagePending(600100);
    EXPECT_TRUE(subject.asked.empty());

    // A turn after the pick asks at once: the muted turns have not started a quiet period.
    subject.TurnAt(600200);
    EXPECT_EQ(subject.asked, std::vector<CadWaitReason>{CadWaitReason::NotAnswering});
}

TEST(CallWaitDecisionsTest, ABusyCadIsStillOfferedDuringAPick) {
    AskedDecisions subject(CadWaitChoice::Retry);
    subject.decisions.SetUserPicking(true);
    // The pick mutes only the NotAnswering question. A refusal still asks once its ten seconds are
    // over.
    subject.decisions.RetryRejectedCall(10000, kRetryLater);
    EXPECT_EQ(subject.asked, std::vector<CadWaitReason>{CadWaitReason::Busy});
}

struct QuietCase {
    const char* name;
    CadWaitChoice choice;
    std::uint32_t turnAtMs;  // the answer came at 3000
    bool asks;
};

class QuietAfterAnswerTest : public testing::TestWithParam<QuietCase> {};

TEST_P(QuietAfterAnswerTest, AfterAnAnswerThatWaitsOnTheQuestionStaysAwayForTenSeconds) {
    AskedDecisions subject(GetParam().choice);
    // The first turn, at 3000, is past the two seconds and asks, so the count starts at one. Only
    // the second turn is under test.
    subject.TurnAt(3000);
    subject.TurnAt(GetParam().turnAtMs);
    EXPECT_EQ(subject.asked.size(), GetParam().asks ? 2u : 1u);
}

// The quiet runs from the answer at 3000 to 13000: 12999 is still quiet, 13000 asks. Cancel has no
// case, because it does not go on waiting.
INSTANTIATE_TEST_SUITE_P(Cases, QuietAfterAnswerTest,
                         testing::Values(QuietCase{"SwitchThenAtOnce", CadWaitChoice::SwitchToCad, 3300, false},
                                         QuietCase{"SwitchThenLater", CadWaitChoice::SwitchToCad, 12999, false},
                                         QuietCase{"SwitchThenTenSeconds", CadWaitChoice::SwitchToCad, 13000, true},
                                         QuietCase{"RetryThenAtOnce", CadWaitChoice::Retry, 3300, false},
                                         QuietCase{"RetryThenTenSeconds", CadWaitChoice::Retry, 13000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Off Windows bringing the CAD's window forward is itself a call to the CAD, which a CAD that
// hangs leaves unanswered too.
TEST(CallWaitDecisionsTest, ACallThatTheAnswerMakesIsGivenUpAfterASecondWithoutAsking) {
    for (CadWaitChoice choice : {CadWaitChoice::SwitchToCad, CadWaitChoice::Cancel}) {
        AskedDecisions subject(choice);
        std::vector<std::uint32_t> answers;
        // Stands for the call that the switch or cancel callback makes to the CAD. Its wait
        // consults the same decisions object while the outer question is still being dealt with,
        // and its elapsed time starts anew: 999 waits, 1000 gives up, for an unanswered call and a
        // refused one alike.
        auto windowCall = [&] {
            subject.decisions.UserTurnedToProgram();
            answers.push_back(subject.decisions.MessagePending(999));
            answers.push_back(subject.decisions.MessagePending(1000));
            answers.push_back(subject.decisions.RetryRejectedCall(1000, kRetryLater));
        };
        subject.decisions.SetSwitchToCad(windowCall);
        subject.decisions.SetCancelInCad(windowCall);
        subject.TurnAt(3000);
        // Exactly three answers also show that the callback ran once for each choice. The turn
        // reported inside it must not bring a second question.
        EXPECT_EQ(answers, (std::vector<std::uint32_t>{kWaitDefProcess, kPendingCancelCall, kCancelCall}))
            << int(choice);
        EXPECT_EQ(subject.asked.size(), 1u);
    }
}

TEST(CallWaitDecisionsTest, TheQuietAfterASwitchGoesOnIntoTheNextCall) {
    AskedDecisions subject(CadWaitChoice::SwitchToCad);
    subject.TurnAt(3000);
    // This consultation is what tells the object how far the first call got. The quiet began at
    // 3000, so five of its ten seconds are used up at 8000.
    subject.decisions.MessagePending(8000);
    // The call ends at 8000 and the next one starts, with five quiet seconds left.
    subject.TurnAt(2500);
    // 2500 and 4999 are past the two seconds but inside the five that remain; at 5000 the quiet is
    // over and the turn asks.
    subject.TurnAt(4999);
    EXPECT_EQ(subject.asked.size(), 1u);
    subject.TurnAt(5000);
    EXPECT_EQ(subject.asked.size(), 2u);
}

// Closing the box activates ZEPRA's window: that is the answer, not a turn asking again.
TEST(CallWaitDecisionsTest, WhatTheUserDidInTheDialogIsNoNewTurn) {
    for (CadWaitChoice choice : {CadWaitChoice::SwitchToCad, CadWaitChoice::Retry}) {
        CallWaitDecisions decisions;
        int asked = 0;
        decisions.SetQuestion([&](CadWaitReason) {
            ++asked;
            // The turn arrives while the question is still open, as it does when the closing box
            // activates the window.
            decisions.UserTurnedToProgram();
            return choice;
        });
        decisions.UserTurnedToProgram();
        decisions.MessagePending(20000);
        // 40000 is twenty seconds after the answer, so the quiet period cannot be what prevents a
        // second question. Only dropping the dialog's turn does.
        decisions.MessagePending(40000);
        EXPECT_EQ(asked, 1) << int(choice);
    }
}

TEST(CallWaitDecisionsTest, ACallInsideTheDialogDoesNotOpenASecondOne) {
    CallWaitDecisions decisions;
    int asked = 0;
    decisions.SetQuestion([&](CadWaitReason) {
        ++asked;
        decisions.UserTurnedToProgram();
        // Both nested consultations would ask if no question were open: one has a turn after two
        // seconds, the other is past ten. Asking here would enter this same lambda again.
        EXPECT_EQ(decisions.MessagePending(5000), kWaitDefProcess);
        EXPECT_EQ(decisions.RetryRejectedCall(20000, kRetryLater), kRetryAfterMs);
        return CadWaitChoice::Retry;
    });
    decisions.UserTurnedToProgram();
    decisions.MessagePending(3000);
    EXPECT_EQ(asked, 1);
}

TEST(CallWaitDecisionsTest, ATimeoutCancelsWhateverTheCadDoes) {
    CallWaitDecisions decisions;
    // No question is set, so a cancelled call can only come from the timeout. The limit is
    // inclusive: 1999 waits, 2000 cancels, and TimedOut changes only then.
    decisions.SetCallTimeoutMs(2000);
    EXPECT_EQ(decisions.RetryRejectedCall(1000, kRetryLater), kRetryAfterMs);
    EXPECT_EQ(decisions.MessagePending(1999), kWaitDefProcess);
    EXPECT_FALSE(decisions.TimedOut());
    EXPECT_EQ(decisions.MessagePending(2000), kPendingCancelCall);
    EXPECT_TRUE(decisions.TimedOut());

    // A new object, because TimedOut is already true on the first one and would prove nothing for
    // the refused call.
    CallWaitDecisions busy;
    busy.SetCallTimeoutMs(2000);
    EXPECT_EQ(busy.RetryRejectedCall(2000, kRetryLater), kCancelCall);
    EXPECT_TRUE(busy.TimedOut());
}

}  // namespace
