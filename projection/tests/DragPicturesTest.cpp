// A drag's frames against the plain redraw: ImageBase23Disp and Toushi from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "projection/CameraControls.h"
#include "projection/DragPictures.h"
#include "projection/Drawing.h"
#include "projection/PictureLines.h"
#include "projection/Projection.h"
#include "PictureHelpers.h"

namespace {

// The three pictures of one way of drawing. A test holds two of these, one for DragPictures and
// one for the plain functions; where they are reused from frame to frame, leftovers of an earlier
// frame would show as a difference.
struct Pictures {
    Canvas image1{kImage1Width, kImage1Height};
    Canvas image2{kImage2Width, kImage2Height};
    Canvas image3{kImage3Width, kImage3Height};
};

// Image equality covers the pixels, so a single differing one fails. EXPECT rather than ASSERT
// lets one run report on all three pictures.
void ExpectSamePictures(const Pictures& drag, const Pictures& plain, const std::string& what) {
    EXPECT_EQ(drag.image1.image(), plain.image1.image()) << what;
    EXPECT_EQ(drag.image2.image(), plain.image2.image()) << what;
    EXPECT_EQ(drag.image3.image(), plain.image3.image()) << what;
}

// Lines on the three faces of a 10 x 8 x 6 m house, some reaching far past it (cut off at the
// pictures' edges), some of no length, some of an unknown view.
Scene House(std::size_t n) {
    // The fixed seed makes the generator repeat itself, so a failure comes back with the same
    // lines on the next run.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> u(0, 10000), step(-400, 400), far(-30000, 30000);
    Scene scene;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = u(random), b = u(random) * 0.6;
        const double da = i % 11 == 0 ? far(random) : step(random), db = i % 7 == 0 ? 0 : step(random);
        // 5 matches neither test below, so such a line takes the right elevation's geometry and
        // goes into RightLines with its 5 intact.
        const std::int32_t men = i % 97 == 0 ? 5 : std::int32_t(i % 3);
        const bool empty = i % 13 == 0;
        const Tacline line = men == 1   ? Tacline{{0, a, b}, {0, a + da, b + db}, men}
                             : men == 2 ? Tacline{{a, b, 0}, {a + da, b + db, 0}, men}
                                        : Tacline{{a, 0, b}, {a + da, 0, b + db}, men};
        TLineSet& set = men == 1 ? scene.LeftLines : men == 2 ? scene.PlanLines : scene.RightLines;
        // An empty line repeats its start point. The random numbers are drawn before this choice,
        // so it does not shift the lines that follow.
        set.push_back(empty ? Tacline{line.stpt, line.stpt, men} : line);
    }
    return scene;
}

struct DragCase {
    const char* what;
    // Total for House, which deals the lines to the three views in turn. Hiding a view takes about
    // a third away: twice kTwoPartLines without the right elevation still leaves about 4/3 of
    // kTwoPartLines to draw.
    std::size_t lines;
    ViewSettings view;
};

// Small scenes draw in one part, large ones in two parts on two threads.
const DragCase kCases[] = {
    {"perspective", 2000, ViewSettings{}},
    {"perspective, two parts", PictureLines::kTwoPartLines + 2001, ViewSettings{}},
    {"parallel, two parts", PictureLines::kTwoPartLines + 2001, ViewSettings{45, -15, true, {true, true, true}}},
    {"left and plan hidden", 3000, ViewSettings{30, 10, false, {true, false, false}}},
    {"right hidden, two parts", PictureLines::kTwoPartLines * 2, ViewSettings{60, -20, false, {false, true, true}}},
    {"no lines", 0, ViewSettings{}},
};

TEST(DragPictures, EveryFrameIsThePlainRedraw) {
    for (const DragCase& c : kCases) {
        // Both scenes hold the same lines and go through the same moves. They are separate so that
        // nothing one way of drawing writes into its Scene can reach the other.
        Scene dragged = House(c.lines), plain = dragged;
        ViewSettings view = c.view;
        // One object serves all four moves of a case, so the frames after the first also test
        // whatever it carries over.
        DragPictures drag;
        Pictures fast, slow;
        // The first point is where the default camera already stands, as (25 - 150) * 200 =
        // -25000; the second puts it at -18000, -15000.
        const int moves[][2] = {{25, 170}, {60, 120}, {120, 90}, {30, 160}};
        for (const auto& [x, y] : moves) {
            dragged.Image2Drag = plain.Image2Drag = true;
            const PlanDragResult moved = MoveCameraInPlanView(dragged, x, y);
            MoveCameraInPlanView(plain, x, y);
            // Only the pan follows the pointer; swing, projection and switches stay as the case
            // set them.
            view.pan = moved.moved ? moved.pan : view.pan;
            drag.DrawFrame(dragged, view, fast.image1, fast.image2, fast.image3);
            ImageBase23Disp(slow.image2, slow.image3, plain, view);
            Toushi(plain, view, slow.image1);
            ExpectSamePictures(fast, slow, std::string(c.what) + " at " + std::to_string(x) + "," + std::to_string(y));
        }
    }
}

