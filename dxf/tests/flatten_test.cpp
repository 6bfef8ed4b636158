// Polylines, circles and arcs turned into chains of LINE records.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dxf/DxfFlatten.h"
#include "DxfGeometry.h"

namespace {

// Fills a DxfRecordArrays by hand, runs one of the conversions on it and checks the LINE and ARC
// records that come out. Polylines split into straight lines and bulge arcs, while circles and
// arcs become chords, so a bulge reaches its chords in two stages; the FlattenForCapture tests run
// both stages in one call. Arc angles and steps are in degrees, and expected points are computed
// either from plain trigonometry with a tolerance or through PolarPoint for exact comparison. The
// order of the records matters throughout, because the tests find a chord by its index.
constexpr double kDeg = std::numbers::pi / 180;

// Subtracts in the coordinates' own type and narrows only the difference, so a tiny closing line
// is not lost in the rounding of two large coordinates. Z is ignored.
double Length(const TAcadLineBlk& line) {
    return std::hypot(static_cast<double>(line.ed.x - line.st.x), static_cast<double>(line.ed.y - line.st.y));
}

// Every line starts where the one before it ended.
void ExpectChain(const std::vector<TAcadLineBlk>& lines) {
    // Starts at the second line, so an empty or single-line list passes; callers check the count
    // separately. The comparison is exact: neighbouring lines must share the very same point, not
    // two results that are merely close.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].st.x, lines[i - 1].ed.x) << "line " << i;
        EXPECT_EQ(lines[i].st.y, lines[i - 1].ed.y) << "line " << i;
    }
}

void ExpectAt(const TAcadPoint& p, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(static_cast<double>(p.x), x, tolerance);
    EXPECT_NEAR(static_cast<double>(p.y), y, tolerance);
}

TCircleBlk Circle(double x, double y, double r) {
    TCircleBlk c;
    c.center = {x, y, 0};
    c.hankei = r;
    return c;
}

// Angles are in degrees, and an end below the start means the arc runs through zero. The centre
// keeps its default, which the callers' expected points take to be the origin.
TArcBlk Arc(double r, double st, double ed) {
    TArcBlk a;
    a.hankei = r;
    a.st = st;
    a.ed = ed;
    return a;
}

// A polyline with its vertices (x, y, bulge) appended to the arrays.
struct V {
    double x, y, bulge = 0;
};
// Leaves the style, block and mesh fields at their defaults; tests that need them set them on the
// stored record afterwards.
void AddPolyline(DxfRecordArrays& arrays, std::int16_t flags, const std::vector<V>& vertices) {
    TLwpBlk p;
    // The handle is the polyline's index, taken before the push_back, and every vertex appended
    // below carries it. That shared number is what ties a run in the common vertex array to its
    // polyline.
    p.ihand = static_cast<std::int32_t>(arrays.DxfPolylines.size());
    p.code70 = flags;
    arrays.DxfPolylines.push_back(p);
    for (const V& v : vertices) arrays.DxfVertices.push_back({p.ihand, {v.x, v.y, 0}, v.bulge});
}

TEST(CircleToLinesTest, StepTenMakes37LinesClosingExactlyOnTheStart) {
    DxfRecordArrays arrays;
    arrays.DxfCircles.push_back(Circle(0, 0, 10));
    CircleToLines(arrays, 10);

    const auto& lines = arrays.DxfLines;
    // Steps of 10 degrees give points at 10, 20, up to 360, which is 36 lines from the start at 0;
    // one more line then goes back to the point at 0.
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines.front().st.x, 10);
    EXPECT_EQ(lines.front().st.y, 0);
    ExpectAt(lines[8].ed, 0, 10);
    ExpectChain(lines);
    EXPECT_EQ(lines.back().ed.x, 10);
    EXPECT_EQ(lines.back().ed.y, 0);
    // The last line runs from the point at 360 degrees to the one at 0. Sine and cosine of a
    // rounded 2 pi may miss the start by a hair, so its length is only required to be tiny, while
    // its end is exact.
    EXPECT_LT(Length(lines.back()), 0.00001);
    EXPECT_EQ(arrays.DxfCircles.size(), 1u);  // the circle itself stays
    // Holds when the room is reserved for the exact count beforehand; growing by repeated
    // push_back would normally leave spare capacity.
    EXPECT_EQ(lines.capacity(), lines.size());
}

