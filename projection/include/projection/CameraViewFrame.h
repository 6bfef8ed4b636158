#pragma once
// What the camera views show of the world: their common scale (Image23Scale) and their origins,
// moved by the wheel, the middle button and 全体. The two views share the scale and the column
// of the world origin (the height view's camera marker stands in the plan marker's column);
// each has its own row of it. The window then puts the camera markers where the camera is.
#include "scene/Scene.h"

enum class CameraViewPicture { Plan, Height };

// The scale after `notches` of the wheel, positive toward the picture (nearer, fewer units a
// pixel), each 1.25 times: a whole number from 1 up to the largest that the scale box takes,
// and always another than now unless the scale is at that end already.
double ZoomedScale(double scale, int notches);

// The new scale, with the origins moved so that the world point under pixel (X, Y) of `view`
// stays under it; the other view keeps the row of its origin.
void ZoomCameraViewsAbout(Scene& scene, CameraViewPicture view, int X, int Y, double newScale);

// The origins moved with the mouse by (dx, dy) pixels over `view`: the column in both views,
// the row in that view only.
void PanCameraView(Scene& scene, CameraViewPicture view, int dx, int dy);

// A scale and origins at which every captured line, the camera and the world origin lie
// inside both views, centred and a few pixels off the borders (as far as the largest scale
// that the box takes allows).
void FitCameraViews(Scene& scene);
