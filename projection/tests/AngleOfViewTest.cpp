// A perspective that the section cuts is framed by the angle of view and clipped at its border.
#include <gtest/gtest.h>

#include <optional>

#include "PictureHelpers.h"
#include "projection/Drawing.h"
#include "projection/PictureFrame.h"
#include "projection/Projection.h"

namespace {

struct ClipCase {
    const char* what;
    Tacline line;
    std::optional<Tacline> expected;
};

// The frame |x| <= 2, |y| <= 1.
const ClipCase kClipCases[] = {
    {"inside", {{-1.5, 0.25, 0}, {1.75, -0.5, 0}, 0}, Tacline{{-1.5, 0.25, 0}, {1.75, -0.5, 0}, 0}},
    {"out through the right edge", {{0, 0, 0}, {4, 1, 0}, 0}, Tacline{{0, 0, 0}, {2, 0.5, 0}, 0}},
    {"in through the top edge", {{0, 3, 0}, {0, 0, 0}, 0}, Tacline{{0, 1, 0}, {0, 0, 0}, 0}},
    {"across the whole frame", {{-10, 0, 0}, {10, 0, 0}, 0}, Tacline{{-2, 0, 0}, {2, 0, 0}, 0}},
    {"past a corner", {{1, 3, 0}, {3, 1, 0}, 0}, std::nullopt},
    {"along an edge outside", {{-1, 1.5, 0}, {1, 1.5, 0}, 0}, std::nullopt},
    {"wholly to the left", {{-5, 0, 0}, {-3, 0.5, 0}, 0}, std::nullopt},
};

TEST(ClipToFrame, KeepsThePartInsideTheFrame) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.what);
        const std::optional<Tacline> clipped = ClipToFrame(c.line, PictureFrame{2, 1});
        ASSERT_EQ(clipped.has_value(), c.expected.has_value());
        if (!clipped) continue;
        EXPECT_DOUBLE_EQ(clipped->stpt.x, c.expected->stpt.x);
        EXPECT_DOUBLE_EQ(clipped->stpt.y, c.expected->stpt.y);
        EXPECT_DOUBLE_EQ(clipped->edpt.x, c.expected->edpt.x);
        EXPECT_DOUBLE_EQ(clipped->edpt.y, c.expected->edpt.y);
    }
}

// From the eye at the origin looking along +x: a post 1000 ahead from 500 below the eye to 500
// above it has the picture x = 0, y from -0.5 to 0.5; drawn upward, its top pixel is left out,
// so the rows below are checked.
Scene PostAhead(bool withALineBehindTheEye) {
    Scene scene;
    scene.CameraX = scene.CameraY = scene.CameraZ = 0;
    scene.RightLines = {{{1000, 0, -500}, {1000, 0, 500}, 0}};
    if (withALineBehindTheEye) scene.PlanLines = {{{-100, 50, 0}, {-50, 80, 0}, 2}};
    return scene;
}

const ViewSettings kAlongX{0, 0, false, {true, true, true}};

bool AquaAt(const Canvas& image1, int column, int row) {
    return image1.image().pixelColor(column, row) == colors::aqua;
}

TEST(AngleOfView, FramesACutPictureAndLeavesAnUncutOneFitted) {
    Canvas fitted(kImage1Width, kImage1Height), sixty(kImage1Width, kImage1Height), ninety(kImage1Width, kImage1Height);
    Scene whole = PostAhead(false);
    Toushi(whole, kAlongX, fitted, PictureOptions{.angleOfView = 90});  // nothing cut: the angle plays no part
    // Fitted, the post's height is 1/1.2 of the picture: 135 pixels each way from row 163.
    EXPECT_TRUE(AquaAt(fitted, 164, 163 + 135));
    EXPECT_FALSE(AquaAt(fitted, 164, 163 + 137));

    Scene cut = PostAhead(true);
    Toushi(cut, kAlongX, sixty, PictureOptions{.angleOfView = 60});
    // 0.5 at 2 tan 30° / 329 units a pixel: 142 pixels.
    EXPECT_TRUE(AquaAt(sixty, 164, 163 + 142));
    EXPECT_FALSE(AquaAt(sixty, 164, 163 + 144));
    Toushi(cut, kAlongX, ninety, PictureOptions{.angleOfView = 90});
    // At 2 / 329 units a pixel: 82 pixels.
    EXPECT_TRUE(AquaAt(ninety, 164, 163 + 82));
    EXPECT_FALSE(AquaAt(ninety, 164, 163 + 84));
    EXPECT_EQ(PixelsOf(ninety.image(), colors::aqua).size(), 82u + 82u);
}

// A line that runs a million picture widths past both borders is drawn across the picture.
TEST(AngleOfView, ClipsAtThePicturesBorder) {
    Scene scene = PostAhead(true);
    scene.RightLines.push_back({{1000, -1e9, 0}, {1000, 1e9, 0}, 0});
    Canvas image1(kImage1Width, kImage1Height);
    Toushi(scene, kAlongX, image1);
    for (int column = 0; column < kImage1Width; ++column) EXPECT_TRUE(AquaAt(image1, column, 163)) << column;
}

// The hidden-line picture keeps the wireframe's frame: with every line a visible piece of its
// own it is the wireframe, cut by the section or not.
TEST(AngleOfView, TheHiddenLinePictureIsFramedAsTheWireframe) {
    for (const bool cut : {false, true}) {
        Scene scene = PostAhead(cut);
        Canvas wireframe(kImage1Width, kImage1Height), pieces(kImage1Width, kImage1Height);
        const PictureOptions options{.angleOfView = 90};
        Toushi(scene, kAlongX, wireframe, options);
        DrawVisiblePieces(pieces, scene, kAlongX, scene.PerspLines, options);
        EXPECT_EQ(pieces.image(), wireframe.image()) << cut;
    }
}

}  // namespace
