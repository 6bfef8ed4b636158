#pragma once
// The pixel geometry of the two camera views at start: the fixed origins from the pictures'
// sizes, then the markers from the camera and Image23Scale.
#include "Scene.h"

void PlaceCameraViewOrigins(Scene& scene);
// Throws ZeroDivideError when Image23Scale is 0 (a stored scale below 0.5 rounds to "0").
void PlaceCameraMarkers(Scene& scene);
