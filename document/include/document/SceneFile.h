#pragma once
// The scene file: what the captures brought in (the three captured sets with the layers of
// their lines, MaxHeight), the camera and angles it is looked at with, the views' 表示
// switches, the picture options and the named views, so that the tools and the window can
// capture, insert and render one scene over several runs. A text format of our own,
// versioned in its first line:
//
//   ZEPRA-SCENE 2
//   MaxHeight 3000
//   Camera -25000 -25000 1600
//   Pan 45
//   Swing 0
//   Parallel 0
//   Visible 1 1 0             (表示 of the right elevation, the left elevation, the plan)
//   HiddenLines 0
//   SectionDistance 1
//   AngleOfView 60
//   KeepLayers 0
//   Layers 2
//   "0" 7                     (name colour, one layer a row; the first is always "0")
//   "壁 \"外\"" 1
//   RightLines 2
//   0 0 0 6000 0 0 0 1 256    (x1 y1 z1 x2 y2 z2 men layer colour, one line a row)
//   0 0 2700 6000 0 2700 0 0 3
//   LeftLines 0
//   PlanLines 0
//   NamedViews 1
//   "南東から" -25000 -25000 1600 45 0 0 0 1 60 0
//                             (name CameraX CameraY CameraZ Pan Swing Parallel HiddenLines
//                              SectionDistance AngleOfView KeepLayers, one view a row)
//   END
//
// Numbers have a decimal point whatever the locale, in their shortest exact form, so a
// written scene reads back bit for bit. Coordinates are finite and at most 1e15 in size,
// angles finite, the section distance and the angle of view as the window takes them;
// switches are 0 or 1. Every line of a set has the set's men, a layer index that names a row
// of Layers and a colour 0..256 (0 BYBLOCK, 256 BYLAYER); a layer's colour is 1..255,
// negative when the layer is off.
//
// A name is written in double quotes: a quote in it as \", a backslash as \\, a control
// character (U+0000..U+001F, U+007F..U+009F) as \u and four upper-case hex digits, and
// nothing else escaped, so every UTF-8 text has one written form and reads back exactly. A
// file whose name is not UTF-8, holds a raw control character or another escape is damaged.
// Named views have names that are not empty, unique (exact match) and at most
// kLongestViewName characters long; a file holds at most kMostNamedViews of them.
//
// Version 1 has no Visible .. KeepLayers, Layers and NamedViews, and its lines end at men:
// it reads as every line on layer "0" in colour 256, every view visible, the default picture
// options and no named views. The writer writes version 2. A UTF-8 byte-order mark before
// the first line is passed over. Paths are UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "projection/PictureOptions.h"
#include "scene/Scene.h"

// A way of looking at the scene that the user keeps under a name.
struct NamedView {
    std::string name;
    std::int32_t CameraX = kDefaultCameraX;
    std::int32_t CameraY = kDefaultCameraY;
    std::int32_t CameraZ = kDefaultCameraZ;
    double pan = 45;
    double swing = 0;
    bool parallel = false;
    PictureOptions picture{};
};

// Far more than a user names; what a hostile file may make us hold stays small.
inline constexpr std::size_t kMostNamedViews = 10000;
inline constexpr std::size_t kLongestViewName = 256;  // characters

struct SceneFileContent {
    Scene scene;                          // captured sets, layers, MaxHeight and camera; no computed sets
    ViewSettings view;                    // pan, swing, the projection mode and the views' switches
    PictureOptions picture{};             // what the picture is drawn with
    std::vector<NamedView> namedViews{};  // in the order the user made them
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
// write that fails leaves the old one as it was. Throws SceneFileError, also for content
// that the file cannot hold (a name that is not UTF-8, named views against the rules above,
// a line of a layer the table lacks), so that what is written always reads back.
void WriteSceneFile(const std::string& path, const SceneFileContent& content);

// The program path that names the exchange and insert files of the tools that work on a
// scene file: "zepra" in the scene file's folder, made absolute (the CAD resolves a relative
// name against its own folder). So the exchange file is "<folder>/zepra.dxf" and the insert
// files "<folder>/zepra_YYMMDD_HHMMSS.dxf".
std::string ProgramPathBesideScene(const std::string& scenePath);
