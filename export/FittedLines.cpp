/*
 * Turns a picture in drawing units, y upwards, into lines on a painter, y downwards. The steps
 * build on each other: the box of the lines gives the scale that fits it into a target, box and
 * scale give the placed lines, and these are drawn in the scheme's colour or their own.
 * PaintFitted runs the whole chain for a size in pixels, while a caller with its own scale or pen
 * can use the steps singly. Placed lines keep the order of the picture's lines, since colours are
 * matched to them by index.
 */
#include "FittedLines.h"

#include <QPainter>
#include <algorithm>

#include "projection/Drawing.h"

namespace {

// A twentieth of the shorter side stays empty around the picture, as a drawing's border.
constexpr double kMarginShare = 0.05;

}  // namespace

// Starts from an end of the first line, not from zero, so a picture far from the origin gets no
// box stretched to it. Since y points upwards here, the rectangle's top is the lowest y.
QRectF PictureBox(const ExportPicture& picture) {
    if (picture.lines.empty()) return {};
    double xmin = picture.lines[0].x1(), xmax = xmin, ymin = picture.lines[0].y1(), ymax = ymin;
    for (const QLineF& line : picture.lines) {
        xmin = std::min({xmin, line.x1(), line.x2()});
        xmax = std::max({xmax, line.x1(), line.x2()});
        ymin = std::min({ymin, line.y1(), line.y2()});
        ymax = std::max({ymax, line.y1(), line.y2()});
    }
    return QRectF(QPointF(xmin, ymin), QPointF(xmax, ymax));
}

// The smaller ratio wins so that both sides fit: a box of 200 by 100 in a target of 900 by 900
// gives 4.5, not 9. Testing the sides for zero first avoids a division by zero for a level or
// upright line.
double FittingScale(const QRectF& box, const QRectF& target) {
    const double w = box.width(), h = box.height();
    if (w > 0 && h > 0) return std::min(target.width() / w, target.height() / h);
    if (w > 0) return target.width() / w;
    if (h > 0) return target.height() / h;
    return 1;
}

std::vector<QLineF> PlacedLines(const ExportPicture& picture, const QRectF& box, const QRectF& target,
                                double unitsPerDrawingUnit) {
    const QPointF from = box.center(), to = target.center();
    const auto place = [&](QPointF p) {
        return QPointF(to.x() + (p.x() - from.x()) * unitsPerDrawingUnit,
                       to.y() - (p.y() - from.y()) * unitsPerDrawingUnit);
    };
    std::vector<QLineF> placed;
    placed.reserve(picture.lines.size());
    for (const QLineF& line : picture.lines) placed.emplace_back(place(line.p1()), place(line.p2()));
    return placed;
}

QColor BackgroundColour(ExportColours colours) {
    return colours == ExportColours::Paper ? colors::white : colors::black;
}

QColor SchemeLineColour(const ExportPicture& picture, ExportColours colours) {
    if (colours == ExportColours::Paper) return colors::black;
    return picture.parallel ? colors::gray : colors::aqua;
}

void DrawLines(QPainter& painter, QPen pen, const ExportPicture& picture, const std::vector<QLineF>& placed,
               ExportColours colours) {
    // Colours count only when there is one for each line; otherwise all lines go out in one call
    // with the given pen.
    if (picture.colours.size() != placed.size()) {
        painter.setPen(pen);
        painter.drawLines(placed.data(), static_cast<int>(placed.size()));
        return;
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        QColor colour = picture.colours[i];
        if (colours == ExportColours::Paper && colour == colors::white) colour = colors::black;
        // The first line must set the pen even when the colour is already right, because the
        // painter has not been given this pen yet.
        if (i == 0 || colour != pen.color()) {
            pen.setColor(colour);
            painter.setPen(pen);
        }
        painter.drawLine(placed[i]);
    }
}

void PaintFitted(QPainter& painter, const ExportPicture& picture, PixelSize size, ExportColours colours) {
    const QRectF whole(0, 0, size.width, size.height);
    painter.fillRect(whole, BackgroundColour(colours));
    // For 1000 by 500 pixels the margin is 25 on each side, leaving a target of 950 by 450.
    const double margin = kMarginShare * std::min(size.width, size.height);
    const QRectF target = whole.adjusted(margin, margin, -margin, -margin);
    const QRectF box = PictureBox(picture);
    // One pixel at Image1's size, thicker in proportion on a large picture so that it reads.
    const double penWidth = std::max(1.0, std::max(size.width, size.height) / 1000.0);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen(SchemeLineColour(picture, colours), penWidth, Qt::SolidLine, Qt::RoundCap);
    DrawLines(painter, pen, picture, PlacedLines(picture, box, target, FittingScale(box, target)), colours);
}
