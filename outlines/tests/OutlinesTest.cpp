/*
 * Checks FindPanels and ScenePanels on small drawings whose number of panels and area can be
 * worked out by hand. Strokes in a drawing's coordinates are placed in a view's plane, and the
 * rings found are measured by area instead of point by point, so a ring's first corner and
 * direction do not matter. A table covers single right elevations; separate tests cover several
 * planes, the other views, lines out of plane and updates after a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "outlines/Outlines.h"

namespace {

struct Stroke {
    double x0, z0, x1, z1;  // in the elevation's drawing: x along, z up
};

// A right elevation at y = 0: the drawing's x along world x, its height along z.
TLineSet RightElevation(const std::vector<Stroke>& strokes, double y = 0) {
    TLineSet lines;
    // The last value is men, and 0 goes with planes across y, so both ends get the same y.
    for (const Stroke& s : strokes) lines.push_back({{s.x0, y, s.z0}, {s.x1, y, s.z1}, 0});
    return lines;
}

double Area(const Panel& panel) {
    double twice = 0;
    const std::vector<PlanePoint>& ring = panel.outline;
    // The shoelace sum: j trails i and starts at the last point, which brings in the closing edge
    // that the ring leaves out. For the corners (0, 0), (2, 0), (2, 1), (0, 1) the terms are 0, 0,
    // 2 and 2, so the area is 4 / 2 = 2. The sign only tells the direction and is dropped.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += ring[j].u * ring[i].v - ring[i].u * ring[j].v;
    return std::abs(twice) / 2;
}

// A wall of 10000 by 3000: the tolerance is 1.
const std::vector<Stroke> kWall = {{0, 0, 10000, 0}, {10000, 0, 10000, 3000}, {10000, 3000, 0, 3000}, {0, 3000, 0, 0}};

std::vector<Stroke> WallWith(std::vector<Stroke> more) {
    more.insert(more.begin(), kWall.begin(), kWall.end());
    return more;
}

std::vector<Stroke> Rectangle(double x0, double z0, double x1, double z1) {
    return {{x0, z0, x1, z0}, {x1, z0, x1, z1}, {x1, z1, x0, z1}, {x0, z1, x0, z0}};
}

std::vector<Stroke> Joined(std::vector<Stroke> a, const std::vector<Stroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct OutlineCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::vector<Stroke> strokes;
    std::size_t panels;
    double area;  // of all panels together
};

// The wall is 10000 * 3000 = 3e7, and windows take nothing away, as holes are filled. The
// overlapping rectangles cover the wall once, so they give 3e7 and not the 3.6e7 of their sum. The
// chimney adds 1000 * 1000, making 3.1e7, and the two groups are 4000 * 3000 each. Ends that miss
// by 0.5 are within the tolerance of 1 and close; the gap of 50 stays open, and no panel is left.
std::vector<OutlineCase> OutlineCases() {
    return {
        {"ClosedWall", kWall, 1, 3e7},
        {"WindowsAreDrawnOnThePanel",
         Joined(kWall, Joined(Rectangle(1000, 900, 2000, 2000), Rectangle(5000, 900, 6000, 2000))), 1, 3e7},
        {"ALineAcrossAWindow", WallWith({{900, 1500, 2100, 1500}, {0, 2500, 10000, 2500}}), 1, 3e7},
        {"WindowWithALineAcross", Joined(WallWith({{900, 1500, 2100, 1500}}), Rectangle(1000, 900, 2000, 2000)), 1,
         3e7},
        {"TAndXJunctions",  // eaves past the corners, a floor line from side to side, a door on the ground
         {{0, 0, 10000, 0},
          {0, 0, 0, 3000},
          {10000, 0, 10000, 3000},
          {-500, 3000, 10500, 3000},
          {0, 1500, 10000, 1500},
          {1000, 0, 1000, 2000},
          {1000, 2000, 1900, 2000},
          {1900, 2000, 1900, 0}},
         1,
         3e7},
        {"OverlappingEdges",
         Joined(Rectangle(0, 0, 6000, 3000), Joined(Rectangle(4000, 0, 10000, 3000), {{2000, 0, 8000, 0}})), 1, 3e7},
        {"ACornerEndHalfAUnitShort",
         {{0, 0, 10000, 0}, {10000, 0, 10000, 2999.5}, {10000, 3000, 0, 3000}, {0, 3000, 0, 0}},
         1,
         3e7},
        {"EndsHalfAUnitShortOfALine",  // a chimney whose sides stop short of the roof line
         WallWith({{3000, 3000.5, 3000, 4000}, {3000, 4000, 4000, 4000}, {4000, 4000, 4000, 3000.5}}), 1, 3.1e7},
        {"AGapBeyondTheTolerance",
         {{0, 0, 10000, 0}, {10000, 0, 10000, 2950}, {10000, 3000, 0, 3000}, {0, 3000, 0, 0}},
         0,
         0},
        {"NoClosedOutline", {{0, 0, 10000, 0}, {10000, 0, 10000, 3000}, {10000, 3000, 0, 3000}}, 0, 0},
        {"TwoSeparateGroups", Joined(Rectangle(0, 0, 4000, 3000), Rectangle(6000, 0, 10000, 3000)), 2, 2.4e7},
    };
}

class Outlines : public testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, AreTheOuterBoundariesOfTheConnectedGroups) {
    const OutlineCase& c = GetParam();
    const std::vector<Panel> panels = FindPanels(RightElevation(c.strokes));
    // Stops the test here, as the area of a wrong set of panels would say nothing more.
    ASSERT_EQ(panels.size(), c.panels);
    double area = 0;
    for (const Panel& panel : panels) {
        EXPECT_EQ(panel.axis, 1);
        EXPECT_EQ(panel.offset, 0);
        EXPECT_EQ(panel.men, 0);
        area += Area(panel);
    }
    // Half a unit along a side of 10000 is 5000, which passes, while a window cut out of the wall
    // would take away 1.1e6 and fail.
    EXPECT_NEAR(area, c.area, 1e4);  // ends moved by half a unit at most
}

INSTANTIATE_TEST_SUITE_P(Cases, Outlines, testing::ValuesIn(OutlineCases()),
                         [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST(Outlines, EachPlaneOfAViewHasItsOwnPanels) {
    // A second capture appended at a distance of 2000 toward the camera.
    TLineSet lines = RightElevation(kWall);
    const TLineSet nearer = RightElevation(Rectangle(0, 0, 2000, 2000), -2000);
    lines.insert(lines.end(), nearer.begin(), nearer.end());
    const std::vector<Panel> panels = FindPanels(lines);
    ASSERT_EQ(panels.size(), 2u);
    // Panels come by rising offset, so the plane appended last is first here.
    EXPECT_EQ(panels[0].offset, -2000);
    EXPECT_NEAR(Area(panels[0]), 4e6, 1e-6);
    EXPECT_EQ(panels[1].offset, 0);
}

TEST(Outlines, TheLeftElevationAndThePlanLieAcrossXAndZ) {
    TLineSet left, plan;
    for (const Stroke& s : kWall) {
        // Each view holds a different coordinate fixed: x at -300 for men 1, z at 2700 for men 2.
        // The other two take the drawing's values in order, so both panels should have the wall's
        // shape.
        left.push_back({{-300, s.x0, s.z0}, {-300, s.x1, s.z1}, 1});
        plan.push_back({{s.x0, s.z0, 2700}, {s.x1, s.z1, 2700}, 2});
    }
    const std::vector<Panel> leftPanels = FindPanels(left), planPanels = FindPanels(plan);
    ASSERT_EQ(leftPanels.size(), 1u);
    EXPECT_EQ(leftPanels[0].axis, 0);
    EXPECT_EQ(leftPanels[0].offset, -300);
    EXPECT_EQ(leftPanels[0].men, 1);
    ASSERT_EQ(planPanels.size(), 1u);
    EXPECT_EQ(planPanels[0].axis, 2);
    EXPECT_EQ(planPanels[0].offset, 2700);
    EXPECT_NEAR(Area(planPanels[0]), 3e7, 1e-6);
}

TEST(Outlines, LinesOutOfTheViewsPlanesTakeNoPart) {
    TLineSet lines = RightElevation(Rectangle(0, 0, 10000, 3000));
    // The right side now starts at y 0 and ends at 500, far beyond the plane tolerance of 1e-5, so
    // it is left out whole.
    lines[1].edpt.y = 500;  // one side leaves the plane: the rest closes nothing
    EXPECT_TRUE(FindPanels(lines).empty());
    // An empty set has no first line to take the view from and must return before that is read.
    EXPECT_TRUE(FindPanels({}).empty());
}

TEST(ScenePanels, FollowTheViewsLines) {
    Scene scene;
    scene.RightLines = RightElevation(kWall);
    ScenePanels panels;
    panels.Update(scene);
    ASSERT_EQ(panels.panels().size(), 1u);
    // Only the plan changes, so the right elevation's panel has to come from the result kept by
    // the first update.
    for (const Stroke& s : kWall) scene.PlanLines.push_back({{s.x0, s.z0, 0}, {s.x1, s.z1, 0}, 2});
    panels.Update(scene);
    ASSERT_EQ(panels.panels().size(), 2u);
    // The plan comes after the right elevation whatever the order of the captures.
    EXPECT_EQ(panels.panels()[1].axis, 2);
    // The kept copy still has four lines, so the empty view counts as changed and its panel goes.
    // The plan's panel then moves up to index 0.
    scene.RightLines.clear();
    panels.Update(scene);
    ASSERT_EQ(panels.panels().size(), 1u);
    EXPECT_EQ(panels.panels()[0].men, 2);
}

}  // namespace
