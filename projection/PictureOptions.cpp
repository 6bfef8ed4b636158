#include "projection/PictureOptions.h"

#include <cmath>

std::optional<double> ValidSectionDistance(double d) {
    if (!std::isfinite(d) || !(d > 0)) return std::nullopt;
    return d;
}
