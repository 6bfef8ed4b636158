// The three line-set drawers: fitted on Image1, at fixed scale on the camera views.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "projection/AciColours.h"
#include "projection/Drawing.h"
#include "projection/PictureFrame.h"
#include "projection/PictureLines.h"
#include "projection/Projection.h"
#include "PixelQuotient.h"
#include "SideBySide.h"

namespace {

// The camera views' mapping: column trunc(x / s) + the origin's column, row the origin's row
// - trunc(v / s), where v is y (plan) or z (height).
struct FixedScaleView {
    PixelTarget target;
    const ShortLineTable& shortLines;
    std::int64_t column0, row0;

    FixedScaleView(Canvas& img, ViewOrigin origin)
        : target(img.Pixels()), shortLines(img.ShortLines()), column0(origin.column), row0(origin.row) {}
    // Columns and rows already divided by the scale and truncated, start and end.
    void Draw(PixelPair columns, PixelPair rows, std::uint32_t colour) const {
        RasterLine(target, shortLines, columns[0] + column0, row0 - rows[0], columns[1] + column0, row0 - rows[1],
                   colour);
    }
};

// The designed views' origin from their size: column trunc(W * 0.75), row
// H - trunc(H * rowFraction).
ViewOrigin OriginBySize(const Canvas& img, double rowFraction) {
    return {static_cast<std::int64_t>(img.width() * 0.75),
            img.height() - static_cast<std::int64_t>(img.height() * rowFraction)};
}

constexpr double kPlanRowFraction = 0.75, kHeightRowFraction = 0.25;

template <double cadpt::*Vertical>
void DrawAtScale(Canvas& img, const TLineSet& lines, QColor co, double scale, ViewOrigin origin) {
    if (lines.empty()) return;
    CheckCameraViewScale(lines, scale);
    img.SetPenColor(co);
    const FixedScaleView view(img, origin);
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
struct FittedView {
    double k;
    CoordinatePair centre;
    PixelQuotient pixels;
    std::int64_t halfW, halfH, height;
    std::optional<PictureFrame> frame;  // lines cut to a little beyond it before they become pixels

    FittedView(const LineSetBox& box, const Canvas& image1)
        : FittedView(Scale(box, image1),
                     CoordinatePair{box.minX + (box.maxX - box.minX) / 2, box.minY + (box.maxY - box.minY) / 2},
                     image1) {}
    FittedView(double k, CoordinatePair centre, const Canvas& image1)
        : k(k),
          centre(centre),
          pixels(k),
          halfW(image1.width() / 2),
          halfH(image1.height() / 2),
          height(image1.height()) {}
    // A cut perspective: the view direction in the centre, the angle of view across the width.
    static FittedView ByAngleOfView(double degrees, const Canvas& image1) {
        const PictureFrame frame = FrameByAngleOfView(degrees, image1.width(), image1.height());
        FittedView view(frame.halfWidth / (image1.width() / 2.0), CoordinatePair{0, 0}, image1);
        constexpr double kMarginPixels = 4;
        view.frame = PictureFrame{(view.halfW + kMarginPixels) * view.k, (view.halfH + kMarginPixels) * view.k};
        return view;
    }
    bool HasScale() const { return k != 0; }

    static double Scale(const LineSetBox& box, const Canvas& image1) {
        const double w = box.maxX - box.minX, h = box.maxY - box.minY;
        const double size = h > w ? h : w;
        // The box is fitted as a square into the picture's shorter side, so that it fits whatever
        // its proportions; the designed picture is nearly square, and its height the shorter.
        return size / std::min(image1.width(), image1.height()) * 1.2;
    }

    void Draw(Canvas& img, std::span<const PictureLine> lines, std::uint32_t colour) const {
        const PixelTarget target = img.Pixels();
        const ShortLineTable& shortLines = img.ShortLines();
        if (frame) return DrawClipped(target, shortLines, lines, colour);
        for (const PictureLine& line : lines) DrawLine(target, shortLines, line, colour);
    }
    // One line in a colour of its own, clipped as Draw clips.
    void DrawOne(Canvas& img, const PictureLine& line, std::uint32_t colour) const {
        const PixelTarget target = img.Pixels();
        if (frame) return DrawClipped(target, img.ShortLines(), std::span(&line, 1), colour);
        DrawLine(target, img.ShortLines(), line, colour);
    }

private:
    void DrawLine(const PixelTarget& target, const ShortLineTable& shortLines, const PictureLine& line,
                  std::uint32_t colour) const {
        const PixelPair a = pixels(CoordinatePair{line.x0, line.y0} - centre);
        const PixelPair b = pixels(CoordinatePair{line.x1, line.y1} - centre);
        RasterLine(target, shortLines, a[0] + halfW, height - (a[1] + halfH), b[0] + halfW, height - (b[1] + halfH),
                   colour);
    }
    // Cut a few pixels outside the border, so that the rasteriser's own exact cut makes the edge.
    void DrawClipped(const PixelTarget& target, const ShortLineTable& shortLines, std::span<const PictureLine> lines,
                     std::uint32_t colour) const {
        for (const PictureLine& line : lines) {
            const std::optional<Tacline> inside =
                ClipToFrame({{line.x0, line.y0, 0}, {line.x1, line.y1, 0}, 0}, *frame);
            if (inside)
                DrawLine(target, shortLines, {inside->stpt.x, inside->stpt.y, inside->edpt.x, inside->edpt.y}, colour);
        }
    }
};

// The second part's pixels over Image1: its picture starts in a colour that no line has.
void LayOverPart(const Canvas& part, std::uint32_t colour, Canvas& image1) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(part.image().constBits());
    auto* to = reinterpret_cast<std::uint32_t*>(image1.image().bits());
    const std::size_t n = static_cast<std::size_t>(part.image().sizeInBytes()) / 4;
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i] == colour ? colour : to[i];
}

}  // namespace

