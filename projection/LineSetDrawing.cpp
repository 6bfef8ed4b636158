// The three line-set drawers: fitted on Image1, at fixed scale on the camera views.
#include <algorithm>
#include <cstdint>

#include "Drawing.h"
#include "LineRaster.h"
#include "Projection.h"

namespace {

// Far points (near the eye's plane in a perspective) land millions of pixels away; keep the
// truncated value in a range where the rasteriser's arithmetic is exact. Such lines are cut
// off by the picture anyway.
constexpr double kPixelLimit = 1 << 30;

std::int64_t TruncPixel(double v)
{
    if (!(v > -kPixelLimit))
        return -static_cast<std::int64_t>(kPixelLimit);
    if (!(v < kPixelLimit))
        return static_cast<std::int64_t>(kPixelLimit);
    return static_cast<std::int64_t>(v);
}

PixelTarget TargetOf(Canvas& canvas)
{
    QImage& image = canvas.image();
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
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
    const PixelTarget target = TargetOf(img);
    const std::uint32_t colour = co.rgb();
    const std::int64_t column0 = static_cast<std::int64_t>(img.width() * 0.75);
    const std::int64_t row0 = img.height() - static_cast<std::int64_t>(img.height() * rowFraction);
    for (const Tacline& line : lines) {
        RasterLine(target, TruncPixel(line.stpt.x / scale) + column0,
                   row0 - TruncPixel(line.stpt.*Vertical / scale),
                   TruncPixel(line.edpt.x / scale) + column0,
                   row0 - TruncPixel(line.edpt.*Vertical / scale), colour);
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
    const PixelTarget target = TargetOf(image1);
    const std::uint32_t colour = co.rgb();
    const std::int64_t halfW = image1.width() / 2, halfH = image1.height() / 2;
    const std::int64_t height = image1.height();
    const bool visible[3] = {view.visible[0], view.visible[1], view.visible[2]};
    for (const Tacline& line : lines) {
        if (line.men < 0 || line.men > 2 || !visible[line.men])
            continue;
        if (k == 0)
            throw ZeroDivideError("0 で除算しました（図の大きさが 0 です）");
        RasterLine(target, TruncPixel((line.stpt.x - cx) / k) + halfW,
                   height - (TruncPixel((line.stpt.y - cy) / k) + halfH),
                   TruncPixel((line.edpt.x - cx) / k) + halfW,
                   height - (TruncPixel((line.edpt.y - cy) / k) + halfH), colour);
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
