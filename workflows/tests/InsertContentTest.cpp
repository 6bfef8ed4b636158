#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "projection/PictureFrame.h"
#include "workflows/InsertContent.h"

namespace {

struct WrittenLine {
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    std::string layer, linetype, colour;
};

// from_chars takes a decimal point whatever the locale. Text that is no number leaves the 0.
double Number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The LINE entities of the file text, read back pair by pair.
std::vector<WrittenLine> LinesOf(const InsertContent& content) {
    std::istringstream text(DxfOutputText(content.list));
    std::vector<WrittenLine> lines;
    std::string code, value;
    // DXF text is pairs of lines, a group code and then its value, so each pass takes two lines.
    while (std::getline(text, code) && std::getline(text, value)) {
        // Codes may be padded and lines may end in CR, so a padded 0 becomes a bare "0". When
        // nothing but such characters is found, npos + 1 wraps to 0 and the string is emptied.
        code.erase(code.find_last_not_of("\r ") + 1);
        code.erase(0, code.find_first_not_of(' '));
        value.erase(value.find_last_not_of('\r') + 1);
        if (code == "0") {
            if (value == "LINE") lines.emplace_back();
            continue;
        }
        // Pairs before the first LINE belong to no record, and back() on an empty vector is
        // undefined.
        if (lines.empty()) continue;
        WrittenLine& l = lines.back();
        if (code == "8") l.layer = value;
        if (code == "6") l.linetype = value;
        if (code == "62") l.colour = value;
        if (code == "10") l.x1 = Number(value);
        if (code == "20") l.y1 = Number(value);
        if (code == "30") l.z1 = Number(value);
        if (code == "11") l.x2 = Number(value);
        if (code == "21") l.y2 = Number(value);
        if (code == "31") l.z2 = Number(value);
    }
    return lines;
}

// A scene whose computed sets are given directly: the insert reads them as the last
// recompute left them.
Scene WithComputed(TLineSet parallel, TLineSet persp) {
    Scene scene;
    scene.ParallelLines = std::move(parallel);
    scene.PerspLines = std::move(persp);
    return scene;
}

// In order: pan, swing, parallel, then the visibility switches indexed by men (right 0, left 1,
// plan 2).
const ViewSettings kParallel{45, -15, true, {true, true, true}};
const ViewSettings kPerspective{45, 0, false, {true, true, true}};

TEST(InsertContent, ParallelKeepsPictureCoordinatesDropsDepthAndHasScaleOne) {
    Scene scene = WithComputed({{{100, 200, 7000}, {-50, 0.5, 9000}, 0}, {{1, 1, 1}, {2, 2, 2}, 1}}, {});
    const auto content = BuildInsertContent(scene, ViewSettings{45, -15, true, {true, false, true}});
    ASSERT_TRUE(content);
    EXPECT_EQ(content->InsertScale, 1);
    const auto lines = LinesOf(*content);
    ASSERT_EQ(lines.size(), 1u);  // the left elevation is hidden
    EXPECT_EQ(lines[0].x1, 100);
    EXPECT_EQ(lines[0].y1, 200);
    EXPECT_EQ(lines[0].z1, 0);
    EXPECT_EQ(lines[0].x2, -50);
    EXPECT_EQ(lines[0].y2, 0.5);
    EXPECT_EQ(lines[0].z2, 0);
    EXPECT_EQ(lines[0].layer, "0");
    EXPECT_EQ(lines[0].linetype, "BYLAYER");
    EXPECT_EQ(lines[0].colour, "256");
    EXPECT_EQ(InsertCommand("C:\\zepra\\tool_250303_140709.dxf", content->InsertScale),
              "-INSERT C:\\zepra\\tool_250303_140709.dxf\rS 1.0 R 0\r");
}

TEST(InsertContent, PerspectiveIsCentredOnTheBoxOfAllItsLinesAndScaledToTheHeights) {
    Scene scene = WithComputed({}, {{{-0.2, -0.1, 0}, {0.4, 0.3, 0}, 0}, {{0.4, 0.3, 0}, {1.0, 0.5, 0}, 2}});
    // The captured heights run from 0 to 3000 and the picture is 0.5 - (-0.1) = 0.6 high, hence
    // the scale 3000 / 0.6 = 5000.
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 3000}, 0}};
    scene.PlanLines = {{{0, 0, 0}, {6000, 4000, 0}, 2}};
    const auto content = BuildInsertContent(scene, ViewSettings{45, 0, false, {true, true, false}});
    ASSERT_TRUE(content);
    // Box (-0.2, -0.1) .. (1.0, 0.5), centre (0.4, 0.2), taken with the hidden plan line.
    const auto lines = LinesOf(*content);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].x1, -0.6, 1e-12);
    EXPECT_NEAR(lines[0].y1, -0.3, 1e-12);
    EXPECT_NEAR(lines[0].x2, 0, 1e-12);
    EXPECT_NEAR(lines[0].y2, 0.1, 1e-12);
    EXPECT_NEAR(content->InsertScale, 3000 / 0.6, 1e-6);  // 5000.0
    EXPECT_EQ(InsertCommand("a.dxf", content->InsertScale), "-INSERT a.dxf\rS 5000.0 R 0\r");
}

