#pragma once
// The maths of the camera drags; the window calls these from its mouse handlers.
#include <string>

#include "Scene.h"

struct PlanDragResult {
    bool moved = false;  // marker moved: write pan, redraw views and Image1
    double pan = 0;      // degrees, when moved
};

// Mouse move over Image2 at (X, Y): bounds test, camera from the pixel, refusal of x >= 0
// or y >= 0 (camera fields keep the new values), marker and pan on acceptance.
PlanDragResult Image2DragMove(Scene& scene, int X, int Y);
// Mouse move over Image3: bounds test, eye height from the row. True when it moved.
bool Image3DragMove(Scene& scene, int X, int Y);

// The camera-view scale typed into Edit1: a whole number, else 200.
double ScaleFromText(const std::string& text);

// The pan written into Edit4 after a plan drag: no decimals ("36.87" -> "37").
std::string PanText(double pan);

// An angle box's text in degrees; text that is not a number counts as 0.
double AngleFromText(const std::string& text, char decimalSeparator);
