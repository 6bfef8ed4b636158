#include "DxfGeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// Compared with coordinate differences, so it is a length in drawing units, not an angle.
constexpr long double kNearZero = 0.00001L;

struct Vector3 {
    long double x, y, z;
};

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

long double Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 Scaled(const Vector3& v, long double f) { return {v.x * f, v.y * f, v.z * f}; }

TAcadPoint PointOf(const Vector3& v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

// A point of the plane in extended precision, for what is worked out from points before it
// is stored.
struct PlanePoint {
    long double x, y;
    explicit PlanePoint(const TAcadPoint& p) : x(p.x), y(p.y) {}
    PlanePoint(long double px, long double py) : x(px), y(py) {}
};

long double AngleBetween(const PlanePoint& a, const PlanePoint& b) {
    const long double dx = b.x - a.x;
    const long double dy = b.y - a.y;
    if (std::fabs(dx) < kNearZero) return b.y > a.y ? kPi / 2 : 3 * kPi / 2;
    if (std::fabs(dy) < kNearZero) return b.x > a.x ? 0 : kPi;
    const long double r = std::fabs(std::atan(dy / dx));
    if (dx >= 0) return dy >= 0 ? r : 2 * kPi - r;
    return dy >= 0 ? kPi - r : kPi + r;
}

}  // namespace

TAcadPoint MakeAcadPoint(double x, double y, double z) { return {x, y, z}; }

long double Distance2D(const TAcadPoint& a, const TAcadPoint& b) {
    const long double dy = static_cast<long double>(a.y) - b.y;
    const long double dx = static_cast<long double>(a.x) - b.x;
    return std::sqrt(dy * dy + dx * dx);
}

long double LineAngle(const TAcadPoint& a, const TAcadPoint& b) { return AngleBetween(PlanePoint(a), PlanePoint(b)); }

TBulgeArc BulgeArc(const TAcadPoint& p1, const TAcadPoint& p2, double bulge) {
    const double theta = 4 * std::atan(bulge);  // included angle, signed
    const double h = static_cast<double>(Distance2D(p1, p2) / 2);
    const double r = h / std::sin(theta / 2);  // negative for a clockwise arc
    const double phi = static_cast<double>(LineAngle(p1, p2) + (kPi / 2 - theta / 2));

    // The centre stays in extended precision until both angles are taken from it, so that
    // the angles, and with them the number of chords, do not depend on its rounding.
    const TDirection direction = DirectionOf(phi);
    const long double d = r;
    const PlanePoint center =
        phi == 0 ? PlanePoint(p1.x + d, p1.y) : PlanePoint(p1.x + d * direction.cos, p1.y + d * direction.sin);
    TBulgeArc arc;
    arc.center = {static_cast<double>(center.x), static_cast<double>(center.y), p1.z};
    arc.radius = std::fabs(r);
    // Stored counter-clockwise, so a clockwise segment swaps its ends.
    const TAcadPoint& from = bulge < 0 ? p2 : p1;
    const TAcadPoint& to = bulge < 0 ? p1 : p2;
    arc.start = static_cast<double>(AngleBetween(center, PlanePoint(from)));
    arc.end = static_cast<double>(AngleBetween(center, PlanePoint(to)));
    return arc;
}

TObjectAxes ObjectAxesOf(const TAcadPoint& n) {
    const long double length = Length({n.x, n.y, n.z});
    // A zero extrusion names no plane; keeping the point beats turning it into NaN.
    if (length == 0) return {};
    const Vector3 normal = Scaled({n.x, n.y, n.z}, 1 / length);

    // Arbitrary-axis rule: near the world z axis the object x axis is built from world y.
    constexpr long double kArbitraryAxisLimit = 1.0L / 64;
    const bool nearZ = std::fabs(normal.x) < kArbitraryAxisLimit && std::fabs(normal.y) < kArbitraryAxisLimit;
    const Vector3 helper = nearZ ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    Vector3 ax = Cross(helper, normal);
    ax = Scaled(ax, 1 / Length(ax));
    Vector3 ay = Cross(normal, ax);
    ay = Scaled(ay, 1 / Length(ay));
    return {false, PointOf(ax), PointOf(ay), PointOf(normal)};
}

TAcadPoint ObjectToWorld(const TAcadPoint& p, const TObjectAxes& axes) {
    if (axes.keepsPoints) return p;
    const TAcadPoint& ax = axes.ax;
    const TAcadPoint& ay = axes.ay;
    const TAcadPoint& normal = axes.normal;
    return {p.x * ax.x + p.y * ay.x + p.z * normal.x, p.x * ax.y + p.y * ay.y + p.z * normal.y,
            p.x * ax.z + p.y * ay.z + p.z * normal.z};
}

TAcadPoint ObjectToWorld(const TAcadPoint& p, const TAcadPoint& n) { return ObjectToWorld(p, ObjectAxesOf(n)); }