TEST(CircleToLinesTest, AppendsAfterExistingLinesForEveryCircle) {
    DxfRecordArrays arrays;
    arrays.DxfLines.resize(2);
    arrays.DxfLines[1].layer = arrays.DxfNames.Intern("KEEP");
    arrays.DxfCircles = {Circle(0, 0, 1), Circle(100, 0, 1)};
    CircleToLines(arrays, 10);

    ASSERT_EQ(arrays.DxfLines.size(), 2u + 2 * 37);
    EXPECT_EQ(arrays.Name(arrays.DxfLines[1].layer), "KEEP");
    ExpectAt(arrays.DxfLines[2].st, 1, 0);
    // The two existing lines and the 37 of the first circle put the second circle's first line at
    // index 39, starting at its centre x of 100 plus the radius of 1.
    ExpectAt(arrays.DxfLines[2 + 37].st, 101, 0);
}

// The chord points are the polar points of the running sums of the step, to the bit, on
// the centre's height; a step of 0.7 makes the running sum drift away from i times the step.
// Two entities each, so that whatever is shared between them is shared right.
struct ChordPointCase {
    const char* name;
    bool circles;
    double step;
};

class ChordPointTest : public testing::TestWithParam<ChordPointCase> {};

TEST_P(ChordPointTest, ArePolarPointsOfTheRunningSumAtTheCentresHeight) {
    const ChordPointCase& c = GetParam();
    constexpr long double kToRadians = std::numbers::pi_v<long double> / 180;
    DxfRecordArrays arrays;
    std::vector<std::vector<double>> angles;  // degrees of each entity's chain points
    // Each row is centre x, z, radius, start and end angle; circles ignore the two angles. The
    // second arc ends below its start, so it covers the sweep through zero: 40 - 250 + 360 = 150
    // degrees.
    for (const auto& [x, z, r, st, ed] :
         {std::array{3.5, 7.25, 10.0, 12.345, 300.0}, std::array{-80.0, -2.5, 0.1, 250.0, 40.0}}) {
        std::vector<double>& a = angles.emplace_back();
        if (c.circles) {
            TCircleBlk circle = Circle(x, 0, r);
            circle.center.z = z;
            arrays.DxfCircles.push_back(circle);
            a.push_back(0);
            double alpha = c.step;
            // Subtracting 0.5 before rounding yields the number of whole steps: 35.5 rounds away
            // from zero to 36 for a step of 10, and 513.79 gives 514 for a step of 0.7. The angle
            // is summed up rather than multiplied, since i * step can differ in the last bits.
            for (long i = std::lround(360 / c.step - 0.5); i > 0; --i, alpha += c.step) a.push_back(alpha);
            a.push_back(0);
        } else {
            TArcBlk arc = Arc(r, st, ed);
            arc.center = {x, 0, z};
            arrays.DxfArcs.push_back(arc);
            a.push_back(st);
            double beta = st + c.step;
            // Arcs round to the nearest count instead. With a step of 10 the first arc's sweep of
            // 287.655 gives 29 points, the last at 302.345, past the end at 300; the line to the
            // true end then runs back.
            for (long i = std::lround((ed > st ? ed - st : ed - st + 360) / c.step); i > 0; --i, beta += c.step) {
                a.push_back(beta);
            }
            a.push_back(ed);
        }
    }
    if (c.circles)
        CircleToLines(arrays, c.step);
    else
        ArcToLines(arrays, c.step);

    // Counts on across the entities, because the lines of the second one must follow directly
    // after those of the first.
    std::size_t line = 0;
    for (std::size_t e = 0; e < angles.size(); ++e) {
        const TAcadPoint center = c.circles ? arrays.DxfCircles[e].center : arrays.DxfArcs[e].center;
        const double r = c.circles ? arrays.DxfCircles[e].hankei : arrays.DxfArcs[e].hankei;
        const auto at = [&](double degrees) {
            // The product is formed in long double and narrowed once. Converting in double could
            // round differently and break the exact comparisons below.
            return PolarPoint(center, r, static_cast<double>(degrees * kToRadians));
        };
        for (std::size_t k = 0; k + 1 < angles[e].size(); ++k, ++line) {
            // Stops the test before the index below could run past the array when too few lines
            // were made; the check after the loops catches too many.
            ASSERT_LT(line, arrays.DxfLines.size());
            const TAcadLineBlk& l = arrays.DxfLines[line];
            const TAcadPoint from = at(angles[e][k]);
            const TAcadPoint to = at(angles[e][k + 1]);
            EXPECT_TRUE(l.st.x == from.x && l.st.y == from.y && l.st.z == center.z) << "line " << line;
            EXPECT_TRUE(l.ed.x == to.x && l.ed.y == to.y && l.ed.z == center.z) << "line " << line;
        }
    }
    EXPECT_EQ(line, arrays.DxfLines.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChordPointTest,
                         testing::Values(ChordPointCase{"CirclesStepTen", true, 10},
                                         ChordPointCase{"CirclesDriftingStep", true, 0.7},
                                         ChordPointCase{"ArcsStepTen", false, 10},
                                         ChordPointCase{"ArcsDriftingStep", false, 0.7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line count includes the final line to the end angle. lastFrom is the running angle of the
// last step, so it may lie beyond the end or above 360.
struct ArcCase {
    const char* name;
    double st, ed;
    std::size_t lines;
    double lastFrom, lastTo;  // degrees of the last line's two ends
};

class ArcToLinesTest : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcToLinesTest, MakesAnOpenChainFromStartToEnd) {
    const ArcCase& c = GetParam();
    DxfRecordArrays arrays;
    arrays.DxfArcs.push_back(Arc(10, c.st, c.ed));
    ArcToLines(arrays, 10);

    const auto& lines = arrays.DxfLines;
    ASSERT_EQ(lines.size(), c.lines);
    ExpectAt(lines.front().st, 10 * std::cos(c.st * kDeg), 10 * std::sin(c.st * kDeg));
    ExpectChain(lines);
    ExpectAt(lines.back().st, 10 * std::cos(c.lastFrom * kDeg), 10 * std::sin(c.lastFrom * kDeg));
    ExpectAt(lines.back().ed, 10 * std::cos(c.lastTo * kDeg), 10 * std::sin(c.lastTo * kDeg));
}

// The count is the sweep over the step, rounded, plus one. From 350 to 10 the sweep is 20 degrees:
// two steps reach 360 and 370, and the third line joins 370 to 10, the same place. From 30 to 34,
// 0.4 steps round to none, which leaves a single line from start to end.
INSTANTIATE_TEST_SUITE_P(Cases, ArcToLinesTest,
                         testing::Values(
                             // A whole number of steps: the last line has no length.
                             ArcCase{"Quarter", 0, 90, 10, 90, 90},
                             // 9.6 steps round to 10: the 10th point overshoots and the last line runs back.
                             ArcCase{"RoundsUpAndRunsBack", 0, 96, 11, 100, 96},
                             // 9.4 steps round to 9: the last line is the short remainder.
                             ArcCase{"RoundsDownToTheRemainder", 0, 94, 10, 90, 94},
                             ArcCase{"ThroughZero", 350, 10, 3, 370, 10},
                             ArcCase{"LessThanHalfAStep", 30, 34, 1, 30, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounding a NaN sweep to an integer has no defined result, so the step count cannot simply be
// taken from it. The expected outcome is no intermediate points, just the line from start to end;
// its coordinates are not checked.
TEST(ArcToLinesTest, NanAngleFromADamagedFileGivesOneLine) {
    DxfRecordArrays arrays;
    arrays.DxfArcs.push_back(Arc(10, 0, std::nan("")));
    ArcToLines(arrays, 10);
    EXPECT_EQ(arrays.DxfLines.size(), 1u);
}

TEST(ArcToLinesTest, LinesTakeTheArcsStyleButNotItsBlockOrPaperSpace) {
    DxfRecordArrays arrays;
    TArcBlk arc = Arc(10, 0, 90);
    arc.bname = arrays.DxfNames.Intern("BLOCK");
    arc.layer = arrays.DxfNames.Intern("WALL");
    arc.ltype = arrays.DxfNames.Intern("DASHED");
    arc.color = 3;
    arc.code67 = 1;
    arrays.DxfArcs.push_back(arc);
    ArcToLines(arrays, 10);

    for (const TAcadLineBlk& line : arrays.DxfLines) {
        // Unlike the segments of a polyline, which keep block and code67, chords of an arc fall
        // back to the defaults for both.
        EXPECT_EQ(arrays.Name(line.bname), "");
        EXPECT_EQ(arrays.Name(line.layer), "WALL");
        EXPECT_EQ(arrays.Name(line.ltype), "DASHED");
        EXPECT_EQ(line.color, 3);
        EXPECT_EQ(line.code67, 0);
    }
}

TEST(PolylineToLinesTest, BulgeOneBecomesTheLowerHalfArcOf19Chords) {
    DxfRecordArrays arrays;
    // A bulge is the tangent of a quarter of the included angle, so 1 means 4 * 45 = 180 degrees,
    // and a positive sign means counter-clockwise. The vertex's bulge describes the segment that
    // leaves it.
    AddPolyline(arrays, 0, {{0, 0, 1}, {10, 0}});
    PolylineToLines(arrays);

    EXPECT_TRUE(arrays.DxfLines.empty());
    ASSERT_EQ(arrays.DxfArcs.size(), 1u);
    const TArcBlk& arc = arrays.DxfArcs[0];
    ExpectAt(arc.center, 5, 0);
    EXPECT_NEAR(arc.hankei, 5, 1e-12);
    EXPECT_NEAR(arc.st, 180, 1e-9);
    EXPECT_NEAR(arc.ed, 0, 1e-9);

    ArcToLines(arrays, 10);
    // From 180 to 0 the sweep is 0 - 180 + 360 = 180 degrees, hence 18 steps and the closing line.
    ASSERT_EQ(arrays.DxfLines.size(), 19u);
    ExpectAt(arrays.DxfLines[8].ed, 5, -5);  // through the bottom
    EXPECT_LT(Length(arrays.DxfLines.back()), 0.00001);
}

// The segment runs clockwise, but arcs are stored counter-clockwise, so the record starts at 0
// degrees, the polyline's second vertex, and ends at 180, its first.
TEST(PolylineToLinesTest, BulgeMinusOneIsTheUpperHalf) {
    DxfRecordArrays arrays;
    AddPolyline(arrays, 0, {{0, 0, -1}, {10, 0}});
    PolylineToLines(arrays);

    ASSERT_EQ(arrays.DxfArcs.size(), 1u);
    ExpectAt(arrays.DxfArcs[0].center, 5, 0);
    EXPECT_NEAR(arrays.DxfArcs[0].st, 0, 1e-9);
    EXPECT_NEAR(arrays.DxfArcs[0].ed, 180, 1e-9);
}

TEST(PolylineToLinesTest, ClosedSquareGetsItsClosingSide) {
    DxfRecordArrays arrays;
    // Flag 1 marks the polyline as closed: four vertices give three sides, and the fourth side
    // leads from the last vertex to the first.
    AddPolyline(arrays, 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    PolylineToLines(arrays);

    ASSERT_EQ(arrays.DxfLines.size(), 4u);
    ExpectChain(arrays.DxfLines);
    ExpectAt(arrays.DxfLines[3].st, 0, 10);
    ExpectAt(arrays.DxfLines[3].ed, 0, 0);
    EXPECT_TRUE(arrays.DxfArcs.empty());
}

TEST(PolylineToLinesTest, ClosingSegmentUsesTheLastVertexBulge) {
    DxfRecordArrays arrays;
    AddPolyline(arrays, 1, {{0, 0}, {10, 0}, {10, 10, 1}});
    PolylineToLines(arrays);

    EXPECT_EQ(arrays.DxfLines.size(), 2u);
    ASSERT_EQ(arrays.DxfArcs.size(), 1u);
    // The closing chord runs from (10, 10) to (0, 0), and a half circle is centred on the middle
    // of its chord.
    ExpectAt(arrays.DxfArcs[0].center, 5, 5);
}

TEST(PolylineToLinesTest, EachPolylineTakesItsOwnRunOfVertices) {
    DxfRecordArrays arrays;
    AddPolyline(arrays, 0, {{0, 0}, {1, 0}});
    AddPolyline(arrays, 0, {{5, 5}});  // too short: nothing
    AddPolyline(arrays, 1, {{7, 7}});  // closed single vertex: a line to itself
    AddPolyline(arrays, 1, {});        // closed without vertices: nothing
    AddPolyline(arrays, 0, {{20, 0}, {21, 0}, {22, 0}});
    PolylineToLines(arrays);

    // One line from the first polyline, one from the closed single vertex and two from the last.
    // Finding (20, 0) at index 2 shows that polylines which draw nothing still leave the following
    // runs correctly aligned.
    ASSERT_EQ(arrays.DxfLines.size(), 4u);
    ExpectAt(arrays.DxfLines[0].st, 0, 0);
    ExpectAt(arrays.DxfLines[1].st, 7, 7);
    ExpectAt(arrays.DxfLines[1].ed, 7, 7);
    ExpectAt(arrays.DxfLines[2].st, 20, 0);
    ExpectAt(arrays.DxfLines[3].ed, 22, 0);
}

TEST(PolylineToLinesTest, SegmentsKeepThePolylinesBlockStyleAndSpace) {
    DxfRecordArrays arrays;
    // The bulge sits on the middle vertex, so the first segment is a line and the second an arc,
    // and one polyline tests the copied fields on both kinds of record.
    AddPolyline(arrays, 0, {{0, 0}, {1, 0, 0.5}, {2, 0}});
    TLwpBlk& p = arrays.DxfPolylines[0];
    p.bname = arrays.DxfNames.Intern("B");
    p.layer = arrays.DxfNames.Intern("WALL");
    p.ltype = arrays.DxfNames.Intern("HIDDEN");
    p.color = 5;
    p.code67 = 1;
    PolylineToLines(arrays);

    ASSERT_EQ(arrays.DxfLines.size(), 1u);
    ASSERT_EQ(arrays.DxfArcs.size(), 1u);
    const TAcadLineBlk& line = arrays.DxfLines[0];
    const TArcBlk& arc = arrays.DxfArcs[0];
    EXPECT_EQ(arrays.Name(line.bname), "B");
    EXPECT_EQ(arrays.Name(line.layer), "WALL");
    EXPECT_EQ(arrays.Name(line.ltype), "HIDDEN");
    EXPECT_EQ(line.color, 5);
    EXPECT_EQ(line.code67, 1);
    EXPECT_EQ(arrays.Name(arc.bname), "B");
    EXPECT_EQ(arrays.Name(arc.layer), "WALL");
    EXPECT_EQ(arrays.Name(arc.ltype), "HIDDEN");
    EXPECT_EQ(arc.color, 5);
    EXPECT_EQ(arc.code67, 1);
}

struct MeshCase {
    const char* name;
    std::int16_t flags;
    std::size_t lines;
};

class MeshTest : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshTest, DrawsOnlyTheColumns) {
    DxfRecordArrays arrays;
    // Two rows of three: (0,0) (1,0) (2,0) / (0,5) (1,5) (2,5).
    AddPolyline(arrays, GetParam().flags, {{0, 0}, {1, 0}, {2, 0}, {0, 5}, {1, 5}, {2, 5}});
    // code71 is the number of rows and code72 the number of vertices in each, so column k joins
    // vertices k and k + 3.
    arrays.DxfPolylines[0].code71 = 2;
    arrays.DxfPolylines[0].code72 = 3;
    PolylineToLines(arrays);

    const auto& lines = arrays.DxfLines;
    // Two rows give one line for each of the three columns. The closed flag, 16 + 1, adds a line
    // back to the start of each column and makes six; with 64 nothing is drawn, closed or not.
    ASSERT_EQ(lines.size(), GetParam().lines);
    EXPECT_TRUE(arrays.DxfArcs.empty());
    if (GetParam().flags == 16) {
        for (std::size_t k = 0; k < 3; ++k) {
            ExpectAt(lines[k].st, static_cast<double>(k), 0);
            ExpectAt(lines[k].ed, static_cast<double>(k), 5);
        }
    }
    if (GetParam().flags == 17) {
        // Index 1 belongs to column 0 because the lines are grouped by column, each closing line
        // directly after its own column.
        ExpectAt(lines[1].st, 0, 5);  // column 0 closes back to its start
        ExpectAt(lines[1].ed, 0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshTest,
                         testing::Values(MeshCase{"PolygonMesh", 16, 3}, MeshCase{"ClosedPolygonMesh", 17, 6},
                                         MeshCase{"PolyfaceMesh", 64, 0}, MeshCase{"ClosedPolyfaceMesh", 65, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlattenForCaptureTest, PolylineBulgesBecomeChordsToo) {
    DxfRecordArrays arrays;
    // Polylines have to be split before arcs are turned into chords, or the arc made from this
    // bulge would remain an arc.
    AddPolyline(arrays, 0, {{0, 0, 1}, {10, 0}, {10, 5}});
    arrays.DxfCircles.push_back(Circle(50, 50, 1));
    FlattenForCapture(arrays);

    // Polyline lines first, then the circle, then the chords of the bulge arc.
    ASSERT_EQ(arrays.DxfLines.size(), 1u + 37 + 19);
    ExpectAt(arrays.DxfLines[0].st, 10, 0);
    ExpectAt(arrays.DxfLines[1].st, 51, 50);
    // Index 38 follows the one polyline line and the circle's 37. The bulge arc starts there at
    // 180 degrees, the polyline's first vertex, and its 19 chords end at (10, 0).
    ExpectAt(arrays.DxfLines[38].st, 0, 0);
    ExpectAt(arrays.DxfLines.back().ed, 10, 0);
}

// With no polylines, circles or arcs present, nothing may be appended or removed; only the count
// is checked.
TEST(FlattenForCaptureTest, NothingToFlattenLeavesTheLines) {
    DxfRecordArrays arrays;
    arrays.DxfLines.resize(3);
    FlattenForCapture(arrays);
    EXPECT_EQ(arrays.DxfLines.size(), 3u);
}

}  // namespace
