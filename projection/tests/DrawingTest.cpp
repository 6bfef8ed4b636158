/*
 * Draws small line sets and symbols on black canvases and compares the painted pixels with
 * positions worked out by hand. The main picture scales a set to fit its larger extent, while the
 * camera views map at a fixed scale around fixed origins. The tests also pin down when a zero
 * extent or a zero scale raises ZeroDivideError, and that symbols cover what was drawn before
 * them.
 */
#include <gtest/gtest.h>

#include "projection/Drawing.h"
#include "PictureHelpers.h"
#include "projection/Projection.h"

namespace {

// Relies on the default settings showing all three views.
const ViewSettings kAllVisible{};

Canvas BlackImage1() {
    Canvas image1(kImage1Width, kImage1Height);
    ImageClear(image1);
    return image1;
}

TEST(ImageDisp, FitsASegmentAcrossTheMiddleRow) {
    Canvas image1 = BlackImage1();
    ImageDisp(image1, {{{0, 0, 0}, {100, 0, 0}, 0}}, colors::gray, kAllVisible);
    // The 100 units are stretched over 270 pixels, from column 29 to 299; the end pixel is left
    // out, so 298 is the last one painted.
    EXPECT_EQ(PixelsOf(image1.image(), colors::gray), RowRun(163, 29, 298));
}

TEST(ImageDisp, TallAndWideDrawingsOfTheSameExtentShareTheScale) {
    Canvas wide = BlackImage1(), tall = BlackImage1();
    ImageDisp(wide, {{{0, 0, 0}, {100, 0, 0}, 0}, {{0, 0, 0}, {0, 30, 0}, 0}}, colors::aqua, kAllVisible);
    ImageDisp(tall, {{{0, 0, 0}, {0, 100, 0}, 0}, {{0, 0, 0}, {30, 0, 0}, 0}}, colors::aqua, kAllVisible);
    // The 100-unit sides are 270 pixels long in both.
    const PixelSet wideRow = PixelsOf(wide.image(), colors::aqua);
    const PixelSet tallColumn = PixelsOf(tall.image(), colors::aqua);
    int wideCount = 0, tallCount = 0;
    // The pixel set is ordered by column first, so its last element lies at the right end of the
    // long horizontal line and names that line's row. The first element of the tall set likewise
    // names the column of the long vertical line.
    for (const auto& [x, y] : wideRow) wideCount += y == wideRow.rbegin()->second;
    for (const auto& [x, y] : tallColumn) tallCount += x == tallColumn.begin()->first;
    EXPECT_EQ(wideCount, 270);
    EXPECT_EQ(tallCount, 270);
}

TEST(ImageDisp, HiddenViewsStillFrameTheOthers) {
    const TLineSet lines = {
        {{0, 0, 0}, {100, 0, 0}, 0},
        {{0, 0, 0}, {0, 50, 0}, 1},
        {{-300, 200, 0}, {400, -100, 0}, 2},  // the plan sets the frame
    };
    // The three flags switch views 0, 1 and 2, the last number of each line, while the whole set
    // is still passed in for the framing.
    const auto draw = [](const TLineSet& set, bool right, bool left, bool plan) {
        Canvas image1 = BlackImage1();
        ImageDisp(image1, set, colors::aqua, ViewSettings{45, 0, false, {right, left, plan}});
        return PixelsOf(image1.image(), colors::aqua);
    };
    const PixelSet all = draw(lines, true, true, true);
    PixelSet oneByOne = draw(lines, true, false, false);
    for (const PixelSet& view : {draw(lines, false, true, false), draw(lines, false, false, true)})
        oneByOne.insert(view.begin(), view.end());
    EXPECT_EQ(oneByOne, all);
    // The plan is 700 units wide, so the first line shrinks to about 39 pixels in its frame; drawn
    // alone it would fill 270.
    EXPECT_NE(draw(lines, true, false, false), draw({lines[0]}, true, true, true));
    EXPECT_TRUE(draw(lines, false, false, false).empty());
}

// A view number other than 0, 1 or 2 has no switch, so these lines stay out even with all views
// on.
TEST(ImageDisp, LinesOfAnUnknownViewAreNeverDrawn) {
    Canvas image1 = BlackImage1();
    ImageDisp(image1, {{{0, 0, 0}, {100, 0, 0}, 3}, {{0, 0, 0}, {0, 100, 0}, -1}}, colors::aqua, kAllVisible);
    EXPECT_TRUE(PixelsOf(image1.image(), colors::aqua).empty());
}

TEST(ImageDisp, ExtentZeroFailsOnlyWhenALineIsToBeDrawn) {
    const TLineSet point = {{{5, 5, 0}, {5, 5, 0}, 0}, {{5, 5, 0}, {5, 5, 0}, 2}};
    Canvas image1 = BlackImage1();
    EXPECT_THROW(ImageDisp(image1, point, colors::aqua, kAllVisible), ZeroDivideError);
    // Only view 1 is shown and the set has no line of it, so the scale is never needed.
    EXPECT_NO_THROW(ImageDisp(image1, point, colors::aqua, ViewSettings{45, 0, false, {false, true, false}}));
    EXPECT_NO_THROW(ImageDisp(image1, {}, colors::aqua, kAllVisible));
}

TEST(CameraViewDrawing, PlanViewMapsAtFixedScaleAndCutsOff) {
    Canvas image2(kImage2Width, kImage2Height);
    ImageClear(image2);
    // Pixel column is 150 + x / 200 and row is 45 - y / 200: 9800 gives column 199, and 10000
    // gives 200, just past the edge. Row 45 is the end of the first line and stays unpainted.
    ImageDisp2(image2, {{{9800, 9000, 0}, {9800, 0, 0}, 0}, {{10000, 0, 0}, {10000, 9000, 0}, 0}}, colors::yellow, 200);
    // (9800, 9000) is the top right pixel; the second line lies beyond the right edge.
    EXPECT_EQ(PixelsOf(image2.image(), colors::yellow), ColumnRun(199, 0, 44));
}

TEST(CameraViewDrawing, HeightViewPutsTheOriginOnTheGroundRow) {
    Canvas image3(kImage3Width, kImage3Height);
    ImageClear(image3);
    // The y values play no part here. The first line runs from column 150 to 155 on the ground
    // row; the second stands at 150 - 400 / 200 = 148 and rises from row 138 toward 133. Both
    // leave out their end pixel.
    ImageDisp3(image3, {{{0, 7000, 0}, {1000, -3000, 0}, 2}, {{-400, 0, 0}, {-400, 0, 1000}, 0}}, colors::yellow, 200);
    PixelSet expected = RowRun(138, 150, 154);
    const PixelSet up = ColumnRun(148, 134, 138);
    expected.insert(up.begin(), up.end());
    EXPECT_EQ(PixelsOf(image3.image(), colors::yellow), expected);
}

// ScaleFromText accepts a typed 0, so this scale can reach the drawing; with no lines there is
// nothing to divide.
TEST(CameraViewDrawing, ScaleZeroFailsOnlyWithLines) {
    Canvas image2(kImage2Width, kImage2Height);
    EXPECT_THROW(ImageDisp2(image2, {{{0, 0, 0}, {100, 0, 0}, 0}}, colors::yellow, 0), ZeroDivideError);
    EXPECT_THROW(ImageDisp3(image2, {{{0, 0, 0}, {100, 0, 0}, 0}}, colors::yellow, 0), ZeroDivideError);
    EXPECT_NO_THROW(ImageDisp2(image2, {}, colors::yellow, 0));
}

TEST(Primitives, ArrowFromTheDefaultMarkerEndsAt60_135) {
    Canvas image2(kImage2Width, kImage2Height);
    ImageClear(image2);
    // The angle counts clockwise from up, so 45 degrees and length 50 move the tip by about 35
    // pixels right and up, from (25, 170) to (60, 135).
    ImageArrow(image2, 25, 170, 50, 90 - 45, colors::aqua);
    const PixelSet arrow = PixelsOf(image2.image(), colors::aqua);
    EXPECT_EQ(arrow.count({60, 135}), 1u);
    EXPECT_EQ(arrow.count({25, 170}), 1u);
    EXPECT_EQ(arrow.count({40, 155}), 1u);
    for (const auto& [x, y] : arrow) EXPECT_TRUE(x <= 60 && y >= 135) << x << "," << y;  // nothing beyond the tip
    // The head: barbs 16 pixels long, 22.5 degrees either side of the shaft.
    EXPECT_EQ(arrow.count({46, 141}), 1u);
    EXPECT_EQ(arrow.count({54, 149}), 1u);
}

TEST(Primitives, CameraCircleHidesTheCrossUnderIt) {
    Canvas image2(kImage2Width, kImage2Height);
    ImageClear(image2);
    ImageCross(image2, 25, 170, colors::blue);
    // The circle must come after the cross, since its black filling is what hides the lines. The
    // inside points lie on the cross but off the diagonals, where the turned bars run.
    ImageCircle(image2, 25, 170, 5, 20, 20, 45, colors::aqua);
    const QImage& image = image2.image();
    for (const auto& inside : {std::pair{22, 170}, {28, 170}, {25, 167}, {25, 173}})
        EXPECT_EQ(image.pixel(inside.first, inside.second), colors::black.rgb())
            << inside.first << "," << inside.second;
    for (const auto& outside : {std::pair{12, 170}, {100, 170}, {25, 150}, {25, 179}})
        EXPECT_EQ(image.pixel(outside.first, outside.second), colors::blue.rgb())
            << outside.first << "," << outside.second;
    // The bars of the symbol, turned by 45 degrees, cross in the marker.
    for (const auto& bar : {std::pair{25, 170}, {18, 163}, {31, 176}, {18, 177}, {31, 164}})
        EXPECT_EQ(image.pixel(bar.first, bar.second), colors::aqua.rgb()) << bar.first << "," << bar.second;
}

TEST(Primitives, CrossSpansTheWholePicture) {
    Canvas image3(kImage3Width, kImage3Height);
    ImageClear(image3);
    ImageCross(image3, 150, 138, colors::green);
    // The last column and row are included, although a line ending exactly on them would leave
    // them out.
    PixelSet expected = RowRun(138, 0, kImage3Width - 1);
    const PixelSet column = ColumnRun(150, 0, kImage3Height - 1);
    expected.insert(column.begin(), column.end());
    EXPECT_EQ(PixelsOf(image3.image(), colors::green), expected);
}

}  // namespace
