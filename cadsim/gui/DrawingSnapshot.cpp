/*
 * Fills the image before trying to fit the drawing, so an empty drawing gives plain background
 * rather than uninitialised pixels.
 */
#include "DrawingSnapshot.h"

#include <QPainter>

#include "DrawingPainter.h"

QImage DrawingSnapshot(const SimDrawing& drawing, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kDrawingBackground);
    if (auto view = FitDrawing(drawing, size)) {
        QPainter painter(&image);
        PaintDrawing(painter, drawing, *view);
    }
    return image;
}
