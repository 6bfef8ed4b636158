// Hidden lines from a camera that the section cuts: the spans and the inserted block against
// the reference, sample by sample, and the ends that lie on the section exactly.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "HiddenLineReference.h"
#include "hiddenlines/HiddenLines.h"
#include "projection/PictureFrame.h"
#include "projection/Projection.h"
#include "workflows/InsertContent.h"

namespace {

// A wall across y (a right elevation's plane): x from x0 to x1, z from z0 to z1.
Panel WallAcrossY(double y, double x0, double x1, double z0, double z1) {
    return {1, y, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, 0};
}

// A wall across x (a left elevation's plane): y from y0 to y1.
Panel WallAcrossX(double x, double y0, double y1, double z0, double z1) {
    return {0, x, {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}}, 1};
}

// A slab at height z (the plan's plane).
Panel Slab(double z, double x0, double x1, double y0, double y1) {
    return {2, z, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 2};
}

Tacline Line(cadpt a, cadpt b, std::int32_t men = 2) { return {a, b, men}; }

cadpt Along(const Tacline& line, double t) {
    return {line.stpt.x + t * (line.edpt.x - line.stpt.x), line.stpt.y + t * (line.edpt.y - line.stpt.y),
            line.stpt.z + t * (line.edpt.z - line.stpt.z)};
}

struct SectionCase {
    std::string name;
    std::vector<Panel> panels;
    std::vector<Tacline> lines;  // all of the plan, in this order in the computed set
    cadpt camera;                // whole drawing units
    double pan;
    PictureOptions options;
};

PictureOptions Options(double sectionDistance, double angleOfView) {
    PictureOptions options;
    options.hiddenLines = true;
    options.sectionDistance = sectionDistance;
    options.angleOfView = angleOfView;
    return options;
}

std::vector<SectionCase> SectionCases() {
    // A room of 6000 x 4000 x 2700 on its floor slab, the eye inside it 1000 from the near wall.
    const std::vector<Panel> room = {WallAcrossY(0, 0, 6000, 0, 2700), WallAcrossY(4000, 0, 6000, 0, 2700),
                                     WallAcrossX(0, 0, 4000, 0, 2700), WallAcrossX(6000, 0, 4000, 0, 2700),
                                     Slab(0, 0, 6000, 0, 4000)};
    return {
        {"CameraInsideFourWallsAndASlab",
         room,
         {Line({0, 4000, 2700}, {6000, 4000, 2700}),     // the far wall's top edge
          Line({0, 0, 0}, {0, 4000, 0}),                 // the side walls' feet, through the section
          Line({6000, 0, 0}, {6000, 4000, 0}),
          Line({1000, 6000, 1000}, {5000, 6000, 1000}),  // behind the far wall
          Line({7000, 0, 1000}, {7000, 4000, 1000}),     // beside the room, behind a wall the section cuts
          Line({3000, 2000, -500}, {3000, 3500, -500}),  // under the slab
          Line({1000, 2000, 0}, {5000, 3000, 0}),        // on the floor, in the slab's own plane
          Line({1000, 3000, 1200}, {2500, 3500, 2000})},  // in the room, in sight
         {3000, 1000, 1500},
         90,
         Options(500, 60)},
        {"ALineCrossingTheSectionBehindAPanel",
         {WallAcrossY(5, -10, 10, -5, 5)},
         {Line({1, -3, 1}, {1, 20, 1}), Line({-2, -1, -1}, {-2, 4, -1})},
         {0, 0, 0},
         90,
         Options(1, 60)},
        {"APanelCrossingTheSection",
         {WallAcrossX(0.5, -5, 10, -5, 5)},
         {Line({1.5, -4, 0}, {1.5, 10, 0}), Line({-1, -2, 0.5}, {3, 12, 0.5})},
         {0, 0, 0},
         90,
         Options(1, 90)},
        {"ALinePartlyOutsideTheFrame",
         {WallAcrossY(10, -3, 3, -3, 3)},
         {Line({-30, 5, 0.5}, {5, 5, 0.5}), Line({-30, 20, 0}, {30, 20, 0}), Line({2, -5, 0}, {2, 3, 0})},
         {0, 0, 0},
         90,
         Options(1, 60)},
        {"AtAPanAndASwing",
         room,
         {Line({0, 4000, 2700}, {6000, 4000, 2700}), Line({6000, 0, 2700}, {6000, 4000, 2700}),
          Line({7000, 500, 1000}, {7000, 4000, 2000}), Line({0, 0, 0}, {6000, 4000, 0})},
         {2000, 1500, 1200},
         60,
         Options(800, 75)},
    };
}

void PrintTo(const SectionCase& c, std::ostream* out) { *out << c.name; }

struct Computed {
    Scene scene;
    ViewSettings view;
    std::vector<VisibleSpan> spans;
    TLineSet pieces;
};

