/*
 * Makes, finds, checks and edits the named views of a list, in which a name identifies one view.
 * Putting and renaming both run the name through NamedViewNameProblem first and throw
 * std::invalid_argument with its message before the list is touched. Names are compared byte for
 * byte.
 */
#include "document/NamedViewList.h"

#include <algorithm>
#include <stdexcept>

#include "SceneNameText.h"

NamedView ViewOfScene(const std::string& name, const Scene& scene, const ViewSettings& view,
                      const PictureOptions& picture) {
    return {name, scene.CameraX, scene.CameraY, scene.CameraZ, view.pan, view.swing, view.parallel, picture};
}

std::optional<std::size_t> FindNamedView(const std::vector<NamedView>& views, const std::string& name) {
    const auto found = std::find_if(views.begin(), views.end(), [&](const NamedView& v) { return v.name == name; });
    if (found == views.end()) return std::nullopt;
    return static_cast<std::size_t>(found - views.begin());
}

std::optional<std::string> NamedViewNameProblem(const std::string& name) {
    if (name.empty()) return "ビューの名前を入れてください";
    if (!WrittenName(name)) return "ビューの名前に使えない文字があります";
    if (NameLength(name) > kLongestViewName)
        return "ビューの名前が長すぎます（" + std::to_string(kLongestViewName) + " 文字まで）";
    return std::nullopt;
}

namespace {

void CheckName(const std::string& name) {
    if (const auto problem = NamedViewNameProblem(name)) throw std::invalid_argument(*problem);
}

}  // namespace

void PutNamedView(std::vector<NamedView>& views, NamedView view) {
    CheckName(view.name);
    // A view of the same name is replaced at its position, so indexes stay valid and a full list
    // still accepts it.
    if (const auto index = FindNamedView(views, view.name)) {
        views[*index] = std::move(view);
        return;
    }
    if (views.size() >= kMostNamedViews)
        throw std::invalid_argument("ビューは " + std::to_string(kMostNamedViews) + " 個までです");
    views.push_back(std::move(view));
}

void RenameNamedView(std::vector<NamedView>& views, std::size_t index, const std::string& name) {
    CheckName(name);
    const auto other = FindNamedView(views, name);
    // Giving a view the name it already has is allowed; at() below throws std::out_of_range for an
    // index past the end.
    if (other && *other != index) throw std::invalid_argument("「" + name + "」という名前のビューはもうあります");
    views.at(index).name = name;
}
