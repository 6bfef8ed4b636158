#include "projection/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Labels are Japanese: prefer a family that has the glyphs, else whatever the system has.
const QStringList kFontFamilies{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")};

// Font sizes are points at 96 dpi whatever the screen, as the pictures are fixed in pixels.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

}  // namespace

Canvas::Canvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), shortLines_(image_.bytesPerLine() / 4) {
    image_.fill(Qt::black);
}

PixelTarget Canvas::Pixels() {
    return {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine() / 4, image_.width(),
            image_.height()};
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    RasterLine(Pixels(), penX_, penY_, x, y, penRgb_);
    penX_ = x;
    penY_ = y;
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
    const int x0 = std::max(left, 0), x1 = std::min(right, width());
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height());
    const QRgb colour = fill_.rgb();
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + x0, row + std::max(x0, x1), colour);
    }
}

// The ellipse inscribed in [left, right) x [top, bottom): a pixel belongs to it when its
// centre lies inside, tested in whole numbers on doubled coordinates. Its outline is every
// such pixel with a 4-neighbour outside; the rest is filled.
void Canvas::Ellipse(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const std::int64_t w = right - left, h = bottom - top;
    if (w == 0 || h == 0) return;

    const auto inside = [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        const std::int64_t dx = 2 * std::int64_t(x) + 1 - left - right;
        const std::int64_t dy = 2 * std::int64_t(y) + 1 - top - bottom;
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    };
    const QRgb fill = fill_.rgb();
    for (int y = std::max(top, 0); y < std::min(bottom, height()); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = std::max(left, 0); x < std::min(right, width()); ++x) {
            if (!inside(x, y)) continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            row[x] = edge ? penRgb_ : fill;
        }
    }
}

void Canvas::TextOut(int x, int y, const QString& text) {
    QFont font;
    font.setFamilies(kFontFamilies);
    font.setPixelSize(PointsToPixels(fontSize_));
    const QFontMetrics metrics(font);

    QPainter painter(&image_);
    painter.setFont(font);
    painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), fill_);
    painter.setPen(font_);
    painter.drawText(x, y + metrics.ascent(), text);
}
