/*
 * Paints on small canvases and compares the exact pixels of each colour with the expected ones.
 * Each shape gets a colour of its own, so that collecting one colour isolates that shape. Text is
 * only measured and counted, not compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include "projection/Canvas.h"
#include "PictureHelpers.h"

namespace {

const QColor kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(Canvas, LineToPaintsUpToButNotTheEndAndMovesThePen) {
    Canvas canvas(329, 326);
    canvas.SetPenColor(kRed);
    canvas.MoveTo(29, 163);
    canvas.LineTo(299, 163);
    canvas.LineTo(299, 170);  // continues from where the last line ended
    // The first line stops at column 298; the corner (299, 163) is painted by the second line,
    // which starts there.
    PixelSet expected = RowRun(163, 29, 298);
    const PixelSet down = ColumnRun(299, 163, 169);
    expected.insert(down.begin(), down.end());
    EXPECT_EQ(PixelsOf(canvas.image(), kRed), expected);
}

TEST(Canvas, CutsOffWhatLiesOutside) {
    Canvas canvas(50, 40);
    canvas.SetPenColor(kRed);
    canvas.MoveTo(-100, 10);
    canvas.LineTo(500, 10);
    // This line lies wholly left of the image and must add no pixel to the row above.
    canvas.MoveTo(-5, -5);
    canvas.LineTo(-5, 100);
    EXPECT_EQ(PixelsOf(canvas.image(), kRed), RowRun(10, 0, 49));

    canvas.SetFillColor(kBlue);
    canvas.FillRect(40, 30, 80, 90);
    // Of the rectangle only columns 40 to 49 and rows 30 to 39 are on the 50 by 40 canvas.
    EXPECT_EQ(PixelsOf(canvas.image(), kBlue).size(), 10u * 10u);
}

TEST(Canvas, EllipseIsOutlinedWithThePenAndFilledWithTheFill) {
    Canvas canvas(40, 40);
    canvas.SetFillColor(kWhite);
    canvas.FillRect(0, 0, 40, 40);
    canvas.SetPenColor(kRed);
    canvas.SetFillColor(kBlack);
    canvas.Ellipse(10, 10, 20, 20);

    const QImage& image = canvas.image();
    const PixelSet outline = PixelsOf(image, kRed), inside = PixelsOf(image, kBlack);
    EXPECT_EQ(inside.count({15, 15}), 1u);
    EXPECT_EQ(inside.count({14, 14}), 1u);
    // The box covers pixels 10 to 19, so the mirror of x is 29 - x: 10 pairs with 19. Swapping x
    // and y must also hold because the box is square and lies on the diagonal.
    for (const PixelSet* set : {&outline, &inside})
        for (const auto& [x, y] : *set) {
            EXPECT_TRUE(x >= 10 && x < 20 && y >= 10 && y < 20) << x << "," << y;
            // Symmetric about the box centre (14.5, 14.5) both ways.
            EXPECT_EQ(set->count({29 - x, y}), 1u) << x << "," << y;
            EXPECT_EQ(set->count({x, 29 - y}), 1u) << x << "," << y;
            EXPECT_EQ(set->count({y, x}), 1u) << x << "," << y;
        }
    // Round, not square: the corners of the box stay untouched.
    for (const auto& corner : {std::pair{10, 10}, {19, 10}, {10, 19}, {19, 19}})
        EXPECT_EQ(image.pixel(corner.first, corner.second), kWhite.rgb());
    EXPECT_EQ(outline.count({10, 14}), 1u);
    EXPECT_EQ(outline.count({14, 10}), 1u);
}

TEST(Canvas, TextIsWrittenOnAnOpaqueBackgroundFromItsTopLeft) {
    Canvas canvas(200, 60);
    canvas.SetFillColor(kRed);
    canvas.FillRect(0, 0, 200, 60);
    canvas.SetFillColor(kBlack);
    canvas.SetFontColor(kWhite);
    canvas.SetFontSize(10);
    canvas.TextOut(15, 10, QStringLiteral("X = -25000"));

    const QImage& image = canvas.image();
    EXPECT_GT(CountBright(image, 15, 10, 100, 30), 20);
    // The box starts exactly at the given corner and is filled, not left red.
    EXPECT_EQ(image.pixel(15, 10), kBlack.rgb());
    EXPECT_EQ(image.pixel(14, 10), kRed.rgb());
    EXPECT_EQ(image.pixel(15, 9), kRed.rgb());
    // 10 points at 96 dpi: a line of text about 13 to 20 pixels high, whatever the screen.
    int lastRow = 10;
    // Rows are scanned downward, so lastRow ends as the lowest row that is no longer red. The
    // opaque black box counts as well as the glyphs.
    for (int y = 10; y < 60; ++y)
        for (int x = 15; x < 100; ++x)
            if (image.pixel(x, y) != kRed.rgb()) lastRow = y;
    EXPECT_GE(lastRow - 10 + 1, 13);
    EXPECT_LE(lastRow - 10 + 1, 20);
}

}  // namespace
