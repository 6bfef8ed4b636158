#include "projection/LineRaster.h"

#include <algorithm>

// The minor offset at step i in closed form,
//     q(i) = floor((2 * i * minor + major) / (2 * major)),
// lets a clipped line start at its first visible step with the error term that the whole
// walk would have there.
namespace {

using i64 = std::int64_t;
using i128 = __int128;

struct StepRange {
    i64 first = 0;
    i64 last = -1;  // inclusive; empty when last < first
};

// Steps i in [0, count) with origin + dir * i in [0, size).
StepRange MajorRange(i64 origin, int dir, i64 count, i64 size) {
    if (dir > 0) return {std::max<i64>(0, -origin), std::min<i64>(count - 1, size - 1 - origin)};
    return {std::max<i64>(0, origin - (size - 1)), std::min<i64>(count - 1, origin)};
}

i64 FloorDiv(i128 a, i128 b)  // b > 0
{
    i128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return static_cast<i64>(q);
}

i64 CeilDiv(i128 a, i128 b)  // b > 0
{
    return -FloorDiv(-a, b);
}

// Steps whose minor offset q(i) lies in [qlo, qhi].
StepRange MinorRange(i64 qlo, i64 qhi, i64 major, i64 minor) {
    if (qhi < 0 || qlo > qhi) return {};
    StepRange r;
    if (minor == 0) return qlo <= 0 ? StepRange{0, INT64_MAX} : StepRange{};
    // q(i) >= qlo  <=>  i >= ((2 qlo - 1) major) / (2 minor)
    r.first = qlo <= 0 ? 0 : CeilDiv(i128(2 * i128(qlo) - 1) * major, i128(2) * minor);
    // q(i) <= qhi  <=>  2 i minor < (2 qhi + 1) major
    r.last = FloorDiv(i128(2 * i128(qhi) + 1) * major - 1, i128(2) * minor);
    return r;
}

// Minor offsets in the target's range: [lo, hi] of q for coordinate origin + dir * q.
void MinorBounds(i64 origin, int dir, i64 size, i64& qlo, i64& qhi) {
    if (dir > 0) {
        qlo = -origin;
        qhi = size - 1 - origin;
    } else {
        qlo = origin - (size - 1);
        qhi = origin;
    }
}

}  // namespace

void RasterLineClipped(const PixelTarget& t, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t colour) {
    // A line whose box misses the target paints nothing.
    if (std::max(x0, x1) < 0 || std::min(x0, x1) >= t.width || std::max(y0, y1) < 0 || std::min(y0, y1) >= t.height)
        return;

    const i64 adx = x1 >= x0 ? x1 - x0 : x0 - x1;
    const i64 ady = y1 >= y0 ? y1 - y0 : y0 - y1;
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const i64 major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) return;

    // Major axis: steps in range; minor axis: steps whose offset stays in range.
    const i64 majorOrigin = xMajor ? x0 : y0, minorOrigin = xMajor ? y0 : x0;
    const int majorDir = xMajor ? sx : sy, minorDir = xMajor ? sy : sx;
    const i64 majorSize = xMajor ? t.width : t.height, minorSize = xMajor ? t.height : t.width;
    const StepRange a = MajorRange(majorOrigin, majorDir, major, majorSize);
    i64 qlo = 0, qhi = 0;
    MinorBounds(minorOrigin, minorDir, minorSize, qlo, qhi);
    const StepRange b = MinorRange(qlo, qhi, major, minor);
    const i64 first = std::max(a.first, b.first), last = std::min(a.last, b.last);
    if (last < first) return;

    // Error term at the first step: numerator 2 i minor + major, divided by 2 major.
    const i64 den = 2 * major, inc = 2 * minor;
    i64 q = 0, rem = major;
    if (first > 0) {
        const i128 num = i128(first) * inc + major;
        q = static_cast<i64>(num / den);
        rem = static_cast<i64>(num % den);
    }

    const i64 stepMajor = xMajor ? majorDir : majorDir * t.stride;
    const i64 stepMinor = xMajor ? minorDir * t.stride : minorDir;
    const i64 px = x0 + (xMajor ? sx * first : sx * q);
    const i64 py = y0 + (xMajor ? sy * q : sy * first);
    i64 offset = py * t.stride + px;
    for (i64 i = first; i <= last; ++i) {
        t.bits[offset] = colour;
        rem += inc;
        const i64 carry = -i64(rem >= den);
        offset += stepMajor + (stepMinor & carry);
        rem -= den & carry;
    }
}

void RasterLineWalked(const PixelTarget& t, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t colour) {
    RasterLine(t, x0, y0, x1, y1, colour);
}

// Each entry is the walk of RasterLine from (0, 0) to (dx, dy), recorded as offsets.
ShortLineTable::ShortLineTable(std::int64_t stride) {
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
            const bool xMajor = adx >= ady;
            const i64 major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
            const i64 stepMajor = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -stride : stride);
            const i64 stepMinor = xMajor ? (dy < 0 ? -stride : stride) : (dx < 0 ? -1 : 1);
            std::int32_t* slots = &offsets_[((dy + kReach) * kSide + dx + kReach) * kSlots];
            i64 rem = major, offset = 0;
            for (i64 i = 0; i < major; ++i) {
                slots[i] = static_cast<std::int32_t>(offset);
                rem += 2 * minor;
                if (rem >= 2 * major) {
                    offset += stepMinor;
                    rem -= 2 * major;
                }
                offset += stepMajor;
            }
        }
    }
}
