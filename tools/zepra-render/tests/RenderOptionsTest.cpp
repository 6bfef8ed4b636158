#include <gtest/gtest.h>

#include <tuple>

#include "RenderOptions.h"

namespace {

TEST(RenderOptions, ReadsEveryOptionIncludingNegativeValues)
{
    const RenderOptions o = ParseRenderOptions({"--scene", "家 1.scene", "--view", "right", "a.dxf", "100,50,0", "500",
                                                "--view", "plan", "b.dxf", "-14000.5,0,0", "-3000",
                                                "--camera", "-25000,-20000,1600", "--pan", "30.5",
                                                "--swing", "-10", "--parallel", "--hide", "left",
                                                "--png", "o.png", "--dxf", "o.dxf", "--print"});
    ASSERT_EQ(o.views.size(), 2u);
    EXPECT_EQ(o.views[0].view, CaptureView::Right);
    EXPECT_EQ(o.views[0].file, "a.dxf");
    EXPECT_EQ(o.views[0].base.x, 100);
    EXPECT_EQ(o.views[0].d, 500);
    EXPECT_EQ(o.views[1].view, CaptureView::Plan);
    EXPECT_EQ(o.views[1].base.x, -14000.5);
    EXPECT_EQ(o.views[1].d, -3000);
    EXPECT_EQ(o.scenePath, "家 1.scene");
    EXPECT_EQ(o.camera, (std::array<std::int32_t, 3>{-25000, -20000, 1600}));
    EXPECT_EQ(o.pan, 30.5);
    EXPECT_EQ(o.swing, -10);
    EXPECT_TRUE(o.parallel);
    EXPECT_FALSE(o.hidden[0]);
    EXPECT_TRUE(o.hidden[1]);
    EXPECT_FALSE(o.hidden[2]);
    EXPECT_EQ(o.pngPath, "o.png");
    EXPECT_EQ(o.dxfPath, "o.dxf");
    EXPECT_TRUE(o.print);
}

// What the scene file holds stays unless an option replaces it.
TEST(RenderOptions, GivenOptionsReplaceTheScenesValues)
{
    Scene fromFile;
    fromFile.CameraX = 1;
    fromFile.CameraY = 2;
    fromFile.CameraZ = 3;
    ViewSettings fileView;
    fileView.pan = 30;
    fileView.swing = 5;
    fileView.parallel = true;

    Scene scene = fromFile;
    ViewSettings view = fileView;
    ApplyRenderOptions(ParseRenderOptions({}), scene, view);
    EXPECT_EQ(std::tuple(scene.CameraX, scene.CameraY, scene.CameraZ), std::tuple(1, 2, 3));
    EXPECT_EQ(std::tuple(view.pan, view.swing, view.parallel), std::tuple(30.0, 5.0, true));
    EXPECT_TRUE(view.visible[0] && view.visible[1] && view.visible[2]);

    ApplyRenderOptions(ParseRenderOptions({"--camera", "4,5,6", "--pan", "10", "--hide", "left"}), scene, view);
    EXPECT_EQ(std::tuple(scene.CameraX, scene.CameraY, scene.CameraZ), std::tuple(4, 5, 6));
    EXPECT_EQ(std::tuple(view.pan, view.swing, view.parallel), std::tuple(10.0, 5.0, true));
    EXPECT_FALSE(view.visible[1]);
}

TEST(RenderOptions, RejectsWhatItCannotRead)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"stray"},
        {"--pan"},
        {"--pan", "abc"},
        {"--pan", "1,5"},  // numbers on the command line always take a point
        {"--swing", "--png"},
        {"--camera", "1,2"},
        {"--camera", "1.5,2,3"},
        {"--camera", "1,2,3,4"},
        {"--view", "top", "a.dxf", "0,0,0", "0"},
        {"--view", "right", "a.dxf", "0,0,0"},
        {"--view", "right", "a.dxf", "0,0", "0"},
        {"--view", "right", "a.dxf", "0,0,0", "x"},
        {"--hide", "front"},
    };
    for (const auto& args : bad)
        EXPECT_THROW(ParseRenderOptions(args), UsageError) << testing::PrintToString(args);
}

}  // namespace
