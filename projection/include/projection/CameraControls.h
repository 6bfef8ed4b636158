#pragma once
// The maths of the camera drags; the window calls these from its mouse handlers.
#include <optional>
#include <string>

#include "scene/Scene.h"

struct PlanDragResult {
    bool moved = false;  // marker moved: write pan, redraw views and Image1
    double pan = 0;      // degrees, when moved
};

// Mouse move over Image2 at (X, Y): bounds test, then the camera's x and y and the marker from
// the pixel, and the pan (0 up to 360) that looks at the world origin, from any side. The eye
// height stays: its marker stands where the camera is.
PlanDragResult MoveCameraInPlanView(Scene& scene, int X, int Y);
// Mouse move over Image3: bounds test, eye height from the row. True when it moved.
bool MoveEyeHeightInHeightView(Scene& scene, int X, int Y);

// The camera-view scale from the number typed into Edit1: a whole number above 0 that the box
// shows back as typed (within 32 bits); nullopt for any other, which the box refuses.
std::optional<double> ScaleFromTyped(double typed);
// Edit1's text for a scale: no decimals, halves to even (150.7 -> "151", 0.5 -> "0").
std::string ScaleText(double scale);
// The scale read from the settings. Kept only when Edit1 shows it as a whole number above 0
// that the box can take back, so that the box always shows the scale in use; otherwise (not
// above 0, under 0.5, past 32 bits, not a number) 200.
double ScaleFromSettings(double stored);

// A camera coordinate typed into its box: a whole number of drawing units that the 32-bit
// camera field holds; nullopt for any other, which the box refuses.
std::optional<double> ValidCameraCoordinate(double typed);

// The pan written into Edit4 after a plan drag: no decimals ("36.87" -> "37").
std::string PanText(double pan);
