// Entities drawn in a mirrored or tilted object frame land where the CAD shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dxf/DxfFlatten.h"

namespace {

const TAcadPoint kMirrored{0, 0, -1};

void ExpectAt(const TAcadPoint& p, double x, double y, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(static_cast<double>(p.x), x, tolerance);
    EXPECT_NEAR(static_cast<double>(p.y), y, tolerance);
    EXPECT_NEAR(static_cast<double>(p.z), z, tolerance);
}

TEST(FlattenExtrusionTest, MirroredArcLandsLeftOfTheYAxis) {
    // After a mirror about the y axis a CAD writes the arc with extrusion (0, 0, -1): in the
    // object frame centre (100, 50), 0 to 90 degrees; on screen centre (-100, 50), running
    // clockwise from (-110, 50) up to (-100, 60).
    DxfRecordArrays arrays;
    TArcBlk arc;
    arc.center = {100, 50, 0};
    arc.hankei = 10;
    arc.st = 0;
    arc.ed = 90;
    arc.code210 = kMirrored;
    arrays.DxfArcs.push_back(arc);
    ArcToLines(arrays, 10);

    const auto& lines = arrays.DxfLines;
    ASSERT_EQ(lines.size(), 10u);
    ExpectAt(lines.front().st, -110, 50, 0);
    // 30 degrees in the object frame: (100 + 10 cos 30, 50 + 10 sin 30), mirrored.
    ExpectAt(lines[2].ed, -100 - 5 * std::sqrt(3.0), 55, 0);
    ExpectAt(lines.back().ed, -100, 60, 0);
    EXPECT_EQ(lines.front().code210.z, -1);
}

TEST(FlattenExtrusionTest, MirroredBulgedPolylineLandsLeftOfTheYAxis) {
    // Object frame: (0, 0) bulge 1 to (10, 0), then straight to (10, 5), at elevation 0.
    // On screen: the lower half circle from (0, 0) round to (-10, 0) about (-5, 0), then the
    // straight side from (-10, 0) up to (-10, 5).
    DxfRecordArrays arrays;
    TLwpBlk polyline;
    polyline.code210 = kMirrored;
    arrays.DxfPolylines.push_back(polyline);
    arrays.DxfVertices = {{0, {0, 0, 0}, 1}, {0, {10, 0, 0}, 0}, {0, {10, 5, 0}, 0}};
    FlattenForCapture(arrays);

    const auto& lines = arrays.DxfLines;
    ASSERT_EQ(lines.size(), 1u + 19);
    ExpectAt(lines[0].st, -10, 0, 0);
    ExpectAt(lines[0].ed, -10, 5, 0);
    ExpectAt(lines[1].st, 0, 0, 0);
    ExpectAt(lines[9].ed, -5, -5, 0);  // 270 degrees in the object frame: the bottom
    ExpectAt(lines.back().ed, -10, 0, 0);
}

TEST(FlattenExtrusionTest, CircleInAWallPlaneStandsUp) {
    // Extrusion along +x: the object x axis is world y and the object y axis world z.
    DxfRecordArrays arrays;
    TCircleBlk circle;
    circle.center = {0, 1000, 300};  // 300 is the distance of the plane from the origin
    circle.hankei = 100;
    circle.code210 = {1, 0, 0};
    arrays.DxfCircles.push_back(circle);
    CircleToLines(arrays, 10);

    ASSERT_EQ(arrays.DxfLines.size(), 37u);
    ExpectAt(arrays.DxfLines[0].st, 300, 100, 1000);
    ExpectAt(arrays.DxfLines[8].ed, 300, 0, 1100);
}

TEST(FlattenExtrusionTest, ThreeDPolylinesAndMeshesKeepWorldPoints) {
    for (const std::int16_t flags : {8, 16}) {
        DxfRecordArrays arrays;
        TLwpBlk polyline;
        polyline.code70 = flags;
        polyline.code71 = 2;
        polyline.code72 = 1;
        polyline.code210 = kMirrored;
        arrays.DxfPolylines.push_back(polyline);
        arrays.DxfVertices = {{0, {1, 2, 3}, 0}, {0, {4, 5, 6}, 0}};
        PolylineToLines(arrays);

        ASSERT_EQ(arrays.DxfLines.size(), 1u) << "flags " << flags;
        ExpectAt(arrays.DxfLines[0].st, 1, 2, 3);
        ExpectAt(arrays.DxfLines[0].ed, 4, 5, 6);
    }
}

}  // namespace
