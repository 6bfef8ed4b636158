/*
 * Turns pictures into sets of coordinates, and builds straight runs of pixels to compare them
 * with.
 */
#pragma once
// Small readers of pictures for the drawing tests.
#include <QColor>
#include <QImage>
#include <set>
#include <utility>

using PixelSet = std::set<std::pair<int, int>>;

// QColor::rgb is opaque, so a pixel with another alpha does not match.
inline PixelSet PixelsOf(const QImage& image, QColor colour) {
    PixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) pixels.insert({x, y});
    return pixels;
}

// Both ends are included; a lastX below firstX gives an empty set.
inline PixelSet RowRun(int y, int firstX, int lastX) {
    PixelSet pixels;
    for (int x = firstX; x <= lastX; ++x) pixels.insert({x, y});
    return pixels;
}

inline PixelSet ColumnRun(int x, int firstY, int lastY) {
    PixelSet pixels;
    for (int y = firstY; y <= lastY; ++y) pixels.insert({x, y});
    return pixels;
}

// Unlike the runs, leaves out right and bottom.
inline int CountBright(const QImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) > 128) ++count;
    return count;
}
