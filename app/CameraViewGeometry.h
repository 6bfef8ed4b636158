#pragma once
// The pixel geometry of the two camera views: the origins at start from the pictures' sizes,
// and the markers from the camera, Image23Scale and the origins, at start and after every
// change of the scale or of an origin.
#include "scene/Scene.h"

void PlaceCameraViewOrigins(Scene& scene);
// Throws ZeroDivideError when Image23Scale is 0.
void PlaceCameraMarkers(Scene& scene);
// One view's marker only, after a typed coordinate: the other stays on its pixel.
void PlacePlanMarker(Scene& scene);
void PlaceHeightMarker(Scene& scene);