// The scale is the height range, widened to hold 0, over the picture height 0.25: 500..3000 counts
// as 0..3000 and gives 12000, -1000..-250 counts as -1000..0 and gives 4000, and -500..1000 gives
// 1500 / 0.25 = 6000.
TEST(InsertContent, ScaleFollowsTheHeightRangeWhichAlwaysHoldsZero) {
    const TLineSet persp = {{{0, 0, 0}, {0.5, 0.25, 0}, 0}};  // picture 0.25 high
    struct Case {
        double z1, z2, scale;
    } cases[] = {
        {0, 0, 25000},        // flat scene: fixed scale
        {500, 3000, 12000},   // range from 0, not from the lowest line
        {-1000, -250, 4000},  // below the base only
        {-500, 1000, 6000},
    };
    for (const Case& c : cases) {
        Scene scene = WithComputed({}, persp);
        scene.LeftLines = {{{0, 0, c.z1}, {0, 0, c.z2}, 1}};
        const auto content = BuildInsertContent(scene, kPerspective);
        ASSERT_TRUE(content);
        EXPECT_DOUBLE_EQ(content->InsertScale, c.scale) << c.z1 << ".." << c.z2;
    }
}

// The other mode's set is filled in both cases, so choosing the wrong set would return content.
TEST(InsertContent, NothingToInsertWhenTheModesSetIsEmpty) {
    const TLineSet some = {{{0, 0, 0}, {1, 1, 0}, 0}};
    EXPECT_FALSE(BuildInsertContent(WithComputed({}, some), kParallel));
    EXPECT_FALSE(BuildInsertContent(WithComputed(some, {}), kPerspective));
}

// Emptiness is judged on the computed set and not on what is visible, so a picture with its lines
// switched off still yields a file.
TEST(InsertContent, AllHiddenStillGivesAFileWithNoLines) {
    const auto content = BuildInsertContent(WithComputed({{{0, 0, 0}, {1, 1, 0}, 0}}, {}),
                                            ViewSettings{45, -15, true, {false, false, false}});
    ASSERT_TRUE(content);
    EXPECT_TRUE(LinesOf(*content).empty());
    EXPECT_NE(DxfOutputText(content->list).find("ENTITIES"), std::string::npos);
}

TEST(InsertContent, PictureWithoutHeightButSceneWithHeightsIsRefused) {
    // Both lines lie at y = 0.1, so the picture height is 0 while the scene is 3000 high, and 3000
    // / 0 gives no usable scale.
    Scene scene = WithComputed({}, {{{-0.5, 0.1, 0}, {0.5, 0.1, 0}, 0}, {{0, 0.1, 0}, {0.2, 0.1, 0}, 2}});
    scene.RightLines = {{{0, 0, 0}, {0, 0, 3000}, 0}};
    try {
        BuildInsertContent(scene, kPerspective);
        FAIL() << "no error";
    } catch (const InsertHeightError& error) {
        EXPECT_NE(std::string(error.what()).find("高さが 0"), std::string::npos);
    }
    // Flat scene and flat picture: the fixed scale, no division.
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}};
    const auto content = BuildInsertContent(scene, kPerspective);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->InsertScale, 25000);
}

