// The three line-set drawers: fitted on Image1, at fixed scale on the camera views.
#include <algorithm>
#include <cstdint>

#include "Drawing.h"
#include "Projection.h"

namespace {

// Far points (near the eye's plane in a perspective) land millions of pixels away; they are
// held at a limit where the rasteriser's arithmetic stays exact (such lines are cut off by
// the picture anyway). NaN goes to the lower limit.
constexpr double kPixelLimit = 1 << 30;

// A point's two coordinates are mapped together: one packed division and one conversion
// instead of two of each, which matters when a drag redraws every line on every move.
using CoordinatePair = double __attribute__((vector_size(16)));
using PixelPair = std::int32_t __attribute__((vector_size(8)));

PixelPair TruncPixels(CoordinatePair v)
{
    const CoordinatePair low = {-kPixelLimit, -kPixelLimit}, high = {kPixelLimit, kPixelLimit};
    v = v > low ? v : low;
    v = v < high ? v : high;
    return __builtin_convertvector(v, PixelPair);  // truncates toward zero
}

struct Box {
    double minX, minY, maxX, maxY;
};

Box BoundingBox(const TLineSet& lines)
{
    Box b{lines[0].stpt.x, lines[0].stpt.y, lines[0].edpt.x, lines[0].edpt.y};
    for (const Tacline& line : lines) {
        for (const cadpt* p : {&line.stpt, &line.edpt}) {
            b.minX = std::min(b.minX, p->x);
            b.maxX = std::max(b.maxX, p->x);
            b.minY = std::min(b.minY, p->y);
            b.maxY = std::max(b.maxY, p->y);
        }
    }
    return b;
}

// Fixed-scale drawing of the camera views: column trunc(x / s) + trunc(W * 0.75), row
// H - (trunc(v / s) + trunc(H * rowFraction)), where v is y (plan) or z (height).
template <double cadpt::*Vertical>
void DrawAtScale(Canvas& img, const TLineSet& lines, QColor co, double scale, double rowFraction)
{
    if (lines.empty())
        return;
    if (scale == 0)
        throw ZeroDivideError("0 で除算しました（表示尺度が 0 です）");
    img.SetPenColor(co);
    const PixelTarget target = img.Pixels();
    const ShortLineTable& shortLines = img.ShortLines();
    const std::uint32_t colour = co.rgb();
    const std::int64_t column0 = static_cast<std::int64_t>(img.width() * 0.75);
    const std::int64_t row0 = img.height() - static_cast<std::int64_t>(img.height() * rowFraction);
    const CoordinatePair s = {scale, scale};
    for (const Tacline& line : lines) {
        const PixelPair a = TruncPixels(CoordinatePair{line.stpt.x, line.stpt.*Vertical} / s);
        const PixelPair b = TruncPixels(CoordinatePair{line.edpt.x, line.edpt.*Vertical} / s);
        RasterLine(target, shortLines, a[0] + column0, row0 - a[1], b[0] + column0, row0 - b[1], colour);
    }
}

}  // namespace

void ImageDisp(Canvas& image1, const TLineSet& lines, QColor co, const ViewSettings& view)
{
    if (lines.empty())
        return;
    // The box counts hidden lines too, so hiding a view never moves the others.
    const Box box = BoundingBox(lines);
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
        if (line.men < 0 || line.men > 2 || !visible[line.men])
            continue;
        if (k == 0)
            throw ZeroDivideError("0 で除算しました（図の大きさが 0 です）");
        const PixelPair a = TruncPixels((CoordinatePair{line.stpt.x, line.stpt.y} - centre) / perPixel);
        const PixelPair b = TruncPixels((CoordinatePair{line.edpt.x, line.edpt.y} - centre) / perPixel);
        RasterLine(target, shortLines, a[0] + halfW, height - (a[1] + halfH), b[0] + halfW, height - (b[1] + halfH), colour);
    }
}

void ImageDisp2(Canvas& image2, const TLineSet& lines, QColor co, double scale)
{
    DrawAtScale<&cadpt::y>(image2, lines, co, scale, 0.75);
}

void ImageDisp3(Canvas& image3, const TLineSet& lines, QColor co, double scale)
{
    DrawAtScale<&cadpt::z>(image3, lines, co, scale, 0.25);
}
