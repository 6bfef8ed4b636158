// Image1 with 画層を保つ: each line in its own colour, or in its layer's.
#include <gtest/gtest.h>

#include "PictureHelpers.h"
#include "projection/AciColours.h"
#include "projection/Drawing.h"
#include "projection/PictureLines.h"
#include "projection/Projection.h"

namespace {

const QColor kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

// Three lines apart: red of its own on layer WALL (blue), BYLAYER on WALL, and BYBLOCK.
Scene ThreeLines() {
    Scene scene;
    // Lines refer to a layer by its position in Layers. Those on WALL use 1, so this relies on a
    // fresh Scene already holding one layer; were WALL at 0, the BYLAYER line would not come out
    // blue.
    scene.Layers.push_back({"WALL", 5});
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0, 1, 1},
                        {{0, 0, 1500}, {6000, 0, 1500}, 0, 1, kColourByLayer},
                        {{0, 0, 3000}, {6000, 0, 3000}, 0, 0, kColourByBlock}};
    return scene;
}

TEST(LayerColours, EachLineIsDrawnInItsOwnOrItsLayersColourAndByBlockAsWhite) {
    Scene scene = ThreeLines();
    Canvas image1(kImage1Width, kImage1Height);
    PictureOptions options;
    options.keepLayers = true;
    Toushi(scene, ViewSettings{}, image1, options);
    EXPECT_FALSE(PixelsOf(image1.image(), kRed).empty());
    EXPECT_FALSE(PixelsOf(image1.image(), kBlue).empty());
    EXPECT_FALSE(PixelsOf(image1.image(), kWhite).empty());
    // Aqua is the colour of the perspective wireframe when layers are not kept, so finding none
    // shows that no line fell back to it.
    EXPECT_TRUE(PixelsOf(image1.image(), colors::aqua).empty());
}

TEST(LayerColours, TheColouredPictureHasThePixelsOfTheWireframe) {
    Scene scene = ThreeLines();
    Canvas plain(kImage1Width, kImage1Height), coloured(kImage1Width, kImage1Height);
    Toushi(scene, ViewSettings{}, plain);
    PictureOptions options;
    options.keepLayers = true;
    Toushi(scene, ViewSettings{}, coloured, options);
    // Where the wireframe has a line, the coloured picture has one too, and nowhere else.
    const QImage a = plain.image(), b = coloured.image();
    // Only black against not black is compared: the two pictures may differ in colour but not in
    // shape.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y) == colors::black.rgb(), b.pixel(x, y) == colors::black.rgb()) << x << "," << y;
}

TEST(LayerColours, ColourNumbersFollowTheColourIndex) {
    // 0 and 300 give white, while -1 gives the same red as 1.
    const struct {
        int aci;
        QColor rgb;
    } cases[] = {{1, kRed}, {3, kGreen}, {5, kBlue}, {7, kWhite}, {0, kWhite}, {-1, kRed}, {300, kWhite},
                 {8, QColor(128, 128, 128)}, {255, kWhite}};
    for (const auto& c : cases) EXPECT_EQ(AciRgb(c.aci), c.rgb.rgb()) << c.aci;
}

TEST(LayerColours, ALineOfALayerThatTheTableLacksTakesWhite) {
    // Layer 9 is past the end of both tables. The second table ends in a red layer, so clamping
    // the index to the last entry would give red and fail.
    const Tacline line{{0, 0, 0}, {1, 0, 0}, 0, 9, kColourByLayer};
    EXPECT_EQ(LineColour(line, {{"0", 7}}), kWhite.rgb());
    EXPECT_EQ(LineColour(line, {{"0", 7}, {"A", 1}}), kWhite.rgb());
}

}  // namespace
