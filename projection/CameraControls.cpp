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

// The pan, 0 up to 360 degrees, that looks from the camera at (dx, dy) pixels off the origin
// toward it; 0 for a camera on the origin.
double PanTowardOrigin(int dx, int dy) {
    const double pan = std::atan2(double(-dy), double(-dx)) * kDegreesPerRadian;
    return pan < 0 ? pan + 360 : pan;
}

// The first row and column count as outside: a drag that touches them ends for good.
bool InsidePicture(int X, int Y, int width, int height) { return X > 0 && X < width && Y > 0 && Y < height; }

}  // namespace

PlanDragResult MoveCameraInPlanView(Scene& scene, int X, int Y) {
    if (!InsidePicture(X, Y, kImage2Width, kImage2Height)) scene.Image2Drag = false;
    if (!scene.Image2Drag) return {};

    // The camera may stand on any side of the building and inside it; the perspective cuts
    // what comes nearer than the section distance.
    const double scale = scene.Image23Scale;
    scene.CameraX = TruncToField((X - scene.Image2OrgX) * scale);
    scene.CameraY = TruncToField((scene.Image2OrgY - Y) * scale);
    scene.Image2CamX = X;
    scene.Image2CamY = Y;
    return {true, PanTowardOrigin(X - scene.Image2OrgX, scene.Image2OrgY - Y)};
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

std::optional<double> ValidCameraCoordinate(double typed) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(typed >= kLowest && typed <= kHighest) || typed != std::trunc(typed)) return std::nullopt;
    return typed + 0.0;  // -0 is the field's 0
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
