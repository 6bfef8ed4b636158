#pragma once
// What one panel hides of one line, as intervals of the line's parameter (0 at its start,
// 1 at its end), computed exactly: the line is cut where it passes through the panel's plane,
// its part beyond the plane is carried along the lines of sight onto the plane, and that
// segment is cut at the panel's edges.
#include <vector>

#include "Sight.h"
#include "outlines/Outlines.h"

struct Interval {
    double from, to;
};

// A panel with what every line that meets it needs.
struct PanelShape {
    const Panel* panel;
    double minU, minV, maxU, maxV;  // its box in its plane
    double planeTolerance;          // a line this near the plane lies in it
    double edgeTolerance;           // a point this near an edge is on it, not inside
};

PanelShape ShapeOf(const Panel& panel);

// Room that one line's shadows share, so that a shadow allocates nothing.
struct ShadowScratch {
    std::vector<double> crossings;
    std::vector<Interval> parts;
};

void AddShadow(const cadpt& a, const cadpt& b, const PanelShape& shape, const Sight& sight, ShadowScratch& scratch,
               std::vector<Interval>& hidden);
