#pragma once
// What the window holds at one step of the work, as plain data: the captured lines, the
// camera, the angles, the switches, the picture's options and the texts of its number boxes.
// The captured sets are shared between snapshots while they stay the same, so that a hundred
// camera steps of a scene of a million lines hold its lines once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "projection/PictureOptions.h"
#include "scene/Scene.h"

using SharedLineSet = std::shared_ptr<const TLineSet>;

// The number boxes as the user sees them, UTF-8. A text that the box refuses is kept too: the
// value beside it is then the last good one.
struct BoxTexts {
    std::string pan, swing, scale, sectionDistance, angleOfView;
    std::string cameraX, cameraY, cameraZ;
    bool operator==(const BoxTexts&) const = default;
};

// How each camera view was drawn last: the arrows of an angle redraw one view their own way
// (the labels under the crosses), and that view keeps it until the next full redraw.
struct CameraViewsDrawing {
    bool planForPan = false;
    bool heightForSwing = false;
    bool operator==(const CameraViewsDrawing&) const = default;
};

struct Snapshot {
    SharedLineSet RightLines, LeftLines, PlanLines;
    std::vector<SceneLayer> Layers;
    double MaxHeight = 0;
    std::int32_t CameraX = kDefaultCameraX, CameraY = kDefaultCameraY, CameraZ = kDefaultCameraZ;
    std::int32_t Image2CamX = 0, Image2CamY = 0, Image3CamY = 0;
    double Image23Scale = kDefaultImage23Scale;
    std::int32_t Image2OrgX = 0, Image2OrgY = 0, Image3OrgX = 0, Image3OrgY = 0;  // the camera views' zoom and pan
    ViewSettings view;
    PictureOptions options;
    BoxTexts texts;
    CameraViewsDrawing drawing;
};

// The scene's part of a snapshot. A set whose lines are those of the same set in sharingWith
// is that set, not a copy.
Snapshot SnapshotOfScene(const Scene& scene, const Snapshot* sharingWith);
// Puts the snapshot's part of the scene back; a set that holds those lines already is left
// as it is (no copy of a large scene for a camera step).
void RestoreScene(const Snapshot& snapshot, Scene& scene);

// The same lines, bit for bit (0 and -0 differ, as they may in a picture).
bool SameLines(const TLineSet& a, const TLineSet& b);
// The same work: everything but the box texts, which follow the values except where a text
// was refused. A step that changes no more than a refused text is no step.
bool SameWork(const Snapshot& a, const Snapshot& b);
// Everything, the texts and the drawing of the camera views included.
bool operator==(const Snapshot& a, const Snapshot& b);
