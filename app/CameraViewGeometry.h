#pragma once
// The pixel geometry of the two camera views: the fixed origins from the pictures' sizes, and
// the markers from the camera and Image23Scale, at start and after every change of the scale.
#include "scene/Scene.h"

void PlaceCameraViewOrigins(Scene& scene);
// Throws ZeroDivideError when Image23Scale is 0.
void PlaceCameraMarkers(Scene& scene);
