#pragma once
// What the writers share: the picture's box, its placement in a target rectangle, and the
// pens and background of the colour schemes.
#include <QColor>
#include <QPen>
#include <QRectF>
#include <optional>
#include <vector>

#include "export/PictureExport.h"

class QPainter;

// The box of the picture's lines (drawing units, y upwards); an empty picture has an empty box.
QRectF PictureBox(const ExportPicture& picture);

// Device units per drawing unit that fit box into target; a box of no width or no height is
// fitted by its other side, a point is drawn at 1.
double FittingScale(const QRectF& box, const QRectF& target);

// The lines with box's centre at target's centre, at unitsPerDrawingUnit, y turned downwards.
std::vector<QLineF> PlacedLines(const ExportPicture& picture, const QRectF& box, const QRectF& target,
                                double unitsPerDrawingUnit);

QColor BackgroundColour(ExportColours colours);
// The scheme's one colour of the picture's lines.
QColor SchemeLineColour(const ExportPicture& picture, ExportColours colours);

// The lines drawn with pen, each in its own colour when the picture has them (the pen's
// colour changed only between lines of different colours).
void DrawLines(QPainter& painter, QPen pen, const ExportPicture& picture, const std::vector<QLineF>& placed,
               ExportColours colours);

// The picture fitted into a size in pixels with a margin on each side, background filled,
// lines anti-aliased: the PNG and the SVG draw the same.
void PaintFitted(QPainter& painter, const ExportPicture& picture, PixelSize size, ExportColours colours);
