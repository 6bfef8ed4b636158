/*
 * Runs ParseDecimal over a table of texts, each with the separator to accept and the value to
 * expect, where nullopt means that the text is refused as a whole.
 */
#include <gtest/gtest.h>

#include "projection/NumberText.h"

namespace {

TEST(ParseDecimal, ReadsWithTheGivenSeparatorOnly) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    } cases[] = {
        {"45", '.', 45},
        {"-35.26438968", '.', -35.26438968},
        {"-35,26438968", ',', -35.26438968},
        {" 12 ", '.', 12},
        {"+5", '.', 5},
        {"2.5e3", '.', 2500},
        {"1.5", ',', std::nullopt},  // a point is not the user's separator here
        {"1,5", '.', std::nullopt},
        {"abc", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {"12abc", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"1e999", '.', std::nullopt},
    };
    // Compares without tolerance; a number where nullopt is expected fails as well.
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimal(c.text, c.separator), c.value) << '"' << c.text << "\" '" << c.separator << "'";
}

}  // namespace
