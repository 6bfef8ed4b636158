#pragma once
// Paints the drawing: the window and the snapshot both draw through here, so that the
// picture left after a headless run is what the window would have shown.
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <optional>

#include "cadsim/SimDrawing.h"

class QPainter;

// The window's background; colour 7 shows white on it.
constexpr Qt::GlobalColor kDrawingBackground = Qt::black;

// Where the drawing lies on the pixels: pixels per drawing unit and where world (0, 0) lands.
struct ViewTransform {
    double scale = 1;
    QPointF origin;

    QPointF ToScreen(const SimPoint& p) const { return {origin.x() + p.x * scale, origin.y() - p.y * scale}; }
    SimPoint ToWorld(const QPointF& p) const { return {(p.x() - origin.x()) / scale, (origin.y() - p.y()) / scale, 0}; }
};

// The drawing's extents centred in the area with a margin; nothing for an empty drawing or
// an area too small to show it.
std::optional<ViewTransform> FitDrawing(const SimDrawing& drawing, const QSizeF& area);

// The model-space entities in their colours, inserted blocks placed, scaled and turned;
// the entities in picked dashed and thicker.
void PaintDrawing(QPainter& painter, const SimDrawing& drawing, const ViewTransform& view,
                  const SelectionSet& picked = {});
