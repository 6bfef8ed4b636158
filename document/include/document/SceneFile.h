#pragma once
// The scene file: what the captures brought in (the three captured sets, MaxHeight) and the
// camera and angles it is looked at with, so that tools can capture, insert and render one
// scene over several runs. A text format of our own, versioned in its first line:
//
//   ZEPRA-SCENE 1
//   MaxHeight 3000
//   Camera -25000 -25000 1600
//   Pan 45
//   Swing 0
//   Parallel 0
//   RightLines 2
//   0 0 0 6000 0 0 0          (x1 y1 z1 x2 y2 z2 men, one line a row)
//   0 0 2700 6000 0 2700 0
//   LeftLines 0
//   PlanLines 0
//   END
//
// Numbers have a decimal point whatever the locale, in their shortest exact form, so a
// written scene reads back bit for bit. Coordinates are finite and at most 1e15 in size,
// angles finite; every line of a set has the set's men. A UTF-8 byte-order mark before the
// first line is passed over. Paths are UTF-8.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scene/Scene.h"

struct SceneFileContent {
    Scene scene;        // captured sets, MaxHeight and camera; the computed sets are empty
    ViewSettings view;  // pan, swing and the projection mode; every view visible
};

// Why a scene file cannot be read or written, in words for the user (with the line number
// when the file is damaged).
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nullopt when there is no file at path; throws SceneFileError when it cannot be read or
// is damaged.
std::optional<SceneFileContent> ReadSceneFile(const std::string& path);

// The same for the text of the file at path (which only names it in the messages).
SceneFileContent ParseSceneText(const std::string& path, std::string_view text);

// Replaces the file at path in one step: a reader sees the old file or the new one, and a
// write that fails leaves the old one as it was. Throws SceneFileError.
void WriteSceneFile(const std::string& path, const Scene& scene, const ViewSettings& view);

// The program path that names the exchange and insert files of the tools that work on a
// scene file: "zepra" in the scene file's folder, made absolute (the CAD resolves a relative
// name against its own folder). So the exchange file is "<folder>/zepra.dxf" and the insert
// files "<folder>/zepra_YYMMDD_HHMMSS.dxf".
std::string ProgramPathBesideScene(const std::string& scenePath);