void DrawPicture(Canvas& image1, PictureLines& picture, QColor co, const PictureOptions& options) {
    if (!picture.box) return;
    const FittedView view =
        picture.cut ? FittedView::ByAngleOfView(options.angleOfView, image1) : FittedView(*picture.box, image1);
    image1.SetPenColor(co);
    if (picture.empty()) return;
    if (!view.HasScale()) throw ZeroDivideError(ZeroDivideError::Divisor::FigureSize);
    const std::uint32_t colour = co.rgb();
    if (picture.Part(1).empty()) return view.Draw(image1, picture.Part(0), colour);

    if (!picture.secondPartPixels || picture.secondPartPixels->image().size() != image1.image().size())
        picture.secondPartPixels.emplace(image1.width(), image1.height());
    Canvas& second = *picture.secondPartPixels;
    second.image().fill(colour ^ 0x00FFFFFFu);
    picture.SecondPartThread().RunSideBySide([&] { view.Draw(image1, picture.Part(0), colour); },
                                             [&] { view.Draw(second, picture.Part(1), colour); });
    LayOverPart(second, colour, image1);
}

std::uint32_t LineColour(const Tacline& line, const std::vector<SceneLayer>& layers) {
    if (line.colour != kColourByLayer) return AciRgb(line.colour);
    return AciRgb(line.layer < layers.size() ? layers[line.layer].colour : 7);
}

void DrawPictureInColours(Canvas& image1, const PictureLines& picture, const TLineSet& lines, const ViewSettings& view,
                          const std::vector<SceneLayer>& layers, QColor co, const PictureOptions& options) {
    if (!picture.box) return;
    const FittedView fitted =
        picture.cut ? FittedView::ByAngleOfView(options.angleOfView, image1) : FittedView(*picture.box, image1);
    image1.SetPenColor(co);
    const auto shown = [&](const Tacline& line) { return !IsCutAway(line) && IsLineVisible(line, view); };
    if (std::none_of(lines.begin(), lines.end(), shown)) return;
    if (!fitted.HasScale()) throw ZeroDivideError(ZeroDivideError::Divisor::FigureSize);
    for (const Tacline& line : lines)
        if (shown(line))
            fitted.DrawOne(image1, {line.stpt.x, line.stpt.y, line.edpt.x, line.edpt.y}, LineColour(line, layers));
}

void ImageDisp(Canvas& image1, const TLineSet& lines, QColor co, const ViewSettings& view) {
    // The box counts hidden lines too, so hiding a view never moves the others.
    PictureLines picture;
    CollectPicture(lines, view, picture);
    DrawPicture(image1, picture, co);
}

void CheckCameraViewScale(const TLineSet& lines, double scale) {
    if (scale == 0 && !lines.empty()) throw ZeroDivideError(ZeroDivideError::Divisor::ViewScale);
}

void ImageDisp2(Canvas& image2, const TLineSet& lines, QColor co, double scale) {
    ImageDisp2(image2, lines, co, scale, OriginBySize(image2, kPlanRowFraction));
}

void ImageDisp3(Canvas& image3, const TLineSet& lines, QColor co, double scale) {
    ImageDisp3(image3, lines, co, scale, OriginBySize(image3, kHeightRowFraction));
}

void ImageDisp2(Canvas& image2, const TLineSet& lines, QColor co, double scale, ViewOrigin origin) {
    DrawAtScale<&cadpt::y>(image2, lines, co, scale, origin);
}

void ImageDisp3(Canvas& image3, const TLineSet& lines, QColor co, double scale, ViewOrigin origin) {
    DrawAtScale<&cadpt::z>(image3, lines, co, scale, origin);
}

void ImageDisp23(Canvas& image2, Canvas& image3, const TLineSet& lines, QColor co, double scale,
                 ViewOrigin planOrigin, ViewOrigin heightOrigin) {
    if (lines.empty()) return;
    CheckCameraViewScale(lines, scale);
    image2.SetPenColor(co);
    image3.SetPenColor(co);
    const FixedScaleView plan(image2, planOrigin), height(image3, heightOrigin);
    const std::uint32_t colour = co.rgb();
    const CoordinatePair s = {scale, scale};
    for (const Tacline& line : lines) {
        const PixelPair columns = TruncPixels(CoordinatePair{line.stpt.x, line.edpt.x} / s);
        plan.Draw(columns, TruncPixels(CoordinatePair{line.stpt.y, line.edpt.y} / s), colour);
        height.Draw(columns, TruncPixels(CoordinatePair{line.stpt.z, line.edpt.z} / s), colour);
    }
}

ViewOrigin PlanViewOrigin(const Scene& scene) { return {scene.Image2OrgX, scene.Image2OrgY}; }

ViewOrigin HeightViewOrigin(const Scene& scene) { return {scene.Image3OrgX, scene.Image3OrgY}; }
