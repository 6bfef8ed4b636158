// The five primitives every picture is drawn with.
#include <cmath>
#include <numbers>

#include "projection/Drawing.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kArrowBarbAngle = 3.5342917352885173;  // 202.5 degrees: barbs 22.5 degrees off the shaft

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

// Leaves black as the current fill, which ImageCircle and the box behind ImageText's label then
// paint with.
void ImageClear(Canvas& img) {
    img.SetFillColor(colors::black);
    img.FillRect(0, 0, img.width(), img.height());
}

void ImageCross(Canvas& img, int X, int Y, QColor co) {
    img.SetPenColor(co);
    img.MoveTo(0, Y);
    img.LineTo(img.width(), Y);
    img.MoveTo(X, 0);
    img.LineTo(X, img.height());
}

void ImageCircle(Canvas& img, int X, int Y, int R, int W, int H, double D, QColor co) {
    img.SetPenColor(co);
    // Filled with the current fill colour, so the circle covers what lies under it.
    img.Ellipse(X - R, Y - R, X + R, Y + R);

    // At 0 degrees the bar is upright, and larger angles turn it counterclockwise, opposite to
    // ImageArrow.
    const auto bar = [&](double degrees) {
        const double a = degrees * kRadiansPerDegree;
        const int e = Trunc(std::sin(a) * (W / 2));
        const int g = Trunc(std::cos(a) * (H / 2));
        img.MoveTo(X - e, Y - g);
        img.LineTo(X + e, Y + g);
    };
    bar(D);
    bar(D + 90);
}

void ImageArrow(Canvas& img, int X, int Y, int R, double D, QColor co) {
    img.SetPenColor(co);
    const double a = D * kRadiansPerDegree;
    const int r = R / 3;
    // Angles clockwise from straight up, rows growing downward.
    const int tipX = X + Trunc(std::sin(a) * R), tipY = Y - Trunc(std::cos(a) * R);
    // With D = 0 and R = 50 the tip is (X, Y - 50), r is 16 and the barbs end 14 rows below the
    // tip, 6 columns to either side.
    const int b1X = tipX + Trunc(std::sin(a + kArrowBarbAngle) * r);
    const int b1Y = tipY - Trunc(std::cos(a + kArrowBarbAngle) * r);
    const int b2X = tipX + Trunc(std::sin(a - kArrowBarbAngle) * r);
    const int b2Y = tipY - Trunc(std::cos(a - kArrowBarbAngle) * r);

    // Each stroke after the first starts on the pixel its predecessor left out; the last closes
    // the head at the first barb, already painted.
    img.MoveTo(X, Y);
    img.LineTo(tipX, tipY);
    img.LineTo(b1X, b1Y);
    img.LineTo(tipX, tipY);
    img.LineTo(b2X, b2Y);
    img.LineTo(b1X, b1Y);
}

void ImageText(Canvas& img, int X, int Y, const QString& s, QColor co) {
    img.SetFontColor(co);
    // Ten points become 13 pixels in TextOut, and (X, Y) is the label's top left corner.
    img.SetFontSize(10);
    img.TextOut(X, Y, s);
}
