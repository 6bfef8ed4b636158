/*
 * Checks how the contents of a DXF file end up as lines of one view of a scene. Each test writes a
 * small file into a temporary folder, places it through AddViewFromFile with a pick point and a
 * distance, and then looks at the view's lines and the scene's MaxHeight. Write supplies the
 * section frame around the entities, so a test spells out just the records it is about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "workflows/SceneFromViews.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class SceneFromViews : public testing::Test {
protected:
    TempFolder folder{"views"};
    // Refers into folder, so folder has to stay declared before it.
    const fs::path& dir = folder.Path();

    std::string Write(const std::string& name, const std::string& entities) {
        const fs::path path = dir / name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its name is returned.
        std::ofstream(path) << "  0\nSECTION\n  2\nENTITIES\n" << entities << "  0\nENDSEC\n  0\nEOF\n";
        return path.string();
    }
};

// Coordinates come as text, not numbers, so that a test can also write one that does not parse.
std::string LineEntity(const char* x1, const char* y1, const char* x2, const char* y2) {
    return std::string("  0\nLINE\n  8\n0\n 10\n") + x1 + "\n 20\n" + y1 + "\n 30\n0\n 11\n" + x2 + "\n 21\n" + y2 +
           "\n 31\n0\n";
}

const std::string kCircle = "  0\nCIRCLE\n  8\n0\n 10\n500\n 20\n1500\n 30\n0\n 40\n400\n";

TEST_F(SceneFromViews, PlacesLinesAndFlattenedCurvesOfTheFile) {
    const std::string file = Write("right.dxf", LineEntity("100", "50", "1100", "50") + kCircle);
    Scene scene;
    // The pick (100, 50) becomes the origin, so the line's end 1100 lands at x = 1000, and the
    // distance 500 becomes y = -500. The file's y turns into height.
    const std::size_t placed = AddViewFromFile(scene, CaptureView::Right, file, {100, 50, 0}, 500);
    EXPECT_GT(placed, 1u + 30u);  // the line and the circle's 10-degree chords
    ASSERT_EQ(scene.RightLines.size(), placed);
    EXPECT_NEAR(scene.RightLines[0].edpt.x, 1000, 1e-9);
    EXPECT_NEAR(scene.RightLines[0].edpt.y, -500, 1e-9);
    EXPECT_NEAR(scene.MaxHeight, 1850, 1e-6);  // top of the circle, 1900 - 50
    EXPECT_TRUE(scene.LeftLines.empty());
}

TEST_F(SceneFromViews, AppendsToTheViewAndKeepsMaxHeightWhileAppending) {
    const std::string tall = Write("tall.dxf", LineEntity("0", "0", "0", "3000"));
    const std::string low = Write("low.dxf", LineEntity("0", "0", "1000", "500"));
    Scene scene;
    scene.MaxHeight = 9999;  // left over from a view that was since cleared
    AddViewFromFile(scene, CaptureView::Left, tall, {0, 0, 0}, 0);
    EXPECT_EQ(scene.MaxHeight, 3000);  // an empty view starts afresh
    AddViewFromFile(scene, CaptureView::Left, low, {0, 0, 0}, 0);
    EXPECT_EQ(scene.LeftLines.size(), 2u);
    EXPECT_EQ(scene.MaxHeight, 3000);
    // A plan lies flat at the distance given, here z = 3000.
    AddViewFromFile(scene, CaptureView::Plan, low, {0, 0, 0}, scene.MaxHeight);
    EXPECT_NEAR(scene.PlanLines[0].stpt.z, 3000, 1e-9);
}

TEST_F(SceneFromViews, MissingFileOrNoLinesLeavesTheViewAlone) {
    Scene scene;
    scene.PlanLines = {{{1, 2, 3}, {4, 5, 6}, 2}};
    const std::string textOnly = Write("text.dxf", "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n100\n  1\nPLAN\n");
    for (const std::string& file : {(dir / "absent.dxf").string(), textOnly}) {
        EXPECT_EQ(AddViewFromFile(scene, CaptureView::Plan, file, {0, 0, 0}, 0), 0u);
        EXPECT_EQ(scene.PlanLines.size(), 1u);
    }
}

TEST_F(SceneFromViews, MalformedFileIsReportedAndWhatWasReadIsPlaced) {
    // The second line's x holds the letter O between its digits, so the first line is read before
    // the fault is met.
    const std::string file = Write("bad.dxf", LineEntity("0", "0", "100", "0") + LineEntity("0", "0", "1O0", "0"));
    Scene scene;
    std::vector<std::string> reports;
    AddViewFromFile(scene, CaptureView::Plan, file, {0, 0, 0}, 0,
                    [&](const std::string& text) { reports.push_back(text); });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("1O0"), std::string::npos);
    // Only a lower bound: the test leaves open whether the malformed line itself is kept.
    EXPECT_GE(scene.PlanLines.size(), 1u);
    EXPECT_NEAR(scene.PlanLines[0].edpt.x, 100, 1e-9);
}

}  // namespace
