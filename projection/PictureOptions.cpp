/*
 * Range checks that return an accepted setting unchanged and nullopt otherwise.
 */
#include "projection/PictureOptions.h"

#include <cmath>

std::optional<double> ValidSectionDistance(double d) {
    // Infinity passes d > 0, so it needs its own test.
    if (!std::isfinite(d) || !(d > 0)) return std::nullopt;
    return d;
}

std::optional<double> ValidAngleOfView(double degrees) {
    if (!(degrees > 0 && degrees < 180)) return std::nullopt;  // NaN included
    return degrees;
}
