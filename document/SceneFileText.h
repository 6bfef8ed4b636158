#pragma once
// The text of a scene file, always of the newest version.
#include <string>

#include "document/SceneFile.h"

// Throws SceneFileError (naming path) for content that the file cannot hold, so that what is
// written always reads back.
std::string SceneFileText(const std::string& path, const SceneFileContent& content);
