#pragma once
// How the picture sees the world: from the camera (perspective) or along the view direction
// (parallel), and where a world point lands in the picture. The picture coordinates are those
// of the computed sets, operation for operation, so that a cut end lies on its line's picture.
// The perspective sees nothing nearer than the section distance, as its computed set.
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "scene/Scene.h"

// A part of a line between two parameters: 0 at its start, 1 at its end.
struct Interval {
    double from, to;
};

inline double Coordinate(const cadpt& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

inline cadpt Along(const cadpt& a, const cadpt& b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

struct Sight {
    bool parallel;
    cadpt eye;        // the camera
    cadpt direction;  // the view direction, of length 1
    double cosPan, sinPan, cosSwing, sinSwing;
    double cosTurn, sinTurn, cosTilt, sinTilt;  // the parallel projection's two rotations
    double near;                                // the section distance (perspective only)

    // Without a section distance nothing is cut.
    Sight(const Scene& scene, const ViewSettings& view, std::optional<double> sectionDistance)
        : parallel(view.parallel),
          eye{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)},
          cosPan(std::cos(view.pan * kRadiansPerDegree)),
          sinPan(std::sin(view.pan * kRadiansPerDegree)),
          cosSwing(std::cos(view.swing * kRadiansPerDegree)),
          sinSwing(std::sin(view.swing * kRadiansPerDegree)),
          cosTurn(std::cos((90 - view.pan) * kRadiansPerDegree)),
          sinTurn(std::sin((90 - view.pan) * kRadiansPerDegree)),
          cosTilt(std::cos(-view.swing * kRadiansPerDegree)),
          sinTilt(std::sin(-view.swing * kRadiansPerDegree)),
          near(sectionDistance.value_or(-std::numeric_limits<double>::infinity())) {
        direction = {cosPan * cosSwing, sinPan * cosSwing, sinSwing};
    }

    // Depth along the view direction in front of the eye (perspective only).
    double Depth(const cadpt& p) const {
        const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        return (dx * cosPan + dy * sinPan) * cosSwing + dz * sinSwing;
    }

    // Whether the perspective's section cuts away part of what lies at this depth.
    bool Cuts(double depth) const { return !parallel && depth < near; }

    // The part of the line a..b at the section distance or beyond; none when all of it is
    // nearer. An end is cut where the computed set's line is, by the same depths, so that a
    // piece ending there can take the computed line's end.
    std::optional<Interval> Seen(const cadpt& a, const cadpt& b) const {
        if (parallel) return Interval{0, 1};
        const double da = Depth(a), db = Depth(b);
        const bool aNear = da < near, bNear = db < near;
        if (aNear && bNear) return std::nullopt;
        return Interval{aNear ? (near - da) / (db - da) : 0, bNear ? 1 - (near - db) / (da - db) : 1};
    }

    // Depth along the view direction in either mode (in the parallel one from the origin's
    // plane): a point is hidden only by what lies nearer.
    double DepthOf(const cadpt& p) const { return parallel ? Picture(p).z : Depth(p); }

    cadpt Picture(const cadpt& p) const {
        if (parallel) {
            const double qx = p.x * cosTurn - p.y * sinTurn;
            const double qy = p.x * sinTurn + p.y * cosTurn;
            return {qx, qy * sinTilt + p.z * cosTilt, qy * cosTilt - p.z * sinTilt};
        }
        const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        const double along = dx * cosPan + dy * sinPan;
        const double right = dx * sinPan - dy * cosPan;
        const double depth = along * cosSwing + dz * sinSwing;
        return {right / depth, (along * sinSwing + dz * cosSwing) / depth, 0};
    }

private:
    static constexpr double kRadiansPerDegree = std::numbers::pi / 180;
};
