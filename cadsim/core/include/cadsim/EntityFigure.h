#pragma once
// An entity as strokes and texts in world coordinates: what the window draws and what a
// window selection tests. Curves become chords of at most 5 degrees that include every
// quadrant point, so the extents of arcs and circles are exact.
#include <string>
#include <vector>

#include "cadsim/SimDrawing.h"

struct WorldText {
    SimPoint position;  // left end of the base line
    double height = 0;
    double widthFactor = 1;
    double rotationDeg = 0;
    std::string text;
};

struct EntityFigure {
    std::vector<std::vector<SimPoint>> strokes;
    std::vector<WorldText> texts;
};

struct Extents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void Add(const SimPoint& p);
};

EntityFigure FigureOf(const SimDrawing& drawing, const SimEntity& entity);
// Texts count with an estimated box: the stand-in has no font metrics in its core.
Extents ExtentsOf(const EntityFigure& figure);
Extents DrawingExtents(const SimDrawing& drawing);
