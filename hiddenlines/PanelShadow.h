#pragma once
// What one panel hides of one line, as intervals of the line's parameter (0 at its start,
// 1 at its end), computed exactly: the line is cut where it passes through the panel's plane,
// its part beyond the plane is carried along the lines of sight onto the plane, and that
// segment is cut at the panel's edges, and at the section where the section cuts the panel:
// its part nearer than the section distance is cut away with everything else there.
#include <vector>

#include "Sight.h"
#include "outlines/Outlines.h"

// A panel with what every line that meets it needs.
struct PanelShape {
    const Panel* panel;
    double minU, minV, maxU, maxV;  // its box in its plane
    double planeTolerance;          // a line this near the plane lies in it
    double edgeTolerance;           // a point this near an edge is on it, not inside
    bool cutBySection;              // a corner lies nearer than the section distance
};

PanelShape ShapeOf(const Panel& panel, const Sight& sight);

// A point of the panel's outline in the world frame.
cadpt WorldPoint(const Panel& panel, const PlanePoint& p);

// Room that one line's shadows share, so that a shadow allocates nothing.
struct ShadowScratch {
    std::vector<double> crossings;
    std::vector<Interval> parts;
};

// What the panel hides of the part `seen` of the line a..b (Sight::Seen), added to `hidden`.
void AddShadow(const cadpt& a, const cadpt& b, const Interval& seen, const PanelShape& shape, const Sight& sight,
               ShadowScratch& scratch, std::vector<Interval>& hidden);
