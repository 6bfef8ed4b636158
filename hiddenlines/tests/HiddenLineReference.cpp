/*
 * Decides for one world point at a time whether panels or the section keep it out of the picture,
 * by plain vector geometry. ReferenceSightOf fixes the eye and axes once, and WorldCorners turns
 * panels into space polygons. ReferenceHidden then meets the line of sight with each polygon's
 * plane and tests the hit against its edges and inside. ReferenceSeen puts the section test before
 * that.
 */
#include "HiddenLineReference.h"

#include <cmath>
#include <numbers>

namespace {

// One distance serves three tests: from the panel's plane, from its edges and from the section.
constexpr double kUnsure = 1e-6;  // drawing units

cadpt Minus(const cadpt& a, const cadpt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
cadpt Plus(const cadpt& a, const cadpt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
cadpt Times(double s, const cadpt& a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(const cadpt& a, const cadpt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
cadpt CrossProduct(const cadpt& a, const cadpt& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const cadpt& a) { return std::sqrt(Dot(a, a)); }

// Newell's normal of a flat polygon, of length 1.
cadpt NormalOf(const std::vector<cadpt>& corners) {
    // The cross products add up to twice the area along the normal: the unit square at z = 0 gives
    // (0, 0, 2), scaled to (0, 0, 1). The corners must enclose some area, or the length divided by
    // is zero.
    cadpt n;
    for (std::size_t i = 0; i < corners.size(); ++i)
        n = Plus(n, CrossProduct(corners[i], corners[(i + 1) % corners.size()]));
    return Times(1 / Length(n), n);
}

double DistanceToSegment(const cadpt& p, const cadpt& a, const cadpt& b) {
    const cadpt ab = Minus(b, a);
    // The foot of the perpendicular as a fraction of a..b, clamped so that beyond an end the
    // distance is to that corner.
    double t = Dot(Minus(p, a), ab) / Dot(ab, ab);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return Length(Minus(p, Plus(a, Times(t, ab))));
}

// The winding of the polygon around p, which lies in its plane, by the sum of the angles.
bool InsidePolygon(const cadpt& p, const std::vector<cadpt>& corners, const cadpt& normal) {
    double angle = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const cadpt a = Minus(corners[i], p), b = Minus(corners[(i + 1) % corners.size()], p);
        // The signed angle under which p sees this edge. From the middle of a square each edge
        // adds a quarter turn, 2 pi in all; from outside the angles cancel to 0, so pi separates
        // the two.
        angle += std::atan2(Dot(CrossProduct(a, b), normal), Dot(a, b));
    }
    return std::abs(angle) > std::numbers::pi;
}

}  // namespace

ReferenceSight ReferenceSightOf(const Scene& scene, const ViewSettings& view, double sectionDistance) {
    // At pan 90 and swing 0 the view runs along +y, with right along +x and up along +z.
    const double pan = view.pan * std::numbers::pi / 180, swing = view.swing * std::numbers::pi / 180;
    return {view.parallel,
            {double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)},
            {std::cos(pan) * std::cos(swing), std::sin(pan) * std::cos(swing), std::sin(swing)},
            {std::sin(pan), -std::cos(pan), 0},
            {std::cos(pan) * std::sin(swing), std::sin(pan) * std::sin(swing), std::cos(swing)},
            sectionDistance};
}

double ReferenceDepth(const cadpt& point, const ReferenceSight& sight) {
    return Dot(Minus(point, sight.eye), sight.toward);
}

cadpt ReferencePicture(const cadpt& point, const ReferenceSight& sight) {
    const cadpt d = Minus(point, sight.eye);
    const double depth = Dot(d, sight.toward);
    return {Dot(d, sight.right) / depth, Dot(d, sight.up) / depth, 0};
}

std::vector<cadpt> WorldCorners(const Panel& panel) {
    std::vector<cadpt> corners;
    // The fixed axis takes the offset, and u and v fill the other two in the order x, y, z.
    for (const PlanePoint& p : panel.outline)
        corners.push_back(panel.axis == 0   ? cadpt{panel.offset, p.u, p.v}
                          : panel.axis == 1 ? cadpt{p.u, panel.offset, p.v}
                                            : cadpt{p.u, p.v, panel.offset});
    return corners;
}

std::optional<bool> ReferenceHidden(const cadpt& point, const ReferenceSight& sight,
                                    const std::vector<std::vector<cadpt>>& panels) {
    // Doubt about one panel does not end the search, since a later panel may surely hide the
    // point; only without such a panel is the answer nothing.
    bool unsure = false;
    for (const std::vector<cadpt>& corners : panels) {
        const cadpt normal = NormalOf(corners);
        const double across = Dot(Minus(point, corners[0]), normal);
        if (std::abs(across) < kUnsure) continue;  // in the panel's own plane
        // The way back from the point toward the eye, and how far along it the plane lies.
        const cadpt back = sight.parallel ? Times(-1, sight.toward) : Minus(sight.eye, point);
        const double rate = Dot(back, normal);
        if (rate == 0) continue;
        // Solves across + s * rate = 0. For a wall at y = 0, a point at y = 5 and an eye at y =
        // -20, s is 5 / 25 = 0.2.
        const double s = -across / rate;
        // s is 0 at the point and 1 at the eye, so a plane behind either hides nothing. The
        // parallel projection has no eye to stop at, so there s has no upper limit.
        if (!(s > 0) || (!sight.parallel && !(s < 1))) continue;
        const cadpt hit = Plus(point, Times(s, back));
        if (!sight.parallel) {  // what the section cuts away of the panel hides nothing
            const double depth = ReferenceDepth(hit, sight);
            if (std::abs(depth - sight.sectionDistance) < kUnsure) {
                unsure = true;
                continue;
            }
            if (depth < sight.sectionDistance) continue;
        }
        double nearest = 1e300;
        for (std::size_t i = 0; i < corners.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(hit, corners[i], corners[(i + 1) % corners.size()]));
        // Must come before the winding test: close to an edge that edge's angle jumps between pi
        // and -pi, and rounding would decide the answer.
        if (nearest < kUnsure) {
            unsure = true;
            continue;
        }
        if (InsidePolygon(hit, corners, normal)) return true;
    }
    if (unsure) return std::nullopt;
    return false;
}

std::optional<bool> ReferenceSeen(const cadpt& point, const ReferenceSight& sight,
                                  const std::vector<std::vector<cadpt>>& panels) {
    if (!sight.parallel) {
        const double depth = ReferenceDepth(point, sight);
        if (std::abs(depth - sight.sectionDistance) < kUnsure) return std::nullopt;
        // Settled before the panels are looked at, as no panel can bring back what the section
        // removes.
        if (depth < sight.sectionDistance) return false;
    }
    const std::optional<bool> hidden = ReferenceHidden(point, sight, panels);
    if (!hidden) return std::nullopt;
    return !*hidden;
}
