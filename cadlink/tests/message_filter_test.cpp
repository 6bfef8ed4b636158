/*
 * Checks what a TMessageFilter answers to COM and how registering and revoking it changes the
 * filter in force on the thread. The tests call the filter's methods directly, in the place of
 * COM, so no server takes part. The tests that register a filter work on state shared by the whole
 * thread, so each takes its filter out again before it ends. The last test is left out on Windows.
 */
#include <gtest/gtest.h>

#include "cadlink/Connection.h"
#include "cadlink/MessageFilter.h"
#include "cadlink/Platform.h"

namespace {

using namespace message_filter_code;

TEST(TMessageFilterTest, AnswersAsABusyCadNeeds) {
    TMessageFilter* filter = TMessageFilter::Create();
    // Nothing registers this filter, so the test holds the reference itself and gives it back with
    // Release at the end.
    filter->AddRef();
    EXPECT_EQ(filter->HandleInComingCall(0, 0, 0, nullptr), kServerCallIsHandled);
    EXPECT_EQ(filter->RetryRejectedCall(0, 0, kRetryLater), kRetryAfterMs);
    // The second argument is the time already waited: after 60000 ms the delay is the same as at
    // 0.
    EXPECT_EQ(filter->RetryRejectedCall(0, 60000, kRetryLater), kRetryAfterMs);
    // The values on both sides of COM's "retry later", which is 2.
    for (std::uint32_t otherRejection : {0u, 1u, 3u}) {
        EXPECT_EQ(filter->RetryRejectedCall(0, 0, otherRejection), kCancelCall) << otherRejection;
    }
    EXPECT_EQ(filter->MessagePending(0, 0, 1), kWaitDefProcess);
    filter->Release();
}

// The workflow marks the pick; the filter in force, which the workflow does not know, hears it.
TEST(TMessageFilterTest, APickMarkedInTheLinkReachesTheRegisteredFilter) {
    AutomationThread thread;  // COM registers filters only in a single-threaded apartment
    TMessageFilter* filter = TMessageFilter::Create();
    filter->RegisterFilter();
    ASSERT_EQ(TMessageFilter::Registered(), filter);
    int asked = 0;
    filter->Decisions.SetQuestion([&](CadWaitReason) {
        ++asked;
        return CadWaitChoice::Retry;
    });
    {
        UserPicksInCad pick;
        filter->Decisions.UserTurnedToProgram();
        filter->Decisions.MessagePending(60000);
    }
    EXPECT_EQ(asked, 0);
    // The same two calls as during the pick now ask once, so it was the pick that held the
    // question back.
    filter->Decisions.UserTurnedToProgram();
    filter->Decisions.MessagePending(60100);
    EXPECT_EQ(asked, 1);

    filter->RevokeFilter();  // destroys the filter
    EXPECT_EQ(TMessageFilter::Registered(), nullptr);
    UserPicksInCad withoutFilter;  // nothing to reach, nothing happens
}

#ifndef _WIN32
// A filter that only counts its references.
struct CountedFilter : MessageFilterBase {
    std::uint32_t references = 0;
    std::uint32_t AddRef() override { return ++references; }
    // Counts down without deleting, since the filter lives on the test's stack.
    std::uint32_t Release() override { return --references; }
    std::uint32_t HandleInComingCall(std::uint32_t, std::intptr_t, std::uint32_t, const void*) override { return 0; }
    std::uint32_t RetryRejectedCall(std::intptr_t, std::uint32_t, std::uint32_t) override { return kCancelCall; }
    std::uint32_t MessagePending(std::intptr_t, std::uint32_t, std::uint32_t) override { return kWaitNoProcess; }
};

TEST(TMessageFilterTest, RegisteringAndRevokingRestoresThePreviousFilter) {
    CountedFilter earlier;
    RegisterThreadMessageFilter(&earlier, nullptr);
    ASSERT_EQ(earlier.references, 1u);

    TMessageFilter* filter = TMessageFilter::Create();
    filter->RegisterFilter();
    EXPECT_EQ(ThreadMessageFilter(), filter);
    EXPECT_EQ(filter->FOldFilter, &earlier);

    filter->RevokeFilter();  // destroys the filter
    EXPECT_EQ(ThreadMessageFilter(), &earlier);
    EXPECT_EQ(earlier.references, 1u);

    // The thread must let go of the filter before the local object is destroyed.
    RegisterThreadMessageFilter(nullptr, nullptr);
    EXPECT_EQ(earlier.references, 0u);
    EXPECT_EQ(ThreadMessageFilter(), nullptr);
}
#endif

}  // namespace
