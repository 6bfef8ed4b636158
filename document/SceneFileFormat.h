#pragma once
// What the writer and the reader of the scene file share: its first line and the order of
// the values on its rows (SceneFile.h shows the whole format).
#include <cstddef>
#include <string_view>

inline constexpr std::string_view kSceneMagic = "ZEPRA-SCENE";
inline constexpr int kSceneVersion = 2;  // the version that is written; 1 still reads
inline constexpr std::string_view kSceneByteOrderMark = "\xEF\xBB\xBF";  // as editors on Windows save UTF-8

// A row and the names of its values, as a message names them.
struct SceneRowFields {
    std::size_t count;
    std::string_view names;
};
inline constexpr SceneRowFields kVersion1LineFields{7, "x1 y1 z1 x2 y2 z2 men"};
inline constexpr SceneRowFields kLineFields{9, "x1 y1 z1 x2 y2 z2 men layer colour"};
// After the name:
inline constexpr SceneRowFields kLayerFields{1, "colour"};
inline constexpr SceneRowFields kNamedViewFields{
    10, "CameraX CameraY CameraZ Pan Swing Parallel HiddenLines SectionDistance AngleOfView KeepLayers"};
