// The three line-set drawers: fitted on Image1, at fixed scale on the camera views.
#include <cstdint>
#include <optional>

#include "projection/Drawing.h"
#include "projection/Projection.h"

namespace {

// Far points (near the eye's plane in a perspective) land millions of pixels away; they are
// held at a limit where the rasteriser's arithmetic stays exact (such lines are cut off by
// the picture anyway). NaN goes to the lower limit.
constexpr double kPixelLimit = 1 << 30;

// A point's two coordinates are mapped together: one packed division and one conversion
// instead of two of each, which matters when a drag redraws every line on every move.
using CoordinatePair = double __attribute__((vector_size(16)));
using PixelPair = std::int32_t __attribute__((vector_size(8)));

PixelPair TruncPixels(CoordinatePair v) {
    const CoordinatePair low = {-kPixelLimit, -kPixelLimit}, high = {kPixelLimit, kPixelLimit};
    v = v > low ? v : low;
    v = v < high ? v : high;
    return __builtin_convertvector(v, PixelPair);  // truncates toward zero
}

LineSetBox BoundingBox(const TLineSet& lines) {
    LineSetBox box(lines[0]);
    for (const Tacline& line : lines) box.Add(line);
    return box;
}

// The camera views' mapping: column trunc(x / s) + trunc(W * 0.75), row
// H - (trunc(v / s) + trunc(H * rowFraction)), where v is y (plan) or z (height).
struct FixedScaleView {
    PixelTarget target;
    const ShortLineTable& shortLines;
    std::int64_t column0, row0;

    FixedScaleView(Canvas& img, double rowFraction)
        : target(img.Pixels()),
          shortLines(img.ShortLines()),
          column0(static_cast<std::int64_t>(img.width() * 0.75)),
          row0(img.height() - static_cast<std::int64_t>(img.height() * rowFraction)) {}
    // Columns and rows already divided by the scale and truncated, start and end.
    void Draw(PixelPair columns, PixelPair rows, std::uint32_t colour) const {
        RasterLine(target, shortLines, columns[0] + column0, row0 - rows[0], columns[1] + column0, row0 - rows[1],
                   colour);
    }
};

constexpr double kPlanRowFraction = 0.75, kHeightRowFraction = 0.25;

template <double cadpt::*Vertical>
void DrawAtScale(Canvas& img, const TLineSet& lines, QColor co, double scale, double rowFraction) {
    if (lines.empty()) return;
    CheckCameraViewScale(lines, scale);
    img.SetPenColor(co);
    const FixedScaleView view(img, rowFraction);
    const std::uint32_t colour = co.rgb();
    const CoordinatePair s = {scale, scale};
    for (const Tacline& line : lines) {
        const PixelPair columns = TruncPixels(CoordinatePair{line.stpt.x, line.edpt.x} / s);
        const PixelPair rows = TruncPixels(CoordinatePair{line.stpt.*Vertical, line.edpt.*Vertical} / s);
        view.Draw(columns, rows, colour);
    }
}

// The fitted mapping of Image1: column trunc((x - cx) / k) + W div 2, row
// H - (trunc((y - cy) / k) + H div 2).
void DrawFitted(Canvas& image1, const TLineSet& lines, const LineSetBox& box, QColor co, const ViewSettings& view) {
    const double w = box.maxX - box.minX, h = box.maxY - box.minY;
    const double size = h > w ? h : w;
    const double cx = box.minX + w / 2, cy = box.minY + h / 2;
    const double k = size / image1.height() * 1.2;

    image1.SetPenColor(co);
    const PixelTarget target = image1.Pixels();
    const ShortLineTable& shortLines = image1.ShortLines();
    const std::uint32_t colour = co.rgb();
    const std::int64_t halfW = image1.width() / 2, halfH = image1.height() / 2;
    const std::int64_t height = image1.height();
    const bool visible[3] = {view.visible[0], view.visible[1], view.visible[2]};
    const CoordinatePair centre = {cx, cy}, perPixel = {k, k};
    for (const Tacline& line : lines) {
        if (static_cast<std::uint32_t>(line.men) > 2 || !visible[line.men]) continue;
        if (k == 0) throw ZeroDivideError(ZeroDivideError::Divisor::FigureSize);
        const PixelPair a = TruncPixels((CoordinatePair{line.stpt.x, line.stpt.y} - centre) / perPixel);
        const PixelPair b = TruncPixels((CoordinatePair{line.edpt.x, line.edpt.y} - centre) / perPixel);
        RasterLine(target, shortLines, a[0] + halfW, height - (a[1] + halfH), b[0] + halfW, height - (b[1] + halfH),
                   colour);
    }
}

}  // namespace

void ImageDisp(Canvas& image1, const TLineSet& lines, QColor co, const ViewSettings& view) {
    if (lines.empty()) return;
    // The box counts hidden lines too, so hiding a view never moves the others.
    DrawFitted(image1, lines, BoundingBox(lines), co, view);
}

void ImageDisp(Canvas& image1, const TLineSet& lines, const std::optional<LineSetBox>& box, QColor co,
               const ViewSettings& view) {
    if (!lines.empty()) DrawFitted(image1, lines, *box, co, view);
}

void CheckCameraViewScale(const TLineSet& lines, double scale) {
    if (scale == 0 && !lines.empty()) throw ZeroDivideError(ZeroDivideError::Divisor::ViewScale);
}

void ImageDisp2(Canvas& image2, const TLineSet& lines, QColor co, double scale) {
    DrawAtScale<&cadpt::y>(image2, lines, co, scale, kPlanRowFraction);
}

void ImageDisp3(Canvas& image3, const TLineSet& lines, QColor co, double scale) {
    DrawAtScale<&cadpt::z>(image3, lines, co, scale, kHeightRowFraction);
}

void ImageDisp23(Canvas& image2, Canvas& image3, const TLineSet& lines, QColor co, double scale) {
    if (lines.empty()) return;
    CheckCameraViewScale(lines, scale);
    image2.SetPenColor(co);
    image3.SetPenColor(co);
    const FixedScaleView plan(image2, kPlanRowFraction), height(image3, kHeightRowFraction);
    const std::uint32_t colour = co.rgb();
    const CoordinatePair s = {scale, scale};
    for (const Tacline& line : lines) {
        const PixelPair columns = TruncPixels(CoordinatePair{line.stpt.x, line.edpt.x} / s);
        plan.Draw(columns, TruncPixels(CoordinatePair{line.stpt.y, line.edpt.y} / s), colour);
        height.Draw(columns, TruncPixels(CoordinatePair{line.stpt.z, line.edpt.z} / s), colour);
    }
}
