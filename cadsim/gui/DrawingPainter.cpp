/*
 * Fits the drawing to a screen area and paints its model-space entities. FitDrawing derives a
 * scale and origin from the drawing's extents; PaintDrawing takes such a transform, sets a pen for
 * each entity and passes the strokes and texts from FigureOf to PaintFigure. Texts and strokes
 * thus share the entity's pen colour. Apart from the fixed colour table, nothing is kept between
 * calls.
 */
#include "DrawingPainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "cadsim/EntityFigure.h"

namespace {

constexpr double kFitMargin = 0.9;
constexpr double kSmallestArea = 10;
constexpr double kSmallestTextPixels = 2;

// The first colours of the CAD palette; the rest show grey. Colour 7 is white on black.
QColor PaletteColour(int number) {
    static const QColor colours[] = {Qt::white,
                                     Qt::red,
                                     Qt::yellow,
                                     Qt::green,
                                     Qt::cyan,
                                     Qt::blue,
                                     Qt::magenta,
                                     Qt::white,
                                     QColor(128, 128, 128),
                                     QColor(192, 192, 192)};
    // The sign is ignored, so -3 paints green like 3; 0 and numbers above 9 show grey.
    number = std::abs(number);
    return number >= 1 && number <= 9 ? colours[number] : QColor(160, 160, 160);
}

QColor EntityColour(const SimDrawing& drawing, const SimEntity& entity) {
    // 256 and 0 both take the layer's colour, and a layer that the drawing does not list counts as
    // 7, white.
    if (entity.color != 256 && entity.color != 0) return PaletteColour(entity.color);
    const SimLayer* layer = FindLayer(drawing, entity.layer);
    return PaletteColour(layer ? layer->color : 7);
}

void PaintText(QPainter& painter, const ViewTransform& view, const WorldText& text) {
    double pixels = text.height * view.scale;
    // A height of 2.5 at scale 0.5 gives 1.25 pixels, under the limit of 2, so nothing is drawn.
    if (pixels < kSmallestTextPixels) return;
    QFont font("IPAGothic");
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    painter.setFont(font);
    painter.save();
    // Moving to the text's position first makes the rotation and the width scaling act around that
    // point. The angle is negated because positive angles turn clockwise in Qt's y-down
    // coordinates.
    painter.translate(view.ToScreen(text.position));
    painter.rotate(-text.rotationDeg);
    painter.scale(text.widthFactor, 1);
    painter.drawText(QPointF(0, 0), QString::fromStdString(text.text));
    painter.restore();
}

void PaintFigure(QPainter& painter, const ViewTransform& view, const EntityFigure& figure) {
    for (const auto& stroke : figure.strokes) {
        QPolygonF line;
        for (const SimPoint& p : stroke) line << view.ToScreen(p);
        painter.drawPolyline(line);
    }
    for (const WorldText& text : figure.texts) PaintText(painter, view, text);
}

}  // namespace

std::optional<ViewTransform> FitDrawing(const SimDrawing& drawing, const QSizeF& area) {
    Extents all = DrawingExtents(drawing);
    if (all.empty || area.width() < kSmallestArea || area.height() < kSmallestArea) return std::nullopt;
    // Sizes below 1 count as 1, so a single point or a level line does not divide by zero.
    double w = std::max(all.maxX - all.minX, 1.0), h = std::max(all.maxY - all.minY, 1.0);
    ViewTransform view;
    view.scale = kFitMargin * std::min(area.width() / w, area.height() / h);
    double cx = (all.minX + all.maxX) / 2, cy = (all.minY + all.maxY) / 2;
    // Centres the extents in the area; y has the opposite sign because screen y grows downwards.
    // If width is the tighter side, extents from 0 to 90 in 200 pixels give scale 0.9 * 200 / 90 =
    // 2 and origin x 100 - 45 * 2 = 10, which is the left margin.
    view.origin = QPointF(area.width() / 2 - cx * view.scale, area.height() / 2 + cy * view.scale);
    return view;
}

void PaintDrawing(QPainter& painter, const SimDrawing& drawing, const ViewTransform& view, const SelectionSet& picked) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
        const SimEntity& entity = drawing.entities[i];
        if (entity.paperSpace) continue;
        // The binary search needs picked in ascending order, as SelectionSet promises; an unsorted
        // set could lose highlights.
        bool isPicked = std::binary_search(picked.begin(), picked.end(), i);
        painter.setPen(QPen(EntityColour(drawing, entity), isPicked ? 2 : 1, isPicked ? Qt::DashLine : Qt::SolidLine));
        PaintFigure(painter, view, FigureOf(drawing, entity));
    }
}
