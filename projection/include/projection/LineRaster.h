#pragma once
// Our own line rasteriser, so that every platform paints the same pixels: integer Bresenham,
// one pixel wide, the end pixel left out. Along the major axis a line has `major` steps; at
// step i its minor offset is round(i * minor / major), halves rounded away from the start.
// Pixels outside the target are cut off exactly: a clipped line paints the same in-bounds
// pixels as the whole line would, and a line that misses the target costs only a box test.
#include <array>
#include <cstdint>

struct PixelTarget {
    std::uint32_t* bits = nullptr;
    std::int64_t stride = 0;  // pixels per row
    int width = 0;
    int height = 0;
};

// The general case: ends anywhere, the line cut to the target.
void RasterLineClipped(const PixelTarget& target, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       std::uint32_t colour);

// Lines of fewer steps than this (numerators below 2^25, den below 2^13) take their pixels from
// the inverse of their step count.
inline constexpr std::int64_t kStepsByInverse = 4096;

// Paints the pixels of the line from (x0, y0) toward (x1, y1), without (x1, y1).
inline void RasterLine(const PixelTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       std::uint32_t colour) {
    const auto inX = [&](std::int64_t x) {
        return static_cast<std::uint64_t>(x) < static_cast<std::uint64_t>(t.width);
    };
    const auto inY = [&](std::int64_t y) {
        return static_cast<std::uint64_t>(y) < static_cast<std::uint64_t>(t.height);
    };
    if (!(inX(x0) && inX(x1) && inY(y0) && inY(y1))) {
        RasterLineClipped(t, x0, y0, x1, y1, colour);
        return;
    }
    // Most lines of a picture lie inside it and are short: no clipping, and no branches but
    // the loop, since a line's direction and slope are as good as random to a predictor.
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const std::int64_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -t.stride : t.stride;
    const bool xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const std::int64_t stepMajor = xMajor ? stepX : stepY, stepMinor = xMajor ? stepY : stepX;
    if (major == 0) return;  // a line of no length paints nothing
    const std::int64_t den = 2 * major, inc = 2 * minor;
    const std::int64_t start = y0 * t.stride + x0;
    if (major < kStepsByInverse) {
        // The minor offset at step i is floor((major + i * inc) / den), here from a product with
        // the inverse of den, so that no step waits for the one before it as it waits for a
        // running error term. The product gives the quotient exactly while every numerator
        // times den stays below 2^40, which the bound on major keeps.
        const std::uint64_t inverse = (std::uint64_t{1} << 40) / static_cast<std::uint64_t>(den) + 1;
        auto numerator = static_cast<std::uint64_t>(major);
        std::int64_t alongMajor = start;
        for (std::int64_t i = 0; i < major; ++i) {
            const auto minorSteps = static_cast<std::int64_t>((numerator * inverse) >> 40);
            t.bits[alongMajor + minorSteps * stepMinor] = colour;
            numerator += static_cast<std::uint64_t>(inc);
            alongMajor += stepMajor;
        }
        return;
    }
    std::int64_t rem = major, offset = start;
    for (std::int64_t i = 0; i < major; ++i) {
        t.bits[offset] = colour;
        rem += inc;
        const std::int64_t carry = -std::int64_t(rem >= den);
        offset += stepMajor + (stepMinor & carry);
        rem -= den & carry;
    }
}

// Most lines of a drawn scene span a few pixels. For those, the pixel offsets from the start
// are looked up per direction instead of walked: a short line is then a handful of independent
// stores, with no loop whose end a predictor would miss. Slots past the end of a line repeat
// the start pixel, which the line paints anyway.
class ShortLineTable {
public:
    static constexpr int kReach = 7;  // both |dx| and |dy| at most this
    static constexpr int kSlots = 8;  // at least kReach; a power of two keeps rows aligned

    explicit ShortLineTable(std::int64_t stride);

    static bool Covers(std::int64_t dx, std::int64_t dy) {
        return static_cast<std::uint64_t>(dx + kReach) <= 2 * kReach &&
               static_cast<std::uint64_t>(dy + kReach) <= 2 * kReach;
    }
    const std::int32_t* Offsets(std::int64_t dx, std::int64_t dy) const {
        return &offsets_[((dy + kReach) * kSide + dx + kReach) * kSlots];
    }

private:
    static constexpr int kSide = 2 * kReach + 1;
    std::array<std::int32_t, kSide * kSide * kSlots> offsets_{};
};

// RasterLine out of line, for the lines that the table does not cover.
void RasterLineWalked(const PixelTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                      std::uint32_t colour);

// The same pixels as RasterLine, short lines inside the target through the table.
[[gnu::always_inline]] inline void RasterLine(const PixelTarget& t, const ShortLineTable& shortLines, std::int64_t x0,
                                              std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t colour) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool startInside = static_cast<std::uint64_t>(x0) < static_cast<std::uint64_t>(t.width) &&
                             static_cast<std::uint64_t>(y0) < static_cast<std::uint64_t>(t.height);
    const bool endInside = static_cast<std::uint64_t>(x1) < static_cast<std::uint64_t>(t.width) &&
                           static_cast<std::uint64_t>(y1) < static_cast<std::uint64_t>(t.height);
    if (!(startInside && endInside && ShortLineTable::Covers(dx, dy))) {
        RasterLineWalked(t, x0, y0, x1, y1, colour);
        return;
    }
    std::uint32_t* start = t.bits + y0 * t.stride + x0;
    const std::int32_t* offsets = shortLines.Offsets(dx, dy);
    // A line of no length paints nothing: its slots all rewrite the start pixel as it was.
    const std::uint32_t before = *start;
    const std::uint32_t value = (dx | dy) != 0 ? colour : before;
#pragma GCC unroll 8
    for (int i = 0; i < ShortLineTable::kSlots; ++i) start[offsets[i]] = value;
}
