#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "projection/Projection.h"

namespace {

// From the eye at the origin looking along +x (pan 0, swing 0) a point (x, y, z) has depth x,
// and its picture is (-y / x, z / x): every number below is exact.
const cadpt kEye{0, 0, 0};

struct CutCase {
    const char* what;
    Tacline line;
    double sectionDistance;
    std::optional<Tacline> expected;
};

const CutCase kCutCases[] = {
    {"wholly beyond", {{10, 2, 3}, {20, -4, 5}, 2}, 1, Tacline{{-0.2, 0.3, 0}, {0.2, 0.25, 0}, 2}},
    {"crossing, the start behind the eye", {{-10, 0, 0}, {10, 5, 0}, 0}, 1, Tacline{{-2.75, 0, 0}, {-0.5, 0, 0}, 0}},
    {"crossing, the end behind the eye", {{10, 5, 0}, {-10, 0, 0}, 1}, 1, Tacline{{-0.5, 0, 0}, {-2.75, 0, 0}, 1}},
    {"wholly behind the eye", {{-10, 1, 1}, {-5, 2, 2}, 0}, 1, std::nullopt},
    {"in front but nearer than the section", {{0.5, 1, 0}, {0.9, 1, 0}, 0}, 1, std::nullopt},
    {"an endpoint at depth 0", {{0, 4, 2}, {10, 4, 2}, 0}, 1, Tacline{{-4, 2, 0}, {-0.4, 0.2, 0}, 0}},
    {"an endpoint in the eye: a point", {{0, 0, 0}, {10, 4, 2}, 0}, 1, Tacline{{-0.4, 0.2, 0}, {-0.4, 0.2, 0}, 0}},
    {"cut at a section distance of 5", {{2, 1, 0}, {12, 1, 0}, 0}, 5, Tacline{{-0.2, 0, 0}, {-1.0 / 12, 0, 0}, 0}},
    {"at the section distance all along", {{1, 1, 0}, {1, 2, 0}, 0}, 1, Tacline{{-1, 0, 0}, {-2, 0, 0}, 0}},
};

TEST(NearPlaneCut, DropsWhatIsNearerThanTheSectionDistance) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(c.what);
        const std::optional<Tacline> cut =
            ProjectPerspectiveLine(c.line, kEye, 0, 0, PictureOptions{.sectionDistance = c.sectionDistance});
        ASSERT_EQ(cut.has_value(), c.expected.has_value());
        if (!cut) continue;
        EXPECT_DOUBLE_EQ(cut->stpt.x, c.expected->stpt.x);
        EXPECT_DOUBLE_EQ(cut->stpt.y, c.expected->stpt.y);
        EXPECT_DOUBLE_EQ(cut->edpt.x, c.expected->edpt.x);
        EXPECT_DOUBLE_EQ(cut->edpt.y, c.expected->edpt.y);
        EXPECT_EQ(cut->men, c.expected->men);
    }
}

// A line beyond the section distance keeps the bits of the points' own perspective.
TEST(NearPlaneCut, ALineBeyondTheSectionIsTheOldPerspective) {
    const cadpt camera{-25000, -25000, 1600};
    const Tacline line{{0, 0, 0}, {6000, 123.456, 3000}, 0};
    const std::optional<Tacline> cut = ProjectPerspectiveLine(line, camera, 37, -12, PictureOptions{});
    ASSERT_TRUE(cut);
    const cadpt start = ProjectPerspective(line.stpt, camera, 37, -12),
                end = ProjectPerspective(line.edpt, camera, 37, -12);
    EXPECT_EQ(cut->stpt.x, start.x);
    EXPECT_EQ(cut->stpt.y, start.y);
    EXPECT_EQ(cut->edpt.x, end.x);
    EXPECT_EQ(cut->edpt.y, end.y);
}

TEST(NearPlaneCut, SectionDistancesThatAreRefused) {
    for (const double d : {0.0, -1.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(ValidSectionDistance(d)) << d;
    EXPECT_EQ(ValidSectionDistance(1), 1.0);
    EXPECT_EQ(ValidSectionDistance(0.001), 0.001);
}

// The eye inside a 10 x 8 m house, looking at its far corner: of the four corner posts the two
// behind the eye are cut away and keep their places, the two in front are projected.
TEST(NearPlaneCut, ACameraInsideTheHouseSeesOnlyWhatIsInFront) {
    Scene scene;
    scene.CameraX = 5000;
    scene.CameraY = 4000;
    scene.CameraZ = 1600;
    const cadpt corners[] = {{0, 0, 0}, {10000, 0, 0}, {10000, 8000, 0}, {0, 8000, 0}};
    for (const cadpt& c : corners) scene.RightLines.push_back({c, {c.x, c.y, 6000}, 0});
    const ViewSettings view{45, 0, false, {true, true, true}};
    RecomputeProjections(scene, view);
    ASSERT_EQ(scene.PerspLines.size(), 4u);
    ASSERT_EQ(scene.ParallelLines.size(), 4u);
    EXPECT_TRUE(IsCutAway(scene.PerspLines[0]));
    EXPECT_TRUE(IsCutAway(scene.PerspLines[3]));
    const cadpt eye{5000, 4000, 1600};
    for (int i = 1; i < 3; ++i) {
        const Tacline& post = scene.RightLines[i];
        EXPECT_EQ(scene.PerspLines[i].men, 0) << i;
        EXPECT_EQ(scene.PerspLines[i].stpt.x, ProjectPerspective(post.stpt, eye, 45, 0).x) << i;
        EXPECT_EQ(scene.PerspLines[i].edpt.y, ProjectPerspective(post.edpt, eye, 45, 0).y) << i;
    }
    EXPECT_EQ(ExtentOf(scene.PerspLines)->minX, std::min(scene.PerspLines[1].stpt.x, scene.PerspLines[2].stpt.x));
}

}  // namespace
