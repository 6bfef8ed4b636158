#pragma once
// Looking at the scene through one of the views that the user keeps under a name.
#include <stdexcept>
#include <string_view>

#include "document/SceneFile.h"

// No named view has the name asked for; the message names it and the views that there are.
class UnknownNamedViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The view of exactly that name gives the content its camera, pan, swing, projection mode and
// picture options; the lines and the views' switches stay. Throws UnknownNamedViewError.
void LookThroughNamedView(SceneFileContent& content, std::string_view name);