// What the projection lets through as finite can still lose its centre or its scale.
TEST(InsertContent, APictureWithNoFiniteCentreOrScaleIsRefused) {
    const double big = std::numeric_limits<double>::max(), inf = std::numeric_limits<double>::infinity();
    const struct {
        Scene scene;
        ViewSettings view;
        NonFinitePictureError::Value value;
    } cases[] = {
        // A box wider than a double holds: its centre is NaN.
        {WithComputed({}, {{{-big, 0, 0}, {big, 1, 0}, 0}}), kPerspective, NonFinitePictureError::Value::Point},
        // A lone NaN, which no box shows; in the parallel picture as in the perspective.
        {WithComputed({{{0, 0, 0}, {std::nan(""), 1, 0}, 0}}, {}), kParallel, NonFinitePictureError::Value::Point},
        {WithComputed({{{0, 0, 0}, {1, -inf, 0}, 0}}, {}), kParallel, NonFinitePictureError::Value::Point},
        // Heights of 3000 over a picture 1e-320 high: the scale overflows.
        {WithComputed({}, {{{0, 0, 0}, {1, 1e-320, 0}, 0}}), kPerspective, NonFinitePictureError::Value::Scale},
    };
    for (const auto& c : cases) {
        Scene scene = c.scene;
        scene.RightLines = {{{0, 0, 0}, {0, 0, 3000}, 0}};
        try {
            BuildInsertContent(scene, c.view);
            ADD_FAILURE() << "no error";
        } catch (const NonFinitePictureError& error) {
            EXPECT_EQ(error.value(), c.value);
        }
    }
}

// What the file's 15 significant digits keep of a picture coordinate below 1.
constexpr double kFileDigits = 1e-15;

// The eye at the origin looking along y, so that a point's picture is (x / y, z / y); the
// section cuts the line that starts behind the eye.
struct CutPicture {
    Scene scene;
    ViewSettings view{90, 0, false, {true, true, true}};
    PictureOptions options;

    CutPicture() {
        scene.CameraX = scene.CameraY = scene.CameraZ = 0;
        scene.RightLines = {
            {{-1000, 5000, 0}, {1000, 5000, 0}, 0},       // inside the frame: (-0.2, 0) .. (0.2, 0)
            {{-10000, 5000, 500}, {0, 5000, 500}, 0},     // out through the left edge: (-2, 0.1) .. (0, 0.1)
            {{500, -1000, 200}, {500, 4000, 200}, 0},     // from behind the eye, out through the right edge
            {{10000, 5000, 0}, {20000, 5000, 0}, 0},      // right of the frame: (2, 0) .. (4, 0)
            {{-1000, 5000, 3000}, {1000, 5000, 3000}, 0}  // above it, at y 0.6: the highest line
        };
        RecomputeProjections(scene, view, options);
    }
};

TEST(InsertContent, ACutPictureHoldsItsLinesClippedAtTheFrameOfTheAngleOfView) {
    CutPicture cut;
    for (const double angle : {60.0, 90.0}) {
        cut.options.angleOfView = angle;
        const PictureFrame frame = FrameByAngleOfView(angle, kImage1Width, kImage1Height);
        const auto content = BuildInsertContent(cut.scene, cut.view, nullptr, cut.options);
        ASSERT_TRUE(content);
        // Centred on the view direction, not on the box of the cut lines; the frame is as tall
        // in the drawing as the scene's heights.
        EXPECT_DOUBLE_EQ(content->InsertScale, 3000 / (2 * frame.halfHeight)) << angle;
        const auto lines = LinesOf(*content);
        ASSERT_EQ(lines.size(), angle == 60 ? 3u : 4u) << "the highest line within 90 degrees only";
        for (const WrittenLine& l : lines)
            for (const double x : {l.x1, l.x2}) EXPECT_LE(std::abs(x), frame.halfWidth + kFileDigits) << angle;
        EXPECT_NEAR(lines[0].x1, -0.2, kFileDigits);
        EXPECT_NEAR(lines[0].x2, 0.2, kFileDigits);
        EXPECT_NEAR(lines[1].x1, -frame.halfWidth, kFileDigits);
        EXPECT_NEAR(lines[1].y1, 0.1, kFileDigits);
        EXPECT_NEAR(lines[1].x2, 0, kFileDigits);
        // From x = 500 at the section (depth 1) to 0.125 at depth 4000, cut at the right edge.
        EXPECT_NEAR(lines[2].x1, frame.halfWidth, kFileDigits);
        EXPECT_NEAR(lines[2].x2, 0.125, kFileDigits);
        EXPECT_NEAR(lines[2].y2, 0.05, kFileDigits);
    }
}

