/*
 * Runs ExchangeConsultingMessageFilter against scripted answers, with no server or socket. Each
 * call of the exchange function stands for one request; when the answer is a refusal, the filter
 * registered for the thread decides whether to cancel, ask again at once or wait first. The tests
 * then compare the number of exchanges and what the filter was asked.
 */
#include <gtest/gtest.h>

#include <deque>

#include "cadlink/MessageFilter.h"
#include "RejectedCalls.h"

namespace {

// Answers RetryRejectedCall from a list and records what it was asked.
struct ScriptedFilter : MessageFilterBase {
    // Used up from the front, one for each refusal. A test must list enough of them, since front
    // on an empty deque is undefined.
    std::deque<std::uint32_t> decisions;
    std::vector<std::uint32_t> rejectTypes;
    int pendingCalls = 0;
    // The fixture owns the filter as a member, so the count is a constant and Release deletes
    // nothing.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    std::uint32_t HandleInComingCall(std::uint32_t, std::intptr_t, std::uint32_t, const void*) override { return 0; }
    std::uint32_t RetryRejectedCall(std::intptr_t, std::uint32_t, std::uint32_t rejectType) override {
        rejectTypes.push_back(rejectType);
        const std::uint32_t decision = decisions.front();
        decisions.pop_front();
        return decision;
    }
    std::uint32_t MessagePending(std::intptr_t, std::uint32_t, std::uint32_t) override {
        ++pendingCalls;
        return message_filter_code::kWaitNoProcess;
    }
};

class RejectedCallsTest : public testing::Test {
protected:
    // Left to each test, so that calls can also be made with no filter registered.
    void RegisterFilter() { RegisterThreadMessageFilter(&filter, nullptr); }
    // This runs before the members are destroyed, so the thread is not left with a pointer to a
    // dead filter.
    ~RejectedCallsTest() override { RegisterThreadMessageFilter(nullptr, nullptr); }

    // An exchange that gives these answers in turn.
    std::function<wire::Message()> Answers(std::vector<wire::Message> answers) {
        // at throws once the script is used up, so an unexpected extra exchange fails the test.
        // The position lives in the fixture and is shared by all scripts: reset it before a second
        // one.
        return [this, answers = std::move(answers)] { return answers.at(exchanges++); };
    }
    std::int32_t ErrorCodeOf(const std::function<wire::Message()>& exchange) {
        try {
            standin::ExchangeConsultingMessageFilter(exchange);
        } catch (const AutomationError& error) {
            return error.code();
        }
        return 0;
    }
    ScriptedFilter filter;
    std::size_t exchanges = 0;
};

TEST_F(RejectedCallsTest, TheFilterDecidesWhenABusyServerIsAskedAgain) {
    // Decisions from 0 to 99 mean at once; from 100 on they are a wait in milliseconds, so 99 and
    // 100 are the two sides of the border.
    filter.decisions = {0, 99, 100};  // at once, at once, after 100 ms
    RegisterFilter();
    const wire::Message answer = standin::ExchangeConsultingMessageFilter(
        Answers({wire::RetryLater{}, wire::RetryLater{}, wire::Rejected{}, wire::Result{std::int64_t{5}}}));
    EXPECT_EQ(answer, wire::Message(wire::Result{std::int64_t{5}}));
    // RetryLater reaches the filter as type 2 and Rejected as type 1.
    EXPECT_EQ(filter.rejectTypes, (std::vector<std::uint32_t>{2, 2, 1}));
    EXPECT_EQ(filter.pendingCalls, 2);  // only the real wait, in its two slices of 50 ms
}

TEST_F(RejectedCallsTest, ACancelOrAMissingFilterFailsTheCall) {
    EXPECT_EQ(ErrorCodeOf(Answers({wire::RetryLater{}})), automation_code::kCallRejected);
    EXPECT_EQ(exchanges, 1u);

    filter.decisions = {message_filter_code::kCancelCall};
    RegisterFilter();
    exchanges = 0;
    EXPECT_EQ(ErrorCodeOf(Answers({wire::Rejected{}})), automation_code::kCallRejected);
    EXPECT_EQ(exchanges, 1u);
}

TEST_F(RejectedCallsTest, ErrorsAndResultsPassWithoutTheFilter) {
    RegisterFilter();
    const wire::Message error = wire::Error{automation_code::kException, "cancelled"};
    EXPECT_EQ(standin::ExchangeConsultingMessageFilter(Answers({error})), error);
    EXPECT_TRUE(filter.rejectTypes.empty());
}

}  // namespace
