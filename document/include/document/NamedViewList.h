#pragma once
// The list of a document's named views as the window edits it: views made from what the
// window shows, put in, renamed. The list keeps the rules that the scene file
// holds it to (names not empty, unique, at most kLongestViewName characters, at most
// kMostNamedViews of them), so that a document with its views can always be saved.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/SceneFile.h"

// The view of the scene as the camera, the angles, the mode and the picture options show it.
NamedView ViewOfScene(const std::string& name, const Scene& scene, const ViewSettings& view,
                      const PictureOptions& picture);

// The index of the view of that name (exact match).
std::optional<std::size_t> FindNamedView(const std::vector<NamedView>& views, const std::string& name);

// What is wrong with a name for a view, in words for the user; nullopt for a good one. A name
// in use is good: PutNamedView replaces that view.
std::optional<std::string> NamedViewNameProblem(const std::string& name);

// Adds the view at the end of the list, or replaces the view of its name where it was. Throws
// std::invalid_argument (with the words for the user) for a bad name or a list that is full.
void PutNamedView(std::vector<NamedView>& views, NamedView view);
// Renames the view at index; the same errors, and one for a name that another view has.
void RenameNamedView(std::vector<NamedView>& views, std::size_t index, const std::string& name);
