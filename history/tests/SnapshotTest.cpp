/*
 * Checks the capture, the restore and the comparison of snapshots on small scenes built in memory.
 * The tests change a scene or a snapshot after a capture and look at which sets are still shared,
 * which values come back and which differences count as work.
 */
#include "history/Snapshot.h"

#include <gtest/gtest.h>

namespace {

// The left elevation stays empty, so the tests cover an empty set too.
Scene SceneOfLines(std::size_t n) {
    Scene scene;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = double(i);
        scene.RightLines.push_back({{x, 0, 0}, {x, 0, 2700}, 0});
        scene.PlanLines.push_back({{x, 0, 3000}, {x, 8000, 3000}, 2});
    }
    return scene;
}

TEST(SnapshotTest, ASetThatStaysTheSameIsSharedAndAChangedOneIsCopied) {
    Scene scene = SceneOfLines(1000);
    const Snapshot first = SnapshotOfScene(scene, nullptr);
    scene.CameraX = -12000;
    scene.PlanLines.back().edpt.y = 8001;
    const Snapshot second = SnapshotOfScene(scene, &first);

    // These compare the shared pointers, not the lines: equal means one set held by both
    // snapshots.
    EXPECT_EQ(second.RightLines, first.RightLines);
    EXPECT_EQ(second.LeftLines, first.LeftLines);
    EXPECT_NE(second.PlanLines, first.PlanLines);
    EXPECT_EQ(second.PlanLines->back().edpt.y, 8001);
    EXPECT_EQ(first.PlanLines->back().edpt.y, 8000) << "the earlier snapshot keeps its lines";
    EXPECT_EQ(second.CameraX, -12000);
    EXPECT_FALSE(SameWork(first, second));
}

TEST(SnapshotTest, RestoringPutsTheSceneBackAndCopiesOnlyTheSetsThatDiffer) {
    Scene scene = SceneOfLines(100);
    scene.Layers.push_back({"壁", 3});
    scene.MaxHeight = 2700;
    const Snapshot before = SnapshotOfScene(scene, nullptr);

    scene.PlanLines.clear();
    scene.Layers.pop_back();
    scene.MaxHeight = 0;
    scene.CameraZ = 1200;
    scene.Image2CamX = 40;
    scene.Image3CamY = 100;
    scene.Image23Scale = 50;
    scene.Image2OrgY = 60;
    scene.Image3OrgX = 90;
    const Tacline* rightLines = scene.RightLines.data();
    RestoreScene(before, scene);

    EXPECT_EQ(scene.RightLines.data(), rightLines) << "a set with the same lines is not copied";
    EXPECT_TRUE(SameLines(scene.PlanLines, *before.PlanLines));
    EXPECT_TRUE(SameWork(SnapshotOfScene(scene, nullptr), before));
    // The layer that a new Scene starts with and the one added above.
    EXPECT_EQ(scene.Layers.size(), 2u);
    EXPECT_EQ(scene.MaxHeight, 2700);
    EXPECT_EQ(scene.CameraZ, kDefaultCameraZ);
    // The scene was captured with these fields untouched, so 25, 130, 45 and 150 are the values a
    // new Scene starts with.
    EXPECT_EQ(scene.Image2CamX, 25);
    EXPECT_EQ(scene.Image3CamY, 130);
    EXPECT_EQ(scene.Image23Scale, kDefaultImage23Scale);
    EXPECT_EQ(scene.Image2OrgY, 45);
    EXPECT_EQ(scene.Image3OrgX, 150);
}

TEST(SnapshotTest, LinesAreTheSameOnlyBitForBit) {
    const TLineSet a{{{0, 0, 0}, {1, 0, 0}, 0}};
    TLineSet b = a;
    EXPECT_TRUE(SameLines(a, b));
    // Equal to 0 as a number, but the sign bit differs, and the bytes are what is compared.
    b[0].stpt.x = -0.0;
    EXPECT_FALSE(SameLines(a, b));
    b = a;
    b[0].colour = 3;
    EXPECT_FALSE(SameLines(a, b));
    EXPECT_FALSE(SameLines(a, {}));
}

TEST(SnapshotTest, TheWorkLeavesOutTheTextsButTheWholeSnapshotHasThem) {
    const Scene scene = SceneOfLines(3);
    Snapshot a = SnapshotOfScene(scene, nullptr);
    Snapshot b = SnapshotOfScene(scene, &a);
    // A text that is no number, with view.pan left as it was: the texts differ and the work does
    // not.
    b.texts.pan = "4x";
    b.drawing.planForPan = true;
    EXPECT_TRUE(SameWork(a, b));
    EXPECT_FALSE(a == b);

    // Starting again from a before each change shows that the one difference is enough by itself.
    b = a;
    b.options.hiddenLines = true;
    EXPECT_FALSE(SameWork(a, b));
    b = a;
    b.view.visible[2] = false;
    EXPECT_FALSE(SameWork(a, b));
    b = a;
    // Relies on a new Scene having a first layer whose colour is not 1.
    b.Layers[0].colour = 1;
    EXPECT_FALSE(SameWork(a, b));
}

}  // namespace
