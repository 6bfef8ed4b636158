// The kept second thread must give each run the outcome a fresh thread would: both sides run,
// the error of this side wins over one of the other, and a failed run leaves it ready for the
// next.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "SideBySide.h"

namespace {

struct SideBySideCase {
    const char* name;
    bool hereThrows, thereThrows;
    const char* error;  // the message thrown, or null
};

const SideBySideCase kCases[] = {
    {"neither fails", false, false, nullptr},
    {"the other side fails", false, true, "there"},
    {"this side fails", true, false, "here"},
    {"both fail", true, true, "here"},
};

TEST(SecondThread, BothSidesRunAndThisSidesErrorComesFirst) {
    SecondThread second;
    // Every case twice, on one thread: a run after a failure must work as the first did.
    for (int round = 0; round < 2; ++round) {
        for (const SideBySideCase& c : kCases) {
            SCOPED_TRACE(c.name);
            bool hereRan = false, thereRan = false;
            std::thread::id thereThread;
            const auto run = [&] {
                second.RunSideBySide(
                    [&] {
                        hereRan = true;
                        if (c.hereThrows) throw std::runtime_error("here");
                    },
                    [&] {
                        thereRan = true;
                        thereThread = std::this_thread::get_id();
                        if (c.thereThrows) throw std::runtime_error("there");
                    });
            };
            if (c.error) {
                try {
                    run();
                    ADD_FAILURE() << "nothing thrown";
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(std::string(e.what()), c.error);
                }
            } else {
                EXPECT_NO_THROW(run());
            }
            EXPECT_TRUE(hereRan);
            EXPECT_TRUE(thereRan);
            EXPECT_NE(thereThread, std::this_thread::get_id());
        }
    }
}

// Each run must see the other side's work of that run finished, however short the runs are.
TEST(SecondThread, EveryRunWaitsForTheOtherSide) {
    SecondThread second;
    int count = 0;
    for (int i = 0; i < 10000; ++i) {
        second.RunSideBySide([] {}, [&] { ++count; });
        ASSERT_EQ(count, i + 1);
    }
}

}  // namespace
