#pragma once
// The scene: captured line sets in the world frame, the computed sets, the camera and the
// pixel geometry of the two camera views. Plain data; the main window owns one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct cadpt {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The DXF colour numbers that name no colour of their own: the layer's, and the block's.
inline constexpr std::int16_t kColourByLayer = 256;
inline constexpr std::int16_t kColourByBlock = 0;

// men: 0 right elevation, 1 left elevation, 2 plan.
struct Tacline {
    cadpt stpt;
    cadpt edpt;
    std::int32_t men = 0;
    // Where the line came from: an index into the scene's layer table (0 is layer "0"), and
    // the entity's own DXF colour (kColourByLayer when it takes the layer's).
    std::uint16_t layer = 0;
    std::int16_t colour = kColourByLayer;
};
// The source's layer and colour fit where the record had padding: a drag reads the same bytes.
static_assert(sizeof(Tacline) == 56);

// A line computed from source (its projection, a cut or a piece of it): source's view, layer
// and colour with the given points.
inline Tacline LineFrom(const Tacline& source, const cadpt& stpt, const cadpt& edpt) {
    return {stpt, edpt, source.men, source.layer, source.colour};
}

using TLineSet = std::vector<Tacline>;

inline constexpr int kImage1Width = 329, kImage1Height = 326;
inline constexpr int kImage2Width = 200, kImage2Height = 180;
inline constexpr int kImage3Width = 200, kImage3Height = 184;
inline constexpr std::int32_t kDefaultCameraX = -25000, kDefaultCameraY = -25000, kDefaultCameraZ = 1600;
inline constexpr double kDefaultImage23Scale = 200;
// The largest coordinate a scene holds. The insert file keeps 15 significant digits, so up to
// 1e15 a coordinate keeps its whole drawing units there (and the fixed notation that a CAD
// reads as it was written); and every sum and product of the projection stays far from
// overflow, so that a picture of such a scene has only finite points.
inline constexpr double kLargestCoordinate = 1e15;

// A layer of the captured drawings: its name and its DXF colour (7 when the drawing names none).
struct SceneLayer {
    std::string name;
    std::int16_t colour = 7;
};
inline constexpr std::size_t kMostSceneLayers = 65536;  // a line's layer index is 16 bits

struct Scene {
    // The layers that the captured lines name; the first is always layer "0".
    std::vector<SceneLayer> Layers{{"0", 7}};
    TLineSet RightLines, LeftLines, PlanLines;  // captured, world coordinates
    TLineSet ParallelLines, PerspLines;         // computed by the recompute

    std::int32_t CameraX = kDefaultCameraX;
    std::int32_t CameraY = kDefaultCameraY;
    std::int32_t CameraZ = kDefaultCameraZ;

    double MaxHeight = 0;
    double Image23Scale = kDefaultImage23Scale;

    // Origins of the camera views: at start from their sizes (width*0.75, height*0.25 / height*0.75),
    // then moved by the views' zoom, pan and fit. Both views keep the same column.
    std::int32_t Image2OrgX = 150, Image2OrgY = 45;
    std::int32_t Image3OrgX = 150, Image3OrgY = 138;
    // Camera markers: the pixels the camera falls in, moved by drags and by a change of scale.
    std::int32_t Image2CamX = 25, Image2CamY = 170, Image3CamY = 130;
    bool Image2Drag = false, Image3Drag = false;
};

// What the window's controls hold that the projection and drawing read.
struct ViewSettings {
    double pan = 45;                       // degrees, Edit4
    double swing = 0;                      // degrees, Edit5
    bool parallel = false;                 // CheckBox4 "投影図"
    bool visible[3] = {true, true, true};  // CheckBox1..3 by men
};

inline bool IsLineVisible(const Tacline& line, const ViewSettings& view) {
    return line.men >= 0 && line.men <= 2 && view.visible[line.men];
}