// A grown Image1 of other proportions shows less height at the same angle: so does the block.
TEST(InsertContent, TheFrameHasTheProportionsOfImage1AtItsSize) {
    CutPicture cut;
    const PictureSize wide{2 * kImage1Width, kImage1Height};
    const PictureFrame frame = FrameByAngleOfView(60, wide.width, wide.height);
    const auto content = BuildInsertContent(cut.scene, cut.view, nullptr, cut.options, wide);
    ASSERT_TRUE(content);
    EXPECT_DOUBLE_EQ(content->InsertScale, 3000 / (2 * frame.halfHeight));
    for (const WrittenLine& l : LinesOf(*content))
        for (const double y : {l.y1, l.y2}) EXPECT_LE(std::abs(y), frame.halfHeight + kFileDigits);
}

TEST(InsertContent, TheVisiblePiecesOfACutPictureAreClippedAtTheFrameToo) {
    CutPicture cut;
    const TLineSet pieces = {{{-2, 0.1, 0}, {-1, 0.1, 0}, 0}, {{-2, 0.1, 0}, {-0.5, 0.1, 0}, 0}};
    const auto content = BuildInsertContent(cut.scene, cut.view, &pieces, cut.options);
    ASSERT_TRUE(content);
    const auto lines = LinesOf(*content);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].x1, -FrameByAngleOfView(60, kImage1Width, kImage1Height).halfWidth, kFileDigits);
    EXPECT_NEAR(lines[0].x2, -0.5, kFileDigits);
}

TEST(InsertContent, ALargerSectionDistanceThatCutsNothingLeavesTheFittedPicture) {
    CutPicture cut;
    cut.scene.RightLines.erase(cut.scene.RightLines.begin() + 2);  // the only line near the eye
    RecomputeProjections(cut.scene, cut.view, cut.options);
    const auto fitted = BuildInsertContent(cut.scene, cut.view);
    cut.options.sectionDistance = 4000;  // nearer than every line left
    const auto same = BuildInsertContent(cut.scene, cut.view, nullptr, cut.options);
    ASSERT_TRUE(fitted && same);
    EXPECT_EQ(DxfOutputText(same->list), DxfOutputText(fitted->list));
    EXPECT_EQ(same->InsertScale, fitted->InsertScale);
}

// Decimals are added until a digit other than 0 shows: 0.049 is 0.0 with one and 0.05 with two,
// and 0.0004 needs four. 0.05 already rounds up to 0.1 because its binary value lies just above
// 0.05.
TEST(InsertCommandText, ScaleWithOneDecimalPointAndNeverZero) {
    const struct {
        double scale;
        const char* text;
    } cases[] = {
        {5.67, "5.7"}, {25000, "25000.0"}, {1, "1.0"},         {5000.04, "5000.0"},
        {0.05, "0.1"}, {0.049, "0.05"},    {0.0004, "0.0004"}, {0.00123, "0.001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertCommand("f.dxf", c.scale), std::string("-INSERT f.dxf\rS ") + c.text + " R 0\r") << c.scale;
}

TEST(InsertCommandText, FileNameWithASpaceIsQuoted) {
    EXPECT_EQ(InsertCommand("C:\\Program Files\\ZEPRA\\zepra_250303_140709.dxf", 1),
              "-INSERT \"C:\\Program Files\\ZEPRA\\zepra_250303_140709.dxf\"\rS 1.0 R 0\r");
}

}  // namespace
