#pragma once
// Picture coordinates to pixels: trunc(v / k), a point's two coordinates side by side.
#include <cmath>
#include <cstdint>

using CoordinatePair = double __attribute__((vector_size(16)));
using PixelPair = std::int32_t __attribute__((vector_size(8)));

// Far points (near the eye's plane in a perspective) land millions of pixels away; they are
// held at a limit where the rasteriser's arithmetic stays exact (such lines are cut off by
// the picture anyway). NaN goes to the lower limit.
inline constexpr double kPixelLimit = 1 << 30;

inline PixelPair TruncPixels(CoordinatePair v) {
    const CoordinatePair low = {-kPixelLimit, -kPixelLimit}, high = {kPixelLimit, kPixelLimit};
    v = v > low ? v : low;
    v = v < high ? v : high;
    return __builtin_convertvector(v, PixelPair);  // truncates toward zero
}

// TruncPixels(v / k) for many v and one k, mostly by a multiplication with 1 / k: a division
// takes many times as long, and a drag divides every endpoint of the picture. The product is
// within 2^-51 of its size from the quotient, so the two truncate alike unless an integer lies
// that close; such a point (and 0), one beyond the limit and NaN are divided.
class PixelQuotient {
public:
    explicit PixelQuotient(double k)
        : divisor_{k, k}, inverse_{1 / k, 1 / k}, usable_(std::isnormal(k) && std::isnormal(1 / k)) {}

    PixelPair operator()(CoordinatePair v) const {
        if (usable_) {
            const CoordinatePair r = v * inverse_;
            // The nearest integer by the sum with 1.5 * 2^52, which rounds away the fraction.
            const CoordinatePair rounder = {0x1.8p52, 0x1.8p52};
            const CoordinatePair off = Size(r - ((r + rounder) - rounder));
            // Below the limit, 2^-20 is more than 2^-51 of the size.
            const auto clear = (Size(r) < CoordinatePair{kPixelLimit, kPixelLimit}) &  // false for NaN
                               (off > CoordinatePair{0x1p-20, 0x1p-20});
            if ((clear[0] & clear[1]) != 0) return __builtin_convertvector(r, PixelPair);
        }
        return TruncPixels(v / divisor_);
    }

private:
    static CoordinatePair Size(CoordinatePair v) {
        using Bits = std::int64_t __attribute__((vector_size(16)));
        return reinterpret_cast<CoordinatePair>(reinterpret_cast<Bits>(v) & Bits{INT64_MAX, INT64_MAX});
    }

    CoordinatePair divisor_, inverse_;
    bool usable_;
};
