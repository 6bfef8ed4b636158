#pragma once
#include <QColor>
#include <QImage>
#include <QRect>

// Pixels of one colour in a region; antialiased text is counted, never matched exactly.
inline int CountPixels(const QImage& image, const QRect& region, QColor colour) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

// White label text, antialiased: none of the crosses, symbols or lines has any red in it.
inline int CountLabelPixels(const QImage& image, const QRect& region) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y).red() > 100) ++count;
    return count;
}

inline int CountNonBlack(const QImage& image) {
    return image.width() * image.height() - CountPixels(image, image.rect(), Qt::black);
}
