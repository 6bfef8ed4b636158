#include "projection/CameraViewFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kZoomPerNotch = 1.25;
constexpr double kLargestScale = std::numeric_limits<std::int32_t>::max();
// Far outside a picture every origin looks alike; the bound keeps the pixels that the views
// compute from it within 32 bits, as the markers' bound does.
constexpr double kFarOutsidePixels = 1e6;
constexpr int kFitMarginPixels = 8;

std::int32_t OriginPixel(double pixel) {
    return static_cast<std::int32_t>(std::lround(std::clamp(pixel, -kFarOutsidePixels, kFarOutsidePixels)));
}

// The origin's new pixel when the world point under `at` is to stay there at the new scale.
std::int32_t OriginAbout(std::int32_t origin, int at, double ratio) { return OriginPixel(at + (origin - at) * ratio); }

struct Range {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    void Take(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    double Centre() const { return low + (high - low) / 2; }
    double Extent() const { return high - low; }
    // The largest distance of the range from 0, so that its centre's pixel keeps in bounds.
    double Reach() const { return std::max(std::abs(low), std::abs(high)); }
};

}  // namespace

double ZoomedScale(double scale, int notches) {
    const double zoomed = std::clamp(std::round(scale * std::pow(kZoomPerNotch, -notches)), 1.0, kLargestScale);
    if (notches == 0 || zoomed != std::round(scale)) return zoomed;
    // Near 1 a notch is less than a unit: it still moves the scale by one.
    return std::clamp(zoomed + (notches > 0 ? -1 : 1), 1.0, kLargestScale);
}

void ZoomCameraViewsAbout(Scene& scene, CameraViewPicture view, int X, int Y, double newScale) {
    const double ratio = scene.Image23Scale / newScale;
    const bool plan = view == CameraViewPicture::Plan;
    scene.Image2OrgX = scene.Image3OrgX = OriginAbout(plan ? scene.Image2OrgX : scene.Image3OrgX, X, ratio);
    std::int32_t& row = plan ? scene.Image2OrgY : scene.Image3OrgY;
    row = OriginAbout(row, Y, ratio);
    scene.Image23Scale = newScale;
}

void PanCameraView(Scene& scene, CameraViewPicture view, int dx, int dy) {
    const bool plan = view == CameraViewPicture::Plan;
    scene.Image2OrgX = scene.Image3OrgX = OriginPixel(double(plan ? scene.Image2OrgX : scene.Image3OrgX) + dx);
    std::int32_t& row = plan ? scene.Image2OrgY : scene.Image3OrgY;
    row = OriginPixel(double(row) + dy);
}

void FitCameraViews(Scene& scene) {
    Range x, y, z;
    const auto take = [&](const cadpt& p) {
        x.Take(p.x);
        y.Take(p.y);
        z.Take(p.z);
    };
    take({0, 0, 0});
    take({double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)});
    for (const TLineSet* set : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *set) {
            take(line.stpt);
            take(line.edpt);
        }
    constexpr double kWidth = kImage2Width - 2 * kFitMarginPixels;
    constexpr double kPlanHeight = kImage2Height - 2 * kFitMarginPixels;
    constexpr double kHeightHeight = kImage3Height - 2 * kFitMarginPixels;
    const double fitting = std::max({x.Extent() / kWidth, y.Extent() / kPlanHeight, z.Extent() / kHeightHeight});
    // The origin may lie far off the picture, but not beyond the bound of its pixel.
    const double bounded = std::max({x.Reach(), y.Reach(), z.Reach()}) / (kFarOutsidePixels - kImage3Height);
    const double scale = std::clamp(std::ceil(std::max(fitting, bounded)), 1.0, kLargestScale);
    scene.Image23Scale = scale;
    scene.Image2OrgX = scene.Image3OrgX = OriginPixel(kImage2Width / 2.0 - x.Centre() / scale);
    scene.Image2OrgY = OriginPixel(kImage2Height / 2.0 + y.Centre() / scale);
    scene.Image3OrgY = OriginPixel(kImage3Height / 2.0 + z.Centre() / scale);
}
