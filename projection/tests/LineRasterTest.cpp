/*
 * Checks RasterLine pixel by pixel against a slow reference that walks a line without any
 * clipping. Each test draws into a zeroed Bitmap through its PixelTarget, reads the inked pixels
 * back as a set, and compares them with WholeLine or with pixels worked out by hand. The
 * short-line table is compared with the plain RasterLine instead, so its test means little unless
 * the others pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "projection/LineRaster.h"

namespace {

using Pixel = std::pair<std::int64_t, std::int64_t>;
constexpr std::uint32_t kInk = 0xff00ffff;

// Rows are packed, so the stride equals the width. Target() points into bits, so the Bitmap must
// outlive the target.
struct Bitmap {
    int width, height;
    std::vector<std::uint32_t> bits;
    Bitmap(int w, int h) : width(w), height(h), bits(std::size_t(w) * h, 0) {}
    PixelTarget Target() { return {bits.data(), width, width, height}; }
    std::set<Pixel> Painted() const {
        std::set<Pixel> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (bits[std::size_t(y) * width + x] == kInk) out.insert({x, y});
        return out;
    }
};

// The whole line walked pixel by pixel from its start, end left out: rounding to the nearest
// minor coordinate, halves away from the start.
std::vector<Pixel> WholeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(adx, ady);
    std::vector<Pixel> pixels;
    for (std::int64_t i = 0; i < n; ++i) {
        // Integer form of i * minor / n + 1/2, rounded down. From (0,0) to (4,2), n is 4 and steps
        // 0 to 3 give minor offsets 0, 1, 1, 2: the half at step 1 goes up. Offsets are computed
        // unsigned and given their sign afterwards, so halves move away from the start in every
        // direction. With n = 0 the loop never runs, so nothing is divided by zero.
        const auto minorStep = [&](std::int64_t minor) { return (2 * i * minor + n) / (2 * n); };
        const std::int64_t ox = adx == n ? i : minorStep(adx), oy = ady == n && adx != n ? i : minorStep(ady);
        pixels.push_back({x0 + (dx < 0 ? -ox : ox), y0 + (dy < 0 ? -oy : oy)});
    }
    return pixels;
}

TEST(LineRaster, LeavesOutTheEndPixel) {
    Bitmap bitmap(329, 326);
    RasterLine(bitmap.Target(), 29, 163, 299, 163, kInk);
    const std::set<Pixel> painted = bitmap.Painted();
    // Columns 29 to 298 make 270 pixels.
    EXPECT_EQ(painted.size(), 270u);
    EXPECT_EQ(painted.count({29, 163}), 1u);
    EXPECT_EQ(painted.count({298, 163}), 1u);
    EXPECT_EQ(painted.count({299, 163}), 0u);

    // A line of no length consists only of its end pixel, so nothing is painted.
    Bitmap point(10, 10);
    RasterLine(point.Target(), 4, 4, 4, 4, kInk);
    EXPECT_TRUE(point.Painted().empty());
}

TEST(LineRaster, StepsOnePixelPerColumnOrRow) {
    Bitmap bitmap(20, 20);
    RasterLine(bitmap.Target(), 2, 3, 12, 7, kInk);  // x-major, 10 steps
    const std::set<Pixel> painted = bitmap.Painted();
    // Ten pixels in all, and one found in each of ten columns below, together mean exactly one per
    // column.
    ASSERT_EQ(painted.size(), 10u);
    std::int64_t previousY = 3;
    for (std::int64_t x = 2; x < 12; ++x) {
        const auto it = std::find_if(painted.begin(), painted.end(), [&](const Pixel& p) { return p.first == x; });
        ASSERT_NE(it, painted.end()) << x;
        EXPECT_LE(it->second - previousY, 1);
        previousY = it->second;
    }
}

// A clipped line paints exactly the in-bounds pixels of the whole line, in every direction
// and however far its ends lie outside.
TEST(LineRaster, ClippingKeepsExactlyTheVisiblePixelsOfTheWholeLine) {
    std::mt19937 random(12345);
    // Near ends fall in and around the 41 x 29 picture; far ones give long lines that must be
    // entered partway with the rounding they would have had there.
    std::uniform_int_distribution<int> near(-60, 100), far(-3000, 3000);
    for (int round = 0; round < 4000; ++round) {
        auto& d = round % 2 ? near : far;
        const std::int64_t x0 = d(random), y0 = d(random), x1 = d(random), y1 = d(random);
        Bitmap bitmap(41, 29);
        RasterLine(bitmap.Target(), x0, y0, x1, y1, kInk);

        std::set<Pixel> expected;
        for (const Pixel& p : WholeLine(x0, y0, x1, y1))
            if (p.first >= 0 && p.first < 41 && p.second >= 0 && p.second < 29) expected.insert(p);
        ASSERT_EQ(bitmap.Painted(), expected) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

// The table of short lines must paint what the walk paints: lines of every length and
// direction, near and across the edges, of no length, in changing colours over a patterned
// picture whose rows are longer than its width.
TEST(LineRaster, ShortLineTablePaintsTheSamePixelsAsTheWalk) {
    // The three spare pixels at the end of each row are compared too, so a write past the width
    // fails the test.
    constexpr int width = 37, height = 23, stride = 40;
    std::vector<std::uint32_t> walked(std::size_t(stride) * height), looked(walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) walked[i] = looked[i] = std::uint32_t(i * 2654435761u);
    const PixelTarget walkedTarget{walked.data(), stride, width, height};
    const PixelTarget lookedTarget{looked.data(), stride, width, height};
    const ShortLineTable table(stride);

    std::mt19937 random(777);
    // Starts reach three pixels outside the picture. Short steps go one beyond kReach, so lines on
    // both sides of the table's limit are drawn.
    std::uniform_int_distribution<int> start(-3, width + 2),
        shortStep(-ShortLineTable::kReach - 1, ShortLineTable::kReach + 1), longStep(-60, 60);
    for (std::uint32_t colour = 0; colour < 20000; ++colour) {
        const std::int64_t x0 = start(random), y0 = start(random) % (height + 3);
        auto& step = colour % 8 == 0 ? longStep : shortStep;
        const std::int64_t x1 = x0 + step(random), y1 = y0 + step(random);
        RasterLine(walkedTarget, x0, y0, x1, y1, colour);
        RasterLine(lookedTarget, table, x0, y0, x1, y1, colour);
        // Both pictures keep all earlier lines, so comparing after every line names the first one
        // that differs.
        ASSERT_EQ(walked, looked) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

// Lines inside the picture take each pixel's minor step from the inverse of their length, and
// lines of kStepsByInverse steps or more from the running error term: both paint the whole
// line of every length, slope and direction, exactly.
TEST(LineRaster, LinesInsideThePicturePaintTheWholeLineAtEveryLength) {
    std::vector<std::int64_t> majors;
    for (std::int64_t m = 1; m <= 64; ++m) majors.push_back(m);
    for (std::int64_t m = 65; m <= 420; m += 7) majors.push_back(m);
    for (std::int64_t m : {128, 256, 329, 330, 512}) majors.push_back(m);
    for (std::int64_t m = kStepsByInverse - 2; m <= kStepsByInverse + 2; ++m) majors.push_back(m);
    for (const std::int64_t major : majors) {
        // Around kStepsByInverse the minor length stays at 2 or less, which keeps these very long
        // bitmaps at most three pixels thick.
        const bool huge = major >= kStepsByInverse - 2;
        const std::vector<std::int64_t> minors =
            huge ? std::vector<std::int64_t>{0, 1, 2}
                 : std::vector<std::int64_t>{0, 1, major / 3, major / 2, major - 1, major};
        for (const std::int64_t minor : minors) {
            // Bit 0 mirrors x, bit 1 mirrors y, and 4 and up make y the major axis. Direction 5
            // with major 3 and minor 1 runs from (1,0) to (0,3).
            for (int direction = 0; direction < 8; ++direction) {
                const bool xMajor = direction < 4;
                const std::int64_t dx = (xMajor ? major : minor) * (direction & 1 ? -1 : 1);
                const std::int64_t dy = (xMajor ? minor : major) * (direction & 2 ? -1 : 1);
                // The bitmap is exactly the line's bounding box and the start sits in the matching
                // corner, so both ends are inside and no clipping is needed.
                Bitmap bitmap(int(std::abs(dx) + 1), int(std::abs(dy) + 1));
                const std::int64_t x0 = dx < 0 ? -dx : 0, y0 = dy < 0 ? -dy : 0;
                RasterLine(bitmap.Target(), x0, y0, x0 + dx, y0 + dy, kInk);
                const std::vector<Pixel> whole = WholeLine(x0, y0, x0 + dx, y0 + dy);
                ASSERT_EQ(bitmap.Painted(), std::set<Pixel>(whole.begin(), whole.end()))
                    << x0 << "," << y0 << " -> " << x0 + dx << "," << y0 + dy;
            }
        }
    }
}

TEST(LineRaster, HandlesEndsFarBeyondThePicture) {
    // From -far to far is 2^31, more than a 32-bit int holds.
    const std::int64_t far = std::int64_t(1) << 30;
    Bitmap row(16, 8);
    RasterLine(row.Target(), -far, 5, far, 5, kInk);
    std::set<Pixel> wholeRow;
    for (int x = 0; x < 16; ++x) wholeRow.insert({x, 5});
    EXPECT_EQ(row.Painted(), wholeRow);

    Bitmap diagonal(16, 16);
    RasterLine(diagonal.Target(), far, far, -far, -far, kInk);
    std::set<Pixel> mainDiagonal;
    for (int i = 0; i < 16; ++i) mainDiagonal.insert({i, i});
    EXPECT_EQ(diagonal.Painted(), mainDiagonal);

    Bitmap missed(16, 16);
    // Rows 20 and 21 both lie below the 16 rows, although the line spans every column.
    RasterLine(missed.Target(), -far, 20, far, 21, kInk);
    EXPECT_TRUE(missed.Painted().empty());
}

}  // namespace
