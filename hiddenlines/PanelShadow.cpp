#include "PanelShadow.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerances as parts of the panel's size (and of its distance from the origin, which sets
// the rounding of its plane's coordinate).
constexpr double kPlaneFraction = 1e-9;
constexpr double kEdgeFraction = 1e-9;

PlanePoint InPlane(const cadpt& p, int axis) {
    return axis == 0 ? PlanePoint{p.y, p.z} : axis == 1 ? PlanePoint{p.x, p.z} : PlanePoint{p.x, p.y};
}

double Cross(double au, double av, double bu, double bv) { return au * bv - av * bu; }

double SquaredSegmentDistance(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double length2 = du * du + dv * dv;
    const double t = length2 > 0 ? std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / length2, 0.0, 1.0) : 0.0;
    const double eu = p.u - (a.u + t * du), ev = p.v - (a.v + t * dv);
    return eu * eu + ev * ev;
}

// Inside the outline and off its edges.
bool StrictlyInside(PlanePoint p, const PanelShape& shape) {
    const std::vector<PlanePoint>& ring = shape.panel->outline;
    const double onEdge = shape.edgeTolerance * shape.edgeTolerance;
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint a = ring[j], b = ring[i];
        if (SquaredSegmentDistance(p, a, b) <= onEdge) return false;
        if ((a.v > p.v) != (b.v > p.v) && p.u < a.u + (p.v - a.v) / (b.v - a.v) * (b.u - a.u)) inside = !inside;
    }
    return inside;
}

// Where the segment y0 -> y1 (0 at y0, 1 at y1) meets the outline's edges, and its ends.
void EdgeCrossings(PlanePoint y0, PlanePoint y1, const std::vector<PlanePoint>& ring, std::vector<double>& at) {
    const double du = y1.u - y0.u, dv = y1.v - y0.v;
    const double length2 = du * du + dv * dv;
    at.assign({0, 1});
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint p = ring[j], q = ring[i];
        const double sideP = Cross(du, dv, p.u - y0.u, p.v - y0.v);
        const double sideQ = Cross(du, dv, q.u - y0.u, q.v - y0.v);
        if ((sideP > 0 && sideQ > 0) || (sideP < 0 && sideQ < 0)) continue;
        const double eu = q.u - p.u, ev = q.v - p.v;
        const double denominator = Cross(du, dv, eu, ev);
        if (denominator == 0) {  // along the edge: its ends
            at.push_back(((p.u - y0.u) * du + (p.v - y0.v) * dv) / length2);
            at.push_back(((q.u - y0.u) * du + (q.v - y0.v) * dv) / length2);
        } else {
            at.push_back(Cross(p.u - y0.u, p.v - y0.v, eu, ev) / denominator);
        }
    }
    std::erase_if(at, [](double u) { return !(u >= 0 && u <= 1); });
    std::sort(at.begin(), at.end());
}

// The parts of the segment y0 -> y1 inside the outline, as parameters along it.
void InsideParts(PlanePoint y0, PlanePoint y1, const PanelShape& shape, ShadowScratch& scratch) {
    std::vector<Interval>& parts = scratch.parts;
    parts.clear();
    if (y0.u == y1.u && y0.v == y1.v) {  // a line through the eye: seen as one point
        if (StrictlyInside(y0, shape)) parts.push_back({0, 1});
        return;
    }
    std::vector<double>& at = scratch.crossings;
    EdgeCrossings(y0, y1, shape.panel->outline, at);
    for (std::size_t i = 0; i + 1 < at.size(); ++i) {
        if (!(at[i + 1] > at[i])) continue;
        const double mid = (at[i] + at[i + 1]) / 2;
        if (!StrictlyInside({y0.u + mid * (y1.u - y0.u), y0.v + mid * (y1.v - y0.v)}, shape)) continue;
        if (!parts.empty() && parts.back().to == at[i])
            parts.back().to = at[i + 1];
        else
            parts.push_back({at[i], at[i + 1]});
    }
}

// The parts of the plane's segment p0 -> p1 at the section distance or beyond, where the
// section leaves the panel; false when none is. The depth runs linearly along the segment.
bool KeepBeyondSection(const cadpt& p0, const cadpt& p1, const Sight& sight, std::vector<Interval>& parts) {
    const double d0 = sight.Depth(p0), d1 = sight.Depth(p1);
    if (sight.Cuts(d0) && sight.Cuts(d1)) return false;
    if (!sight.Cuts(d0) && !sight.Cuts(d1)) return true;
    const double u = (sight.near - d0) / (d1 - d0);
    const Interval beyond = sight.Cuts(d0) ? Interval{u, 1} : Interval{0, u};
    std::size_t kept = 0;
    for (const Interval& part : parts) {
        const Interval left{std::max(part.from, beyond.from), std::min(part.to, beyond.to)};
        if (left.from < left.to) parts[kept++] = left;
    }
    parts.resize(kept);
    return kept > 0;
}

