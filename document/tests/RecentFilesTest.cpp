/*
 * Checks that the list of recent files puts a file first, holds it once, stops at eight, drops
 * empty paths and tells paths apart by case.
 */
#include <gtest/gtest.h>

#include "document/RecentFiles.h"

namespace {

using List = std::vector<std::string>;

TEST(RecentFiles, ANewFileComesFirstAndTheOldestFallsOffAtEight) {
    List list;
    // Nine files go in one after another, so f1, the oldest, is pushed out.
    for (int i = 1; i <= 9; ++i) list = WithRecentFile(list, "f" + std::to_string(i));
    EXPECT_EQ(list, (List{"f9", "f8", "f7", "f6", "f5", "f4", "f3", "f2"}));
}

TEST(RecentFiles, AFileInTheListMovesToTheFrontOnce) {
    EXPECT_EQ(WithRecentFile({"a", "b", "c"}, "c"), (List{"c", "a", "b"}));
    EXPECT_EQ(WithRecentFile({"a", "b", "c"}, "a"), (List{"a", "b", "c"}));
}

TEST(RecentFiles, EmptyPathsAreDroppedAndRemovalTakesOnlyThatFile) {
    EXPECT_EQ(WithRecentFile({"", "a", ""}, ""), (List{"a"}));
    EXPECT_EQ(WithoutRecentFile({"a", "b", "c"}, "b"), (List{"a", "c"}));
    EXPECT_EQ(WithoutRecentFile({"a"}, "A"), (List{"a"}));
}

}  // namespace
