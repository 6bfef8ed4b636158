#include "projection/CameraControls.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

#include "CameraField.h"
#include "projection/NumberText.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The first row and column count as outside: a drag that touches them ends for good.
bool InsidePicture(int X, int Y, int width, int height) { return X > 0 && X < width && Y > 0 && Y < height; }

}  // namespace

PlanDragResult MoveCameraInPlanView(Scene& scene, int X, int Y) {
    if (!InsidePicture(X, Y, kImage2Width, kImage2Height)) scene.Image2Drag = false;
    if (!scene.Image2Drag) return {};

    const double scale = scene.Image23Scale;
    const std::int32_t cameraX = TruncToField((X - scene.Image2OrgX) * scale);
    const std::int32_t cameraY = TruncToField((scene.Image2OrgY - Y) * scale);
    // The camera must stay on the near side of both axes. A refused move must not reach the
    // camera either, or the next recompute would show a place that the labels do not.
    if (cameraX >= 0 || cameraY >= 0) return {};

    scene.CameraX = cameraX;
    scene.CameraY = cameraY;
    scene.Image2CamX = X;
    scene.Image2CamY = Y;
    const double pan = std::atan(double(scene.Image2OrgY - Y) / double(X - scene.Image2OrgX)) * kDegreesPerRadian;
    return {true, pan};
}

bool MoveEyeHeightInHeightView(Scene& scene, int X, int Y) {
    if (!InsidePicture(X, Y, kImage3Width, kImage3Height)) scene.Image3Drag = false;
    if (!scene.Image3Drag) return false;
    scene.CameraZ = TruncToField((scene.Image3OrgY - Y) * scene.Image23Scale);
    scene.Image3CamY = Y;
    return true;
}

std::optional<double> ScaleFromTyped(double typed) {
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    if (typed < 1 || typed > kLargest || typed != std::trunc(typed)) return std::nullopt;
    return typed;
}

std::string ScaleText(double scale) {
    // Room for the largest double written out in full; the result is that of "%.0f".
    char text[400];
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), scale, std::chars_format::fixed, 0);
    return std::string(text, written.ptr);
}

double ScaleFromSettings(double stored) {
    const std::optional<int> shown = ParseWholeNumber(ScaleText(stored));
    return shown && *shown > 0 ? stored : kDefaultImage23Scale;
}

std::string PanText(double pan) {
    // Halves round away from zero; a negative pan that rounds to 0 shows as "0".
    const long long whole = std::llround(pan);
    return std::to_string(whole);
}
