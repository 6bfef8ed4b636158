/*
 * Checks the editing of the named view list: making a view from the scene, putting it in, finding
 * and renaming it. The lists are built through PutNamedView or by hand, and refusals are expected
 * as std::invalid_argument with the list left as it was. The limits come from SceneFile.h, so the
 * tests follow them when they change.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "document/NamedViewList.h"
#include "document/NamedViews.h"

namespace {

// Only the name and pan are set; pan serves as a mark that tells which of two views of one name is
// in the list.
NamedView View(const std::string& name, double pan) {
    NamedView view;
    view.name = name;
    view.pan = pan;
    return view;
}

TEST(NamedViewList, AViewMadeFromTheSceneLooksThroughItAgainWithoutTheSwitches) {
    Scene scene;
    scene.CameraX = 1200;
    scene.CameraY = -3400;
    scene.CameraZ = 5600;
    ViewSettings view;
    view.pan = 12.5;
    view.swing = -7.25;
    view.parallel = true;
    // These values differ from the defaults, so a field that is not carried over shows up below.
    const PictureOptions picture{.hiddenLines = true, .sectionDistance = 800, .angleOfView = 75, .keepLayers = true};
    const NamedView named = ViewOfScene("南東", scene, view, picture);

    SceneFileContent other;
    // Set before looking through the view, so that the check further down would notice a switch
    // being overwritten.
    other.view.visible[1] = false;
    other.namedViews = {named};
    LookThroughNamedView(other, "南東");
    const Scene& otherScene = other.scene;
    const ViewSettings& otherView = other.view;
    const PictureOptions& otherPicture = other.picture;
    EXPECT_EQ(otherScene.CameraX, 1200);
    EXPECT_EQ(otherScene.CameraY, -3400);
    EXPECT_EQ(otherScene.CameraZ, 5600);
    EXPECT_EQ(otherView.pan, 12.5);
    EXPECT_EQ(otherView.swing, -7.25);
    EXPECT_TRUE(otherView.parallel);
    EXPECT_FALSE(otherView.visible[1]);  // the views' switches are the document's, not the view's
    EXPECT_TRUE(otherPicture.hiddenLines);
    EXPECT_EQ(otherPicture.sectionDistance, 800);
    EXPECT_EQ(otherPicture.angleOfView, 75);
    EXPECT_TRUE(otherPicture.keepLayers);
}

TEST(NamedViewList, PutReplacesTheViewOfItsNameWhereItWas) {
    std::vector<NamedView> views{View("a", 1), View("b", 2)};
    // The first put meets "a" and replaces it at index 0; the second finds no "c" and appends it
    // at index 2, giving three views, not four.
    PutNamedView(views, View("a", 3));
    PutNamedView(views, View("c", 4));
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].name, "a");
    EXPECT_EQ(views[0].pan, 3);
    EXPECT_EQ(views[2].name, "c");
    EXPECT_EQ(FindNamedView(views, "b"), 1u);
    EXPECT_EQ(FindNamedView(views, "B"), std::nullopt);
}

TEST(NamedViewList, NamesThatTheFileCannotHoldAreRefused) {
    std::vector<NamedView> views;
    const std::string longest(kLongestViewName, 'x');
    PutNamedView(views, View(longest, 0));
    // Characters are counted, not bytes: 256 three-byte characters are a good name.
    std::string japanese;
    for (std::size_t i = 0; i < kLongestViewName; ++i) japanese += "南";
    PutNamedView(views, View(japanese, 0));
    // An empty name, 257 ASCII characters, bytes that are not UTF-8, and 257 three-byte
    // characters.
    for (const std::string& bad : {std::string(), longest + "x", std::string("\xff\xfe"), japanese + "南"}) {
        EXPECT_TRUE(NamedViewNameProblem(bad)) << bad;
        EXPECT_THROW(PutNamedView(views, View(bad, 0)), std::invalid_argument) << bad;
    }
    // Just the two good names went in; the four refusals added nothing.
    EXPECT_EQ(views.size(), 2u);
}

TEST(NamedViewList, TheListStopsAtTheMostTheFileHolds) {
    std::vector<NamedView> views;
    // The names are the indices, "0" to "9999", so the view "7" is found at index 7 below.
    for (std::size_t i = 0; i < kMostNamedViews; ++i) PutNamedView(views, View(std::to_string(i), 0));
    EXPECT_THROW(PutNamedView(views, View("one more", 0)), std::invalid_argument);
    PutNamedView(views, View("7", 9));  // a replacement still goes in
    EXPECT_EQ(views[7].pan, 9);
}

TEST(NamedViewList, RenameRefusesTheNameOfAnotherView) {
    std::vector<NamedView> views{View("a", 1), View("b", 2)};
    RenameNamedView(views, 0, "a");  // its own name: nothing changes
    EXPECT_THROW(RenameNamedView(views, 0, "b"), std::invalid_argument);
    EXPECT_THROW(RenameNamedView(views, 0, ""), std::invalid_argument);
    RenameNamedView(views, 1, "北");
    EXPECT_EQ(views[0].name, "a");
    EXPECT_EQ(views[1].name, "北");
}

}  // namespace
