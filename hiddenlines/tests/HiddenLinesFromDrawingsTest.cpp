// Panels found in drawings (outlines/) and the lines they hide, from real-looking views.
#include <gtest/gtest.h>

#include <filesystem>

#include "HiddenLineReference.h"
#include "hiddenlines/HiddenLines.h"
#include "projection/Projection.h"
#include "workflows/SceneFromViews.h"

namespace {

struct Stroke {
    double x0, z0, x1, z1;
};

// A right elevation at y = 0 drawn as a CAD user draws it, 10000 by 3000: the outline in pieces
// that meet at T junctions, eaves past the corners, a window with a line across it, a floor line
// through the window (X junctions), and the right side ending half a unit below the eaves.
const std::vector<Stroke> kDrawnWall = {{0, 0, 6000, 0},           {6000, 0, 10000, 0},       {0, 0, 0, 3000},
                                        {10000, 0, 10000, 2999.5}, {-300, 3000, 10300, 3000}, {2000, 1000, 3000, 1000},
                                        {3000, 1000, 3000, 2000},  {3000, 2000, 2000, 2000},  {2000, 2000, 2000, 1000},
                                        {1800, 1500, 3200, 1500},  {0, 1200, 10000, 1200}};

Scene WallAndPlan(const std::vector<Stroke>& wall) {
    Scene scene;
    for (const Stroke& s : wall) scene.RightLines.push_back({{s.x0, 0, s.z0}, {s.x1, 0, s.z1}, 0});
    // Floor lines behind the wall, one reaching out beside it.
    scene.PlanLines = {{{1000, 2000, 0}, {9000, 2000, 0}, 2}, {{5000, 500, 0}, {14000, 6000, 0}, 2}};
    return scene;
}

std::vector<VisibleSpan> Spans(Scene& scene, const ViewSettings& view, const std::vector<Panel>& panels) {
    RecomputeProjections(scene, view);
    std::vector<VisibleSpan> spans;
    FindVisibleSpans(scene, view, panels, view.parallel ? scene.ParallelLines : scene.PerspLines, spans);
    return spans;
}

TEST(HiddenLinesFromDrawings, ADrawingWhoseOutlineNeedsNodingHidesAsTheWallItShows) {
    Scene scene = WallAndPlan(kDrawnWall);
    const ViewSettings view;
    ScenePanels panels;
    panels.Update(scene);
    ASSERT_EQ(panels.panels().size(), 1u);
    const std::vector<VisibleSpan> spans = Spans(scene, view, panels.panels());
    // The wall as it is meant: a rectangle of 10000 by 3000.
    const std::vector<std::vector<cadpt>> wall = {{{0, 0, 0}, {10000, 0, 0}, {10000, 0, 3000}, {0, 0, 3000}}};
    const ReferenceSight sight = ReferenceSightOf(scene, view);
    const std::size_t planStart = scene.RightLines.size();
    for (std::size_t k = 0; k < scene.PlanLines.size(); ++k) {
        const Tacline& line = scene.PlanLines[k];
        for (int i = 0; i <= 200; ++i) {
            const double t = i / 200.0;
            const cadpt p{line.stpt.x + t * (line.edpt.x - line.stpt.x), line.stpt.y + t * (line.edpt.y - line.stpt.y),
                          0};
            bool visible = false, nearCut = false;
            for (const VisibleSpan& s : spans)
                if (s.line == planStart + k) {
                    visible = visible || (s.from <= t && t <= s.to);
                    nearCut = nearCut || std::abs(t - s.from) < 1e-3 || std::abs(t - s.to) < 1e-3;
                }
            const std::optional<bool> hidden = ReferenceHidden(p, sight, wall);
            if (hidden && !nearCut) {
                EXPECT_EQ(visible, !*hidden) << "plan line " << k << " at " << t;
            }
        }
    }
    EXPECT_EQ(spans.size(), kDrawnWall.size() + 1);  // the wall's own lines whole, the reaching line's end
}

TEST(HiddenLinesFromDrawings, AViewThatClosesNoOutlineHidesNothing) {
    Scene scene =
        WallAndPlan({{0, 0, 10000, 0}, {10000, 0, 10000, 3000}, {10000, 3000, 0, 3000}, {5000, 3000, 5000, 1500}});
    ScenePanels panels;
    panels.Update(scene);
    EXPECT_TRUE(panels.panels().empty());
    const std::vector<VisibleSpan> spans = Spans(scene, ViewSettings{}, panels.panels());
    ASSERT_EQ(spans.size(), 6u);
    for (const VisibleSpan& s : spans) EXPECT_TRUE(s.from == 0 && s.to == 1);
}

// The sample house seen from the default camera outside its south-west corner: every plan line
// inside the walls' footprint lies behind the south or the west wall and is hidden whole; the
// plan's lines on those walls lie in their planes and stay whole.
TEST(HiddenLinesFromDrawings, TheSampleHousesWallsHideThePlanBehindThem) {
    const std::string samples = ZEPRA_SAMPLES_DIR;
    if (!std::filesystem::exists(samples + "/house-plan.dxf")) GTEST_SKIP() << "no sample house";
    Scene scene;
    AddViewFromFile(scene, CaptureView::Right, samples + "/house-right.dxf", {0, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Left, samples + "/house-left.dxf", {12000, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Plan, samples + "/house-plan.dxf", {14000, 0, 0}, 0);
    ScenePanels panels;
    panels.Update(scene);
    const std::vector<VisibleSpan> spans = Spans(scene, ViewSettings{}, panels.panels());
    const std::size_t planStart = scene.RightLines.size() + scene.LeftLines.size();
    std::vector<int> spansOf(planStart + scene.PlanLines.size(), 0);
    for (const VisibleSpan& s : spans) ++spansOf[s.line];
    int inside = 0, onTheWalls = 0;
    const auto within = [](const cadpt& p) { return p.x > 1 && p.x < 5999 && p.y > 1 && p.y < 3999; };
    for (std::size_t k = 0; k < scene.PlanLines.size(); ++k) {
        const Tacline& line = scene.PlanLines[k];
        if (within(line.stpt) && within(line.edpt)) {
            EXPECT_EQ(spansOf[planStart + k], 0) << "plan line " << k;
            ++inside;
        }
        if ((line.stpt.y == 0 && line.edpt.y == 0) || (line.stpt.x == 0 && line.edpt.x == 0)) {
            EXPECT_EQ(spansOf[planStart + k], 1) << "plan line " << k;
            ++onTheWalls;
        }
    }
    EXPECT_GT(inside, 5);
    EXPECT_GT(onTheWalls, 1);
    // The elevations face the camera: nothing hides them.
    for (std::size_t k = 0; k < planStart; ++k) EXPECT_EQ(spansOf[k], 1) << "elevation line " << k;
}

}  // namespace
