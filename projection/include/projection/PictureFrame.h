#pragma once
// The frame of a perspective that the section cuts: the view direction in its centre, the
// angle of view across Image1's width. Fitted to all its lines such a picture would be
// dominated by the cut ends; Image1 and the insert show this frame instead, clipped at it.
#include <optional>

#include "scene/Scene.h"

struct PictureFrame {
    double halfWidth, halfHeight;  // picture units
};

// A picture's size in pixels: Image1's, as the designed window has it unless it has grown.
struct PictureSize {
    int width = kImage1Width, height = kImage1Height;
};

// The proportions of a picture of width x height pixels (Image1's) at the angle of view
// (degrees, between 0 and 180).
PictureFrame FrameByAngleOfView(double degrees, int width, int height);

// The part of the picture line where |x| <= halfWidth and |y| <= halfHeight; nullopt when no
// part is. An endpoint inside keeps its coordinates exactly.
std::optional<Tacline> ClipToFrame(const Tacline& line, const PictureFrame& frame);
