/*
 * Checks the visible spans and their pieces against a point-by-point reference and against cuts
 * worked out by hand. The helpers build walls, lines and a camera into a scene; Compute projects
 * it and finds the spans, and ExpectAsReference samples every line and compares. Named cases and a
 * large random scene go through that comparison. The remaining tests pin down what sampling is too
 * coarse to show: exact cut parameters, edges, views not shown and the projected ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "HiddenLineReference.h"
#include "hiddenlines/HiddenLines.h"
#include "projection/Projection.h"

namespace {

// A wall across y (a right elevation's plane): x from x0 to x1, z from z0 to z1.
Panel WallAcrossY(double y, double x0, double x1, double z0, double z1) {
    // Axis 1 holds y fixed, so the outline runs in x and z. The last 0 assigns the panel to the
    // view that visible[0] switches.
    return {1, y, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, 0};
}

// A wall across x (a left elevation's plane): y from y0 to y1.
Panel WallAcrossX(double x, double y0, double y1, double z0, double z1) {
    return {0, x, {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}}, 1};
}

// The default 2 files a line under the plan's set, though these test lines may lie at any height.
Tacline Line(cadpt a, cadpt b, std::int32_t men = 2) { return {a, b, men}; }

struct Camera {
    cadpt at;
    double pan, swing;
    bool parallel;
};

Scene SceneOf(const std::vector<Tacline>& lines, const Camera& camera) {
    Scene scene;
    // The sets are later numbered right, left, plan, so a line's index can differ from its place
    // in `lines`: a line with men 0 given second, after one with men 2, gets index 0.
    for (const Tacline& line : lines)
        (line.men == 0 ? scene.RightLines : line.men == 1 ? scene.LeftLines : scene.PlanLines).push_back(line);
    // The scene stores whole units, so a camera given with fractions would be moved by the cast
    // while its case still showed the old place.
    scene.CameraX = std::int32_t(camera.at.x);
    scene.CameraY = std::int32_t(camera.at.y);
    scene.CameraZ = std::int32_t(camera.at.z);
    return scene;
}

ViewSettings ViewOf(const Camera& camera) {
    ViewSettings view;
    view.pan = camera.pan;
    view.swing = camera.swing;
    view.parallel = camera.parallel;
    return view;
}

struct Computed {
    Scene scene;
    ViewSettings view;
    std::vector<VisibleSpan> spans;
};

Computed Compute(const std::vector<Tacline>& lines, const std::vector<Panel>& panels, const Camera& camera) {
    Computed c{SceneOf(lines, camera), ViewOf(camera), {}};
    // The projections must be computed first, because FindVisibleSpans uses the computed set of
    // the view's own mode to place each line in the picture.
    RecomputeProjections(c.scene, c.view);
    FindVisibleSpans(c.scene, c.view, panels, c.view.parallel ? c.scene.ParallelLines : c.scene.PerspLines, c.spans);
    return c;
}

// Follows the numbering of VisibleSpan::line by taking off the size of each set passed, and throws
// when k is beyond the last one.
const Tacline& InputLine(const Scene& scene, std::size_t k) {
    for (const TLineSet* set : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines}) {
        if (k < set->size()) return (*set)[k];
        k -= set->size();
    }
    throw std::out_of_range("line");
}

// Every sample along every line is visible in the spans exactly when the reference sees it;
// samples near a cut or where the reference cannot say are passed over.
void ExpectAsReference(const Computed& c, const std::vector<Panel>& panels) {
    std::vector<std::vector<cadpt>> corners;
    for (const Panel& panel : panels) corners.push_back(WorldCorners(panel));
    const ReferenceSight sight = ReferenceSightOf(c.scene, c.view);
    const std::size_t n = c.scene.RightLines.size() + c.scene.LeftLines.size() + c.scene.PlanLines.size();
    constexpr int kSamples = 1000;
    for (std::size_t k = 0; k < n; ++k) {
        const Tacline& line = InputLine(c.scene, k);
        for (int i = 0; i <= kSamples; ++i) {
            // Samples lie in the middle of their steps, 0.0005, 0.0015 and so on, which keeps them
            // off round cuts such as 0.25; the last one is the line's end itself, t = 1.
            const double t = (i + 0.5 * (i < kSamples)) / kSamples;
            bool visible = false, nearCut = false;
            for (const VisibleSpan& span : c.spans) {
                if (span.line != k) continue;
                visible = visible || (span.from <= t && t <= span.to);
                // Span ends at 0 and 1 count as cuts too, so the sample at t = 1 is compared only
                // when no span reaches the end.
                nearCut = nearCut || std::abs(t - span.from) < 1e-6 || std::abs(t - span.to) < 1e-6;
            }
            const cadpt point{line.stpt.x + t * (line.edpt.x - line.stpt.x),
                              line.stpt.y + t * (line.edpt.y - line.stpt.y),
                              line.stpt.z + t * (line.edpt.z - line.stpt.z)};
            const std::optional<bool> hidden = ReferenceHidden(point, sight, corners);
            if (nearCut || !hidden) continue;
            EXPECT_EQ(visible, !*hidden) << "line " << k << " at t = " << t;
        }
    }
}

struct ModelCase {
    std::string name;
    std::vector<Panel> panels;
    std::vector<Tacline> lines;
    Camera camera;
    // Samples cannot tell one span from two that touch, so a needless cut shows only in this
    // count.
    std::size_t spans;  // how many visible spans, all lines together
};

// Looks along +y at the middle of a wall that spans 0 to 10 in x and z at y = 0.
const Camera kFront{{5, -20, 5}, 90, 0, false};

std::vector<ModelCase> ModelCases() {
    const Panel wall = WallAcrossY(0, 0, 10, 0, 10);
    // Four walls, 3 high, around a camera at (5, 5, 1). Of the five lines, only the one lying in
    // the far wall and the one starting inside keep a span, the latter up to y = 10. The line
    // behind the camera is hidden by the wall at y = 0.
    const std::vector<Panel> room = {WallAcrossY(0, 0, 10, 0, 3), WallAcrossY(10, 0, 10, 0, 3),
                                     WallAcrossX(0, 0, 10, 0, 3), WallAcrossX(10, 0, 10, 0, 3)};
    // In the first case the eye is 20 from the wall and 25 from the line, so the wall's half width
    // of 5 covers 6.25 on the line. It hides x from -1.25 to 11.25 of a line from -10 to 20, which
    // leaves a span on either side.
    return {
        {"BehindOnePanel", {wall}, {Line({-10, 5, 5}, {20, 5, 5})}, kFront, 2},
        {"BehindTwoOverlappingPanels",
         {wall, WallAcrossY(2, 6, 16, 0, 10)},
         {Line({-10, 5, 5}, {30, 5, 5})},
         kFront,
         2},
        {"CrossingThePanelsPlane", {wall}, {Line({2, -5, 3}, {8, 10, 7})}, kFront, 1},
        {"WhollyInFrontOfThePanel", {wall}, {Line({-10, -5, 5}, {20, -5, 5})}, kFront, 1},
        {"InThePanelsOwnPlane", {wall}, {Line({2, 0, 2}, {8, 0, 8}, 0), Line({-5, 0, 5}, {15, 0, 5}, 0)}, kFront, 2},
        {"Parallel",
         {wall},
         {Line({-10, 5, 5}, {20, 5, 5}), Line({3, 5, -5}, {7, 9, 15})},
         {{0, 0, 0}, 90, 0, true},
         4},
        {"ParallelAtAPan", {wall}, {Line({-10, 5, 5}, {20, 5, 5})}, {{0, 0, 0}, 70, -20, true}, 2},
        {"AtASwing", {wall}, {Line({-10, 5, 2}, {20, 8, 9})}, {{5, -20, 15}, 80, -25, false}, 2},
        {"AtAPanFromTheSide",
         {wall, WallAcrossX(0, 0, 10, 0, 10)},
         {Line({-5, 5, 3}, {15, 12, 6})},
         {{-12, -15, 4}, 50, 0, false},
         1},
        {"CameraInside",
         room,
         {Line({-5, 15, 1}, {15, 15, 1}), Line({2, 10, 1}, {8, 10, 2}, 0), Line({2, -5, 1}, {8, -5, 1}),
          Line({5, 6, 0.5}, {5, 20, 0.5}), Line({15, 2, 1}, {15, 8, 2})},
         {{5, 5, 1}, 90, 0, false},
         2},
    };
}

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

class HiddenLineModel : public testing::TestWithParam<ModelCase> {};

TEST_P(HiddenLineModel, SeesWhatTheReferenceSees) {
    const ModelCase& c = GetParam();
    const Computed computed = Compute(c.lines, c.panels, c.camera);
    ExpectAsReference(computed, c.panels);
    // Checked after the samples, so a failure reports both where the visibility differs and how
    // many spans there are.
    EXPECT_EQ(computed.spans.size(), c.spans);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HiddenLineModel, testing::ValuesIn(ModelCases()),
                         [](const testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

// Many panels over one another in the picture, near and far, and lines among them: the grid,
// the nearest-first order and the early end for a line hidden whole change nothing.
TEST(HiddenLines, ManyPanelsSeeWhatTheReferenceSees) {
    // The fixed seed gives the same scene in every run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(19);
    std::uniform_real_distribution<double> at(0, 100), size(5, 30);
    std::vector<Panel> panels;
    for (int i = 0; i < 40; ++i) {
        // Walls alternate between the two directions, 5 to 30 long and high, with their feet
        // between 0 and 25, so that many overlap in the picture.
        const double a = at(random), b = at(random), c = size(random), d = size(random);
        panels.push_back(i % 2 == 0 ? WallAcrossY(at(random), a, a + c, b / 4, b / 4 + d)
                                    : WallAcrossX(at(random), a, a + c, b / 4, b / 4 + d));
    }
    std::vector<Tacline> lines;
    for (int i = 0; i < 150; ++i)
        lines.push_back(Line({at(random), at(random), at(random) / 3}, {at(random), at(random), at(random) / 3}));
    // The first camera stands outside the field with every line in front of it, and the second has
    // no eye, so in both modes the panels are looked up by the line's box in the picture.
    for (const Camera& camera : {Camera{{-60, -50, 20}, 40, -5, false}, Camera{{0, 0, 0}, 35, -20, true}}) {
        const Computed c = Compute(lines, panels, camera);
        ExpectAsReference(c, panels);
        // Fewer than 100 of the 150 lines may stay whole; otherwise the comparison could pass on a
        // scene that hides almost nothing.
        const auto whole = std::count_if(c.spans.begin(), c.spans.end(),
                                         [](const VisibleSpan& s) { return s.from == 0 && s.to == 1; });
        EXPECT_LT(std::size_t(whole) + 50, lines.size());  // much is hidden
    }
}

TEST(HiddenLines, CutsExactlyAtThePanelsEdges) {
    const Computed c =
        Compute({Line({-5, 5, 5}, {15, 5, 5})}, {WallAcrossY(0, 0, 10, 0, 10)}, {{0, 0, 0}, 90, 0, true});
    // Lines of sight run straight along y, so the wall's edges at x = 0 and 10 fall on the same x
    // of the line: 5 / 20 = 0.25 and 15 / 20 = 0.75. The outer ends allow no deviation, as they
    // are never computed.
    ASSERT_EQ(c.spans.size(), 2u);
    EXPECT_NEAR(c.spans[0].from, 0, 0);
    EXPECT_NEAR(c.spans[0].to, 0.25, 1e-15);
    EXPECT_NEAR(c.spans[1].from, 0.75, 1e-15);
    EXPECT_NEAR(c.spans[1].to, 1, 0);
}

TEST(HiddenLines, CutsExactlyWhereTheLinePassesThroughThePlane) {
    // From in front of the wall at y = -5 to behind it at y = 15: cut at a quarter.
    const Computed c = Compute({Line({4, -5, 5}, {6, 15, 5})}, {WallAcrossY(0, 0, 10, 0, 10)}, kFront);
    // Nothing reappears after the plane: even the far end (6, 15, 5) is seen through the wall, at
    // about x = 5.57.
    ASSERT_EQ(c.spans.size(), 1u);
    EXPECT_NEAR(c.spans[0].to, 0.25, 1e-15);
}

TEST(HiddenLines, ALineOnAPanelsEdgeInThePictureStaysWhole) {
    // The eye at the height of the wall's top edge sees a line at that height behind it along the edge.
    const Computed c =
        Compute({Line({2, 5, 10}, {8, 5, 10})}, {WallAcrossY(0, 0, 10, 0, 10)}, {{5, -10, 10}, 90, 0, false});
    ASSERT_EQ(c.spans.size(), 1u);
    // Exact comparison is right here, because a line with no hidden part gets the constants 0 and
    // 1.
    EXPECT_EQ(c.spans[0].from, 0);
    EXPECT_EQ(c.spans[0].to, 1);
}

TEST(HiddenLines, PanelsOfAViewNotShownHideNothing) {
    const std::vector<Tacline> lines = {Line({-10, 5, 5}, {20, 5, 5})};
    Computed c{SceneOf(lines, kFront), ViewOf(kFront), {}};
    // Compute always shows every view, so the scene is put together by hand and the view switched
    // off before anything is computed.
    c.view.visible[0] = false;  // the wall's view
    RecomputeProjections(c.scene, c.view);
    FindVisibleSpans(c.scene, c.view, {WallAcrossY(0, 0, 10, 0, 10)}, c.scene.PerspLines, c.spans);
    ASSERT_EQ(c.spans.size(), 1u);
    EXPECT_EQ(c.spans[0].to, 1);
}

TEST(HiddenLines, LinesOfAViewNotShownHaveNoSpans) {
    const std::vector<Tacline> lines = {Line({-10, 5, 5}, {20, 5, 5}), Line({0, -5, 0}, {1, -5, 0}, 1)};
    Computed c{SceneOf(lines, kFront), ViewOf(kFront), {}};
    // Switches off the plan, which holds the first of the two lines and no longer gives it a span.
    c.view.visible[2] = false;
    RecomputeProjections(c.scene, c.view);
    FindVisibleSpans(c.scene, c.view, {}, c.scene.PerspLines, c.spans);
    ASSERT_EQ(c.spans.size(), 1u);
    EXPECT_EQ(c.spans[0].line, 0u);  // the left elevation's line comes first in the computed set
}

TEST(HiddenLines, PiecesKeepWholeLinesAndProjectTheCuts) {
    for (const bool parallel : {false, true}) {
        const Camera camera{{5, -20, 5}, 90, 0, parallel};
        // The first line runs behind the wall and is cut twice, the second runs in front of it:
        // three pieces. In perspective the first cut is at x = -1.25, in parallel at x = 0.
        const std::vector<Tacline> lines = {Line({-5, 5, 5}, {15, 5, 5}), Line({-5, -5, 5}, {15, -5, 6})};
        const Computed c = Compute(lines, {WallAcrossY(0, 0, 10, 0, 10)}, camera);
        const TLineSet& picture = parallel ? c.scene.ParallelLines : c.scene.PerspLines;
        TLineSet pieces;
        VisiblePieces(c.scene, c.view, picture, c.spans, pieces);
        ASSERT_EQ(pieces.size(), 3u);
        // The expected points come from the projection functions rather than from Sight, so the
        // test also holds the two formulas together.
        const auto at = [&](const cadpt& p) {
            return parallel ? ProjectParallel(p, 90, 0) : ProjectPerspective(p, {5, -20, 5}, 90, 0);
        };
        const Tacline& cutLine = InputLine(c.scene, c.spans[0].line);
        // The cut is taken from the span itself, so this checks how it is projected and not where
        // it lies.
        const double t = c.spans[0].to;
        const cadpt cut{cutLine.stpt.x + t * (cutLine.edpt.x - cutLine.stpt.x), 5, 5};
        // An outer end is copied from the computed line and must be equal, while a cut end is
        // calculated and may differ in the last bits.
        EXPECT_EQ(pieces[0].stpt.x, picture[0].stpt.x);
        EXPECT_DOUBLE_EQ(pieces[0].edpt.x, at(cut).x);
        EXPECT_DOUBLE_EQ(pieces[0].edpt.y, at(cut).y);
        EXPECT_EQ(pieces[1].edpt.x, picture[0].edpt.x);
        // The line in front is whole: its computed line, bit for bit.
        EXPECT_EQ(pieces[2].stpt.x, picture[1].stpt.x);
        EXPECT_EQ(pieces[2].stpt.y, picture[1].stpt.y);
        EXPECT_EQ(pieces[2].edpt.x, picture[1].edpt.x);
        EXPECT_EQ(pieces[2].edpt.y, picture[1].edpt.y);
        EXPECT_EQ(pieces[2].men, 2);
    }
}

}  // namespace