TEST(DragPictures, AfterForgetTheFrameShowsTheNewLinesAndScale) {
    Scene scene = House(500);
    ViewSettings view;
    DragPictures drag;
    Pictures fast, slow;
    // This frame is not compared. It shows DragPictures the old lines and scale, without which
    // Forget would have nothing to drop.
    drag.DrawFrame(scene, view, fast.image1, fast.image2, fast.image3);

    scene.PlanLines.push_back({{0, 0, 0}, {9000, 9000, 0}, 2});
    scene.Image23Scale = 90;
    // Forget stands after the last change to the scene and before the next frame, so that frame
    // has to start from the new lines and scale.
    drag.Forget();
    drag.DrawFrame(scene, view, fast.image1, fast.image2, fast.image3);
    ImageBase23Disp(slow.image2, slow.image3, scene, view);
    Toushi(scene, view, slow.image1);
    ExpectSamePictures(fast, slow, "after the change");
}

TEST(DragPictures, ScaleZeroFailsAsTheFullRedrawDoes) {
    Scene scene = House(50);
    scene.Image23Scale = 0;
    DragPictures drag;
    Pictures fast, slow;
    EXPECT_THROW(drag.DrawFrame(scene, ViewSettings{}, fast.image1, fast.image2, fast.image3), ZeroDivideError);
    EXPECT_THROW(ImageBase23Disp(slow.image2, slow.image3, scene, ViewSettings{}), ZeroDivideError);
    // The plain side never draws image1, so the drag's image1 must still equal a new canvas: the
    // failure may leave no perspective in it. The two camera views must match as far as they got.
    ExpectSamePictures(fast, slow, "scale 0");
}

// The eye inside the house, where the perspective cuts many lines, in one part and in two:
// each frame is the plain redraw, and the fast projection's computed set is the recompute's.
TEST(DragPictures, ACameraInsideTheHouseCutsAsTheRecomputeDoes) {
    // std::size_t(3000) matches the type of the second element, as a braced list in a range-for
    // needs one common type.
    for (const std::size_t lines : {std::size_t(3000), PictureLines::kTwoPartLines * 2}) {
        Scene scene = House(lines);
        // At pan 30 the right wall, y = 0, runs from behind the eye to in front of it. Before the
        // swing, its depth at x = 0 is -5000 * 0.87 - 3000 * 0.5, about -5800, and at x = 10000
        // about 2800.
        scene.CameraX = 5000;
        scene.CameraY = 3000;
        scene.CameraZ = 1600;
        const ViewSettings view{30, 5, false, {true, false, true}};
        DragPictures drag;
        Pictures fast, slow;
        drag.DrawFrame(scene, view, fast.image1, fast.image2, fast.image3);
        ImageBase23Disp(slow.image2, slow.image3, scene, view);
        Toushi(scene, view, slow.image1);
        ExpectSamePictures(fast, slow, "inside, " + std::to_string(lines));
        // Two blank pictures would be equal too, so the perspective must hold some aqua.
        EXPECT_FALSE(PixelsOf(slow.image1.image(), colors::aqua).empty());

        // A copy, because the recompute's result is read from the same PerspLines.
        const TLineSet projected = scene.PerspLines;
        RecomputeProjections(scene, view);
        // At least one line has to be cut away, or the case would not reach the cutting at all.
        EXPECT_GT(std::count_if(projected.begin(), projected.end(), IsCutAway), 0);
        // The sizes come first because the loop indexes both sets with one counter. The values are
        // then compared exactly, with no tolerance, and ASSERT ends the test at the first line
        // that differs.
        ASSERT_EQ(projected.size(), scene.PerspLines.size()) << lines;
        for (std::size_t i = 0; i < projected.size(); ++i) {
            ASSERT_EQ(projected[i].stpt.x, scene.PerspLines[i].stpt.x) << i;
            ASSERT_EQ(projected[i].edpt.y, scene.PerspLines[i].edpt.y) << i;
            ASSERT_EQ(projected[i].men, scene.PerspLines[i].men) << i;
        }
    }
}

}  // namespace