Computed Compute(const SectionCase& c) {
    Computed r;
    r.scene.PlanLines = c.lines;
    r.scene.CameraX = std::int32_t(c.camera.x);
    r.scene.CameraY = std::int32_t(c.camera.y);
    r.scene.CameraZ = std::int32_t(c.camera.z);
    r.view.pan = c.pan;
    r.view.swing = c.name == "AtAPanAndASwing" ? 12 : 0;
    RecomputeProjections(r.scene, r.view, c.options);
    FindVisibleSpans(r.scene, r.view, c.panels, r.scene.PerspLines, r.spans, c.options.sectionDistance);
    VisiblePieces(r.scene, r.view, r.scene.PerspLines, r.spans, r.pieces, c.options.sectionDistance);
    return r;
}

std::vector<std::vector<cadpt>> CornersOf(const std::vector<Panel>& panels) {
    std::vector<std::vector<cadpt>> corners;
    for (const Panel& panel : panels) corners.push_back(WorldCorners(panel));
    return corners;
}

constexpr int kSamples = 4000;

double SampleAt(int i) { return (i + 0.5 * (i < kSamples)) / kSamples; }

// The LINE entities of an insert file, in picture units.
struct Segment {
    double x0, y0, x1, y1;
};

std::vector<Segment> SegmentsOf(const InsertContent& content) {
    std::istringstream text(DxfOutputText(content.list));
    std::vector<Segment> segments;
    std::string code, value;
    while (std::getline(text, code) && std::getline(text, value)) {
        code.erase(0, code.find_first_not_of(' '));
        code.erase(code.find_last_not_of("\r ") + 1);
        value.erase(value.find_last_not_of('\r') + 1);
        if (code == "0" && value == "LINE") segments.emplace_back();
        if (segments.empty()) continue;
        double number = 0;
        std::from_chars(value.data(), value.data() + value.size(), number);
        Segment& s = segments.back();
        if (code == "10") s.x0 = number;
        if (code == "20") s.y0 = number;
        if (code == "11") s.x1 = number;
        if (code == "21") s.y1 = number;
    }
    return segments;
}

double DistanceTo(const Segment& s, const cadpt& p) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - s.x0) * dx + (p.y - s.y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (s.x0 + t * dx), p.y - (s.y0 + t * dy));
}

class SectionHiddenLines : public testing::TestWithParam<SectionCase> {};

// Every sample of every line is in a span exactly when the reference sees it.
TEST_P(SectionHiddenLines, TheSpansSeeWhatTheReferenceSees) {
    const SectionCase& c = GetParam();
    const Computed r = Compute(c);
    const ReferenceSight sight = ReferenceSightOf(r.scene, r.view, c.options.sectionDistance);
    const std::vector<std::vector<cadpt>> corners = CornersOf(c.panels);
    int seenSamples = 0, unseenSamples = 0;
    for (std::size_t k = 0; k < c.lines.size(); ++k)
        for (int i = 0; i <= kSamples; ++i) {
            const double t = SampleAt(i);
            bool inSpan = false, nearEnd = false;
            for (const VisibleSpan& span : r.spans) {
                if (span.line != k) continue;
                inSpan = inSpan || (span.from <= t && t <= span.to);
                nearEnd = nearEnd || std::abs(t - span.from) < 1e-6 || std::abs(t - span.to) < 1e-6;
            }
            const std::optional<bool> seen = ReferenceSeen(Along(c.lines[k], t), sight, corners);
            if (nearEnd || !seen) continue;
            EXPECT_EQ(inSpan, *seen) << "line " << k << " at t = " << t;
            (*seen ? seenSamples : unseenSamples)++;
        }
    EXPECT_GT(seenSamples, 0);
    EXPECT_GT(unseenSamples, 0);
}

