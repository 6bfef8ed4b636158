#include "CameraViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "projection/Projection.h"

namespace {

std::int32_t Trunc(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// Far outside a picture every pixel looks alike; the bound keeps a marker and the drawing
// around it within 32 bits whatever camera and scale come together.
constexpr double kFarOutsidePixels = 1e6;

std::int32_t PixelsAtScale(std::int32_t units, double scale) {
    if (scale == 0) throw ZeroDivideError(ZeroDivideError::Divisor::ViewScale);
    return Trunc(std::clamp(units / scale, -kFarOutsidePixels, kFarOutsidePixels));
}

}  // namespace

void PlaceCameraViewOrigins(Scene& scene) {
    scene.Image2OrgX = Trunc(kImage2Width * 0.75);
    scene.Image2OrgY = Trunc(kImage2Height * 0.25);
    scene.Image3OrgX = Trunc(kImage3Width * 0.75);
    scene.Image3OrgY = Trunc(kImage3Height * 0.75);
}

void PlaceCameraMarkers(Scene& scene) {
    PlacePlanMarker(scene);
    PlaceHeightMarker(scene);
}

void PlacePlanMarker(Scene& scene) {
    scene.Image2CamX = scene.Image2OrgX + PixelsAtScale(scene.CameraX, scene.Image23Scale);
    scene.Image2CamY = scene.Image2OrgY - PixelsAtScale(scene.CameraY, scene.Image23Scale);
}

void PlaceHeightMarker(Scene& scene) {
    scene.Image3CamY = scene.Image3OrgY - PixelsAtScale(scene.CameraZ, scene.Image23Scale);
}
