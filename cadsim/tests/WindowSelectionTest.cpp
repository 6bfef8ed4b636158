// A window selects what lies entirely inside it, judged by the true extents of curves.
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "cadsim/WindowSelection.h"

namespace {

struct WindowCase {
    const char* name;
    SimEntity entity;
    bool selected;  // by the window from (0, 0) to (100, 100)
};

// The block's base point (10, 0) is also the start of its line, so an insert draws from its
// insertion point, 10 times the scale long. At (50, 50) with scale 4 that ends at (90, 50); if the
// base were not subtracted, it would end at x 130.
SimDrawing WithBlock() {
    SimDrawing drawing;
    drawing.blocks.push_back({"TICK", {10, 0, 0}, {Entity(SimLine{{10, 0, 0}, {20, 0, 0}})}});
    return drawing;
}

SimEntity Insert(SimPoint at, double scale, double rotation) {
    return Entity(SimInsert{"TICK", at, {scale, scale, scale}, rotation});
}

// The arc rises bulge times half the chord: 40 for a bulge of 1, 60 for 1.5. Starting from y 50,
// the second leaves the window whichever side it is on.
SimEntity Bulged(double bulge) {
    // From (10, 50) to (90, 50); a bulge of 1 is a half circle of radius 40 above or below.
    return Entity(SimPolyline{{{{10, 50, 0}, bulge}, {{90, 50, 0}, 0}}, false, 0});
}

class WindowSelect : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowSelect, TakesOnlyWhatLiesEntirelyInside) {
    SimDrawing drawing = WithBlock();
    drawing.entities.push_back(GetParam().entity);
    // The corners come in reverse order, so each case also relies on the window being sorted
    // first.
    SelectionSet picked = SelectInsideWindow(drawing, {100, 100, 0, 0});
    EXPECT_EQ(!picked.empty(), GetParam().selected);
}

// Edges count as inside: the circle of radius 50 touches all four and is taken, while 50.5 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSelect,
    ::testing::Values(
        WindowCase{"LineInside", Entity(SimLine{{10, 10, 0}, {90, 90, 0}}), true},
        WindowCase{"LineOnTheEdges", Entity(SimLine{{0, 0, 0}, {100, 100, 0}}), true},
        WindowCase{"LineCrossing", Entity(SimLine{{10, 10, 0}, {110, 10, 0}}), false},
        WindowCase{"CircleInside", Entity(SimCircle{{50, 50, 0}, 50}), true},
        WindowCase{"CircleBulgingOut", Entity(SimCircle{{50, 50, 0}, 50.5}), false},
        // Ends inside, but the arc passes its top at y 120.
        WindowCase{"ArcOverTheTop", Entity(SimArc{{50, 50, 0}, 70, 45, 135}), false},
        WindowCase{"ArcBelowItsTop", Entity(SimArc{{50, 0, 0}, 40, 0, 180}), true},
        WindowCase{"HalfCircleBulgeInside", Bulged(1), true},
        WindowCase{"BulgeBeyondHalfCircle", Bulged(1.5), false},
        WindowCase{"ClosedPolylineOutside", Entity(SimPolyline{{{{10, 10, 0}, 0}, {{200, 10, 0}, 0}}, true, 0}), false},
        WindowCase{"InsertScaledInside", Insert({50, 50, 0}, 4, 0), true},
        WindowCase{"InsertTurnedOut", Insert({50, 90, 0}, 4, 90), false},
        WindowCase{"TextInside", Entity(SimText{{10, 10, 0}, {}, 10, 1, 0, 0, 0, false, "平面"}), true},
        WindowCase{"TextRunningOut", Entity(SimText{{80, 10, 0}, {}, 10, 1, 0, 0, 0, false, "平面図"}), false},
        WindowCase{"MirroredArcOutside", [] {
            // Read as world coordinates this arc would lie inside, so the case fails if the normal
            // is ignored.
            SimEntity arc = Entity(SimArc{{50, 50, 0}, 10, 0, 90});
            arc.normal = {0, 0, -1};  // object x runs along world -x: the centre is at (-50, 50)
            return arc;
        }(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowSelect, LeavesOutPaperSpaceAndKeepsDrawingOrder) {
    SimDrawing drawing;
    drawing.entities = {Entity(SimLine{{1, 1, 0}, {2, 2, 0}}), Entity(SimLine{{500, 1, 0}, {501, 2, 0}}),
                        Entity(SimLine{{3, 3, 0}, {4, 4, 0}}), Entity(SimLine{{5, 5, 0}, {6, 6, 0}})};
    // This line lies within the window, so only the flag can keep it out.
    drawing.entities[3].paperSpace = true;
    // The set holds positions in drawing.entities, so the skipped entity 1 leaves a gap.
    EXPECT_EQ(SelectInsideWindow(drawing, {0, 0, 10, 10}), (SelectionSet{0, 2}));
    EXPECT_EQ(SelectAllEntities(drawing), (SelectionSet{0, 1, 2}));
}

}  // namespace
