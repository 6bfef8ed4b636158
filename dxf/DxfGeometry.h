#pragma once
// Plane geometry of the flattening. Angles in radians.
#include <cmath>

#include "dxf/DxfRecords.h"

TAcadPoint MakeAcadPoint(double x, double y, double z);

// An angle with its cosine and sine: the chords of every circle share their angles, so
// the trigonometry is done once per angle, not once per point.
struct TDirection {
    double angle = 0;
    double cos = 1;
    double sin = 0;
};
inline TDirection DirectionOf(double a) { return {a, std::cos(a), std::sin(a)}; }

// Inline: the flattening computes one per chord.
inline TAcadPoint PolarPoint(const TAcadPoint& base, double d, const TDirection& direction) {
    // Angle 0 is the common case (circle starts) and must land exactly on base.x + d.
    if (direction.angle == 0) return {base.x + d, base.y, base.z};
    return {base.x + d * direction.cos, base.y + d * direction.sin, base.z};
}
inline TAcadPoint PolarPoint(const TAcadPoint& base, double d, double a) { return PolarPoint(base, d, DirectionOf(a)); }
long double Distance2D(const TAcadPoint& a, const TAcadPoint& b);
long double LineAngle(const TAcadPoint& a, const TAcadPoint& b);  // in [0, 2*pi)

struct TBulgeArc {
    TAcadPoint center;
    double radius = 0;
    double start = 0;  // radians, counter-clockwise from start to end
    double end = 0;
};
TBulgeArc BulgeArc(const TAcadPoint& p1, const TAcadPoint& p2, double bulge);

// The axes of an entity's object coordinate system in world coordinates, by the
// arbitrary-axis rule for the extrusion direction n; worked out once per entity.
struct TObjectAxes {
    bool keepsPoints = true;  // a zero extrusion names no plane
    TAcadPoint ax, ay, normal;
};
TObjectAxes ObjectAxesOf(const TAcadPoint& n);
TAcadPoint ObjectToWorld(const TAcadPoint& p, const TObjectAxes& axes);

// Maps a point of an entity's object coordinate system to world coordinates for the
// extrusion direction n. (0, 0, 1) maps to itself.
TAcadPoint ObjectToWorld(const TAcadPoint& p, const TAcadPoint& n);