// The point of the panel's plane that lies on the line of sight through x.
cadpt OnPlane(const cadpt& x, const Panel& panel, const Sight& sight) {
    const int k = panel.axis;
    if (sight.parallel) {
        const double s = (Coordinate(x, k) - panel.offset) / Coordinate(sight.direction, k);
        return {x.x - s * sight.direction.x, x.y - s * sight.direction.y, x.z - s * sight.direction.z};
    }
    const double s = (panel.offset - Coordinate(sight.eye, k)) / (Coordinate(x, k) - Coordinate(sight.eye, k));
    return Along(sight.eye, x, s);
}

bool MissesBox(PlanePoint y0, PlanePoint y1, const PanelShape& shape) {
    return std::max(y0.u, y1.u) < shape.minU || std::min(y0.u, y1.u) > shape.maxU ||
           std::max(y0.v, y1.v) < shape.minV || std::min(y0.v, y1.v) > shape.maxV;
}

}  // namespace

cadpt WorldPoint(const Panel& panel, const PlanePoint& p) {
    return panel.axis == 0   ? cadpt{panel.offset, p.u, p.v}
           : panel.axis == 1 ? cadpt{p.u, panel.offset, p.v}
                             : cadpt{p.u, p.v, panel.offset};
}

PanelShape ShapeOf(const Panel& panel, const Sight& sight) {
    PanelShape shape{&panel, 0, 0, 0, 0, 0, 0, false};
    if (panel.outline.empty()) return shape;
    // The panel is flat: its nearest point is a corner.
    for (const PlanePoint& p : panel.outline)
        shape.cutBySection = shape.cutBySection || sight.Cuts(sight.Depth(WorldPoint(panel, p)));
    shape.minU = shape.maxU = panel.outline[0].u;
    shape.minV = shape.maxV = panel.outline[0].v;
    for (const PlanePoint& p : panel.outline) {
        shape.minU = std::min(shape.minU, p.u), shape.maxU = std::max(shape.maxU, p.u);
        shape.minV = std::min(shape.minV, p.v), shape.maxV = std::max(shape.maxV, p.v);
    }
    const double size = std::max(shape.maxU - shape.minU, shape.maxV - shape.minV);
    shape.planeTolerance = kPlaneFraction * std::max({size, std::abs(panel.offset), 1.0});
    shape.edgeTolerance = kEdgeFraction * std::max(size, 1.0);
    return shape;
}

void AddShadow(const cadpt& a, const cadpt& b, const Interval& seen, const PanelShape& shape, const Sight& sight,
               ShadowScratch& scratch, std::vector<Interval>& hidden) {
    const Panel& panel = *shape.panel;
    if (panel.outline.size() < 3) return;
    const int k = panel.axis;
    const double fa = Coordinate(a, k) - panel.offset, fb = Coordinate(b, k) - panel.offset;
    if (std::abs(fa) <= shape.planeTolerance && std::abs(fb) <= shape.planeTolerance) return;  // its own plane
    // The eye's side of the plane; an eye in the plane sees the panel edge-on and nothing behind it.
    const double eyeSide = sight.parallel ? -Coordinate(sight.direction, k) : Coordinate(sight.eye, k) - panel.offset;
    if (std::abs(eyeSide) <= (sight.parallel ? 1e-12 : shape.planeTolerance)) return;

    // The part of the line beyond the plane, cut where it passes through it.
    const bool aBeyond = fa * eyeSide < 0, bBeyond = fb * eyeSide < 0;
    if (!aBeyond && !bBeyond) return;
    double t0 = 0, t1 = 1;
    if (aBeyond != bBeyond) (aBeyond ? t1 : t0) = fa / (fa - fb);
    // Of that, only what the picture shows: in front of the eye, so that the lines of sight
    // carry it onto the plane as one segment.
    t0 = std::max(t0, seen.from), t1 = std::min(t1, seen.to);
    if (!(t0 < t1)) return;
    const cadpt x0 = Along(a, b, t0), x1 = Along(a, b, t1);
    const cadpt p0 = OnPlane(x0, panel, sight), p1 = OnPlane(x1, panel, sight);
    const PlanePoint y0 = InPlane(p0, k), y1 = InPlane(p1, k);
    if (MissesBox(y0, y1, shape)) return;

    InsideParts(y0, y1, shape, scratch);
    if (shape.cutBySection && !KeepBeyondSection(p0, p1, sight, scratch.parts)) return;
    // Along the plane's segment the line's parameter runs projectively: a point at u of it is
    // the line's point at u w0 / (u w0 + (1 - u) w1), w the distances from the eye across the plane.
    const double w0 = sight.parallel ? 1 : Coordinate(x0, k) - Coordinate(sight.eye, k);
    const double w1 = sight.parallel ? 1 : Coordinate(x1, k) - Coordinate(sight.eye, k);
    const auto lineParameter = [&](double u) {
        const double tau = u == 0 || u == 1 ? u : u * w0 / (u * w0 + (1 - u) * w1);
        return tau == 0 ? t0 : tau == 1 ? t1 : t0 + tau * (t1 - t0);
    };
    for (const Interval& part : scratch.parts) hidden.push_back({lineParameter(part.from), lineParameter(part.to)});
}
