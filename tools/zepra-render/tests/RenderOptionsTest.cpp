#include <gtest/gtest.h>

#include "RenderOptions.h"

namespace {

TEST(RenderOptions, ReadsEveryOptionIncludingNegativeValues)
{
    const RenderOptions o = ParseRenderOptions({"--view", "right", "a.dxf", "100,50,0", "500",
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
    EXPECT_EQ(o.cameraX, -25000);
    EXPECT_EQ(o.cameraY, -20000);
    EXPECT_EQ(o.cameraZ, 1600);
    EXPECT_EQ(o.view.pan, 30.5);
    EXPECT_EQ(o.view.swing, -10);
    EXPECT_TRUE(o.view.parallel);
    EXPECT_TRUE(o.view.visible[0]);
    EXPECT_FALSE(o.view.visible[1]);
    EXPECT_TRUE(o.view.visible[2]);
    EXPECT_EQ(o.pngPath, "o.png");
    EXPECT_EQ(o.dxfPath, "o.dxf");
    EXPECT_TRUE(o.print);
}

TEST(RenderOptions, DefaultsAreTheWindowsStart)
{
    const RenderOptions o = ParseRenderOptions({});
    EXPECT_EQ(o.cameraX, -25000);
    EXPECT_EQ(o.cameraY, -25000);
    EXPECT_EQ(o.cameraZ, 1600);
    EXPECT_EQ(o.view.pan, 45);
    EXPECT_EQ(o.view.swing, 0);
    EXPECT_FALSE(o.view.parallel);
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
