/*
 * Checks looking through a named view: a known name hands over its camera, angles, mode and
 * picture options and leaves lines, switches and the list alone, while an unknown name throws a
 * message that lists the views there are. WithViews builds the documents for both tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "document/NamedViews.h"

namespace {

// Names the views "ビュー 0" up to count - 1, which the expected messages spell out, and turns one
// switch off so that a change to it would be seen.
SceneFileContent WithViews(int count) {
    SceneFileContent content;
    content.scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}};
    content.view.visible[1] = false;
    for (int i = 0; i < count; ++i) content.namedViews.push_back({"ビュー " + std::to_string(i)});
    return content;
}

TEST(NamedViews, TheViewGivesItsCameraAnglesModeAndPictureOptionsAndNothingElse) {
    SceneFileContent content = WithViews(3);
    content.namedViews[1] = {"南 東", 1, 2, 3, 30, -10, true, {true, 500, 90, true}};

    LookThroughNamedView(content, "南 東");

    EXPECT_EQ(std::tuple(content.scene.CameraX, content.scene.CameraY, content.scene.CameraZ), std::tuple(1, 2, 3));
    EXPECT_EQ(std::tuple(content.view.pan, content.view.swing, content.view.parallel), std::tuple(30.0, -10.0, true));
    const PictureOptions& picture = content.picture;
    EXPECT_EQ(std::tuple(picture.hiddenLines, picture.sectionDistance, picture.angleOfView, picture.keepLayers),
              std::tuple(true, 500.0, 90.0, true));
    EXPECT_FALSE(content.view.visible[1]);  // the switches are the scene's
    EXPECT_EQ(content.scene.RightLines.size(), 1u);
    EXPECT_EQ(content.namedViews.size(), 3u);
}

TEST(NamedViews, AnUnknownNameIsSaidWithTheViewsThereAre) {
    const struct {
        int views;
        std::string name;
        std::string message;
    } cases[] = {
        {2, "ビュー 2", "名前付きビュー \"ビュー 2\" はありません（あるのは \"ビュー 0\"、\"ビュー 1\"）"},
        {2, "ビュー  1", "（あるのは \"ビュー 0\"、\"ビュー 1\"）"},  // an exact match only
        {2, "ビュー 1 ", "（あるのは"},
        {0, "南", "名前付きビュー \"南\" はありません（このシーンファイルに名前付きビューはありません）"},
        {25, "北", "、\"ビュー 19\" ほか 5 個）"},
        {1, "\x1B[2J", "名前付きビュー \"\\x1B[2J\" はありません"},
    };
    // The messages are searched for a part, so a case may give just the piece that matters. With
    // 25 views the list stops after "ビュー 19", the twentieth, and counts the other 5. The escape
    // byte in the last name has to appear as the text \x1B.
    for (const auto& c : cases) {
        SceneFileContent content = WithViews(c.views);
        try {
            LookThroughNamedView(content, c.name);
            ADD_FAILURE() << "found " << c.name;
        } catch (const UnknownNamedViewError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(content.scene.CameraX, kDefaultCameraX);
    }
}

}  // namespace
