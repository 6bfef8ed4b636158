/*
 * Checks that the fingerprint follows what a scene file holds and nothing more. Sample builds one
 * small document; the first test applies one change at a time to a fresh copy and expects another
 * fingerprint, and the second changes fields that the file leaves out and expects the same one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/DocumentFingerprint.h"

namespace {

// Holds something for each change below to act on: a layer at index 1 after the "0" that a new
// scene starts with, a right line, a plan line and a named view. The left set stays empty, which
// the swap relies on.
SceneFileContent Sample() {
    SceneFileContent content;
    content.scene.Layers.push_back({"壁", 1});
    content.scene.RightLines.push_back({{0, 0, 0}, {6000, 0, 0}, 0, 1, 256});
    content.scene.PlanLines.push_back({{0, 0, 0}, {0, 4000, 0}, 2, 0, 3});
    content.scene.MaxHeight = 2700;
    content.namedViews.push_back({.name = "南"});
    return content;
}

// Each change of what the file holds changes the fingerprint.
TEST(DocumentFingerprint, EveryPartOfTheFileCounts) {
    const std::uint64_t original = DocumentFingerprint(Sample());
    // The swap moves the same line from the right set to the left, so the fingerprint has to tell
    // which set a line is in, not just its values.
    const std::vector<std::function<void(SceneFileContent&)>> changes = {
        [](SceneFileContent& c) { c.scene.Layers[1].name = "窓"; },
        [](SceneFileContent& c) { c.scene.Layers[1].colour = -1; },
        [](SceneFileContent& c) { c.scene.RightLines[0].edpt.x = 6000.5; },
        [](SceneFileContent& c) { c.scene.RightLines[0].colour = 2; },
        [](SceneFileContent& c) { c.scene.LeftLines = c.scene.RightLines; },
        [](SceneFileContent& c) { std::swap(c.scene.RightLines, c.scene.LeftLines); },
        [](SceneFileContent& c) { c.scene.PlanLines.clear(); },
        [](SceneFileContent& c) { c.scene.CameraZ += 1; },
        [](SceneFileContent& c) { c.scene.MaxHeight = 3000; },
        [](SceneFileContent& c) { c.view.pan = 46; },
        [](SceneFileContent& c) { c.view.swing = -0.5; },
        [](SceneFileContent& c) { c.view.parallel = true; },
        [](SceneFileContent& c) { c.view.visible[2] = false; },
        [](SceneFileContent& c) { c.picture.hiddenLines = true; },
        [](SceneFileContent& c) { c.picture.sectionDistance = 2; },
        [](SceneFileContent& c) { c.picture.angleOfView = 61; },
        [](SceneFileContent& c) { c.picture.keepLayers = true; },
        [](SceneFileContent& c) { c.namedViews[0].name = "北"; },
        [](SceneFileContent& c) { c.namedViews[0].swing = 1; },
        [](SceneFileContent& c) { c.namedViews[0].picture.angleOfView = 30; },
        [](SceneFileContent& c) { c.namedViews.push_back(c.namedViews[0]); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fresh sample each time keeps one change from hiding another.
        SceneFileContent changed = Sample();
        changes[i](changed);
        EXPECT_NE(DocumentFingerprint(changed), original) << "change " << i;
    }
}

TEST(DocumentFingerprint, WhatTheFileDoesNotHoldDoesNotCount) {
    SceneFileContent changed = Sample();
    // Two computed scale and origin values and a computed set: none of them is written to the
    // file.
    changed.scene.Image23Scale = 50;
    changed.scene.Image2OrgX += 10;
    changed.scene.PerspLines = changed.scene.RightLines;
    EXPECT_EQ(DocumentFingerprint(changed), DocumentFingerprint(Sample()));
}

}  // namespace
