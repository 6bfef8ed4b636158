/*
 * Copies the camera, pan, swing, projection and picture options of a named view over the
 * document's current ones. The name must match exactly; if none does, an UnknownNamedViewError
 * lists names that exist, and the content stays unchanged.
 */
#include "document/NamedViews.h"

#include <algorithm>
#include <string>

#include "text/ShownText.h"

namespace {

// Enough to spot a misspelt name; a file may hold thousands.
constexpr std::size_t kNamesShown = 20;

std::string ViewsThereAre(const std::vector<NamedView>& views) {
    if (views.empty()) return "このシーンファイルに名前付きビューはありません";
    std::string names = "あるのは ";
    const std::size_t shown = std::min(views.size(), kNamesShown);
    for (std::size_t i = 0; i < shown; ++i) names += (i == 0 ? "" : "、") + text::QuotedText(views[i].name);
    // With 25 views, 20 names are listed and the other 5 are only counted.
    if (views.size() > shown) names += " ほか " + std::to_string(views.size() - shown) + " 個";
    return names;
}

}  // namespace

void LookThroughNamedView(SceneFileContent& content, std::string_view name) {
    const auto view = std::find_if(content.namedViews.begin(), content.namedViews.end(),
                                   [&](const NamedView& v) { return v.name == name; });
    if (view == content.namedViews.end())
        throw UnknownNamedViewError("名前付きビュー " + text::QuotedText(name) + " はありません（" +
                                    ViewsThereAre(content.namedViews) + "）");
    // Layers, lines, MaxHeight and the visible flags keep their values, since a named view does
    // not carry them.
    content.scene.CameraX = view->CameraX;
    content.scene.CameraY = view->CameraY;
    content.scene.CameraZ = view->CameraZ;
    content.view.pan = view->pan;
    content.view.swing = view->swing;
    content.view.parallel = view->parallel;
    content.picture = view->picture;
}