// The block holds each sample that the reference sees inside the frame, and no more: its
// lines are as long in the picture as those parts are.
TEST_P(SectionHiddenLines, TheInsertHoldsWhatTheReferenceSeesInTheFrame) {
    const SectionCase& c = GetParam();
    Computed r = Compute(c);
    ASSERT_TRUE(PerspectiveIsCut(r.scene, r.view, c.options));
    const std::optional<InsertContent> content = BuildInsertContent(r.scene, r.view, &r.pieces, c.options);
    ASSERT_TRUE(content);
    const std::vector<Segment> segments = SegmentsOf(*content);
    const PictureFrame frame = FrameByAngleOfView(c.options.angleOfView, kImage1Width, kImage1Height);
    const ReferenceSight sight = ReferenceSightOf(r.scene, r.view, c.options.sectionDistance);
    const std::vector<std::vector<cadpt>> corners = CornersOf(c.panels);
    const auto inFrame = [&](const cadpt& p) {
        return std::abs(p.x) < frame.halfWidth && std::abs(p.y) < frame.halfHeight;
    };
    double seenLength = 0;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
        cadpt previous;  // the last sample, when it was seen inside the frame
        bool previousSeen = false;
        for (int i = 0; i <= kSamples; ++i) {
            const cadpt point = Along(c.lines[k], SampleAt(i));
            const std::optional<bool> seen = ReferenceSeen(point, sight, corners);
            const cadpt picture = seen.value_or(false) ? ReferencePicture(point, sight) : cadpt{};
            if (!seen.value_or(false) || !inFrame(picture)) {
                previousSeen = false;
                continue;
            }
            if (previousSeen) seenLength += std::hypot(picture.x - previous.x, picture.y - previous.y);
            previous = picture;
            previousSeen = true;
            const bool onALine = std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
                return DistanceTo(s, picture) < 1e-9;
            });
            EXPECT_TRUE(onALine) << "line " << k << " at t = " << SampleAt(i) << ": " << picture.x << ", " << picture.y;
        }
    }
    double writtenLength = 0;
    for (const Segment& s : segments) {
        for (const double x : {s.x0, s.x1}) EXPECT_LE(std::abs(x), frame.halfWidth + 1e-15);
        for (const double y : {s.y0, s.y1}) EXPECT_LE(std::abs(y), frame.halfHeight + 1e-15);
        writtenLength += std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    }
    EXPECT_GT(seenLength, 0);
    EXPECT_NEAR(writtenLength, seenLength, 0.01 * seenLength);
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionHiddenLines, testing::ValuesIn(SectionCases()),
                         [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

const SectionCase& CaseNamed(const std::string& name) {
    static const std::vector<SectionCase> cases = SectionCases();
    return *std::find_if(cases.begin(), cases.end(), [&](const SectionCase& c) { return c.name == name; });
}

// A piece that starts at the section starts on the computed line's cut end, bit for bit; where
// it passes behind the panel it ends on the projection of that point.
TEST(SectionHiddenLinePieces, ALineThroughTheSectionEndsOnTheComputedCutAndAtThePanelsPlane) {
    const Computed r = Compute(CaseNamed("ALineCrossingTheSectionBehindAPanel"));
    ASSERT_EQ(r.spans.size(), 2u);
    ASSERT_EQ(r.spans[0].line, 0u);
    EXPECT_EQ(r.pieces[0].stpt.x, r.scene.PerspLines[0].stpt.x);
    EXPECT_EQ(r.pieces[0].stpt.y, r.scene.PerspLines[0].stpt.y);
    // Through the wall's plane y = 5 at (1, 5, 1): picture (0.2, 0.2).
    EXPECT_NEAR(r.pieces[0].edpt.x, 0.2, 1e-15);
    EXPECT_NEAR(r.pieces[0].edpt.y, 0.2, 1e-15);
    // The line nearer than the wall all along is its computed line, from its cut.
    EXPECT_EQ(r.spans[1].to, 1);
    EXPECT_EQ(r.pieces[1].stpt.x, r.scene.PerspLines[1].stpt.x);
    EXPECT_EQ(r.pieces[1].edpt.x, r.scene.PerspLines[1].edpt.x);
}

// The wall at x = 0.5 reaches behind the eye. Seen from the origin, the line x = 1.5 meets it at
// a third of the way, so at depth y / 3: the wall hides the line from y = 3 on, where the
// section leaves it; the line itself starts at the section, y = 1.
TEST(SectionHiddenLinePieces, APanelThatTheSectionCutsHidesOnlyBeyondIt) {
    const Computed r = Compute(CaseNamed("APanelCrossingTheSection"));
    ASSERT_FALSE(r.spans.empty());
    ASSERT_EQ(r.spans[0].line, 0u);
    EXPECT_EQ(r.pieces[0].stpt.x, r.scene.PerspLines[0].stpt.x);
    EXPECT_EQ(r.pieces[0].stpt.y, r.scene.PerspLines[0].stpt.y);
    EXPECT_NEAR(r.spans[0].to, 7.0 / 14, 1e-15);
    EXPECT_NEAR(r.pieces[0].edpt.x, 0.5, 1e-15);
    EXPECT_NEAR(r.pieces[0].edpt.y, 0, 1e-15);
    EXPECT_TRUE(r.spans.size() == 1 || r.spans[1].line != 0u) << "nothing of the line beyond";
}

// What the window and the tools call: the options' section reaches the spans.
TEST(SectionHiddenLinePieces, HiddenLinePiecesCutAtTheOptionsSection) {
    const SectionCase& c = CaseNamed("APanelCrossingTheSection");
    Computed r = Compute(c);
    ScenePanels noPanels;  // the plan lines make no panel: only the section cuts
    const TLineSet pieces = HiddenLinePieces(r.scene, r.view, noPanels, c.options);
    ASSERT_EQ(pieces.size(), 2u);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_EQ(pieces[k].stpt.x, r.scene.PerspLines[k].stpt.x) << k;
        EXPECT_EQ(pieces[k].edpt.x, r.scene.PerspLines[k].edpt.x) << k;
    }
}

}  // namespace
