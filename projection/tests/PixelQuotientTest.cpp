// The multiplication must truncate exactly as the division does, for every value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "PixelQuotient.h"

namespace {

// Passes v and -v as one pair, so both signs and both halves of the pair are checked in each call.
void ExpectAsDivided(double v, double k) {
    const PixelQuotient quotient(k);
    const PixelPair fast = quotient(CoordinatePair{v, -v});
    const PixelPair divided = TruncPixels(CoordinatePair{v, -v} / CoordinatePair{k, k});
    EXPECT_EQ(fast[0], divided[0]) << v << " / " << k;
    EXPECT_EQ(fast[1], divided[1]) << -v << " / " << k;
}

TEST(PixelQuotient, TruncatesAsTheDivisionDoes) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    // The extremes matter because the inverse of 4e-320 overflows to infinity and that of inf is
    // 0, so a plain product with the inverse would not do there.
    const double divisors[] = {1, 3, 0.1, 1.0 / 3, 7e-3, 123456.789, 1e-300, 1e300, 4e-320, -2.5, inf};
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> fraction(-1, 1);
    for (const double k : divisors) {
        std::vector<double> values = {0, -0.0, nan, inf, 1e-310, 0.5, 1};
        // The large counts lie around 2^30, and 5e9 is beyond the range of a 32-bit int.
        for (const double n : {1.0, 2.0, 163.0, 1e6, 1073741822.0, 1073741823.0, 1073741824.0, 5e9}) {
            // Multiples of k and their neighbours: where a product may truncate the other way.
            const double exact = n * k;
            values.insert(values.end(), {exact, std::nextafter(exact, 0.0), std::nextafter(exact, inf), (n + 0.5) * k,
                                         (n - 1e-9) * k});
        }
        // The scale cycles from 1 to 2^39, giving quotients from fractions of a pixel to far
        // outside any picture.
        for (int i = 0; i < 2000; ++i) values.push_back(fraction(random) * k * std::ldexp(1.0, i % 40));
        for (const double v : values) ExpectAsDivided(v, k);
    }
}

}  // namespace
