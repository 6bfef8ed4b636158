#pragma once
// A small canvas over an off-screen QImage: pen, fill and font colour, font size,
// MoveTo/LineTo with our own rasteriser (one pixel wide, last pixel not painted),
// filled ellipse and opaque text. Pixels outside the image are cut off.
#include <QColor>
#include <QImage>
#include <QString>

#include "projection/LineRaster.h"

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    // The pixels for our rasteriser; valid until the image is replaced or copied from.
    PixelTarget Pixels();
    // The step table of short lines for this image's row length.
    const ShortLineTable& ShortLines() const { return shortLines_; }

    void SetPenColor(QColor c) {
        pen_ = c;
        penRgb_ = c.rgb();
    }
    void SetFillColor(QColor c) { fill_ = c; }
    void SetFontColor(QColor c) { font_ = c; }
    void SetFontSize(int points) { fontSize_ = points; }
    QColor PenColor() const { return pen_; }
    QColor FillColor() const { return fill_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);                                // the end pixel is not painted; the pen moves there
    void FillRect(int left, int top, int right, int bottom);  // right and bottom excluded
    void Ellipse(int left, int top, int right, int bottom);   // outlined with pen, filled with fill
    void TextOut(int x, int y, const QString& text);          // top left at (x, y), on the fill colour

private:
    QImage image_;
    ShortLineTable shortLines_;
    QColor pen_ = Qt::black, fill_ = Qt::white, font_ = Qt::black;
    QRgb penRgb_ = qRgb(0, 0, 0);
    int fontSize_ = 8;
    int penX_ = 0, penY_ = 0;
};
