#pragma once
// Plane geometry of the flattening. Angles in radians.
#include "DxfRecords.h"

TAcadPoint MakeAcadPoint(long double x, long double y, long double z);
TAcadPoint PolarPoint(const TAcadPoint& base, double d, double a);
long double Distance2D(const TAcadPoint& a, const TAcadPoint& b);
long double LineAngle(const TAcadPoint& a, const TAcadPoint& b);  // in [0, 2*pi)

struct TBulgeArc {
    TAcadPoint center;
    double radius = 0;
    double start = 0;  // radians, counter-clockwise from start to end
    double end = 0;
};
TBulgeArc BulgeArc(const TAcadPoint& p1, const TAcadPoint& p2, double bulge);

// Maps a point of an entity's object coordinate system to world coordinates by the
// arbitrary-axis rule, for the extrusion direction n. (0, 0, 1) maps to itself.
TAcadPoint ObjectToWorld(const TAcadPoint& p, const TAcadPoint& n);
