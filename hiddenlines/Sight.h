#pragma once
// How the picture sees the world: from the camera (perspective) or along the view direction
// (parallel), and where a world point lands in the picture. The picture coordinates are those
// of the computed sets, operation for operation, so that a cut end lies on its line's picture.
#include <cmath>
#include <numbers>

#include "scene/Scene.h"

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

    Sight(const Scene& scene, const ViewSettings& view)
        : parallel(view.parallel),
          eye{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)},
          cosPan(std::cos(view.pan * kRadiansPerDegree)),
          sinPan(std::sin(view.pan * kRadiansPerDegree)),
          cosSwing(std::cos(view.swing * kRadiansPerDegree)),
          sinSwing(std::sin(view.swing * kRadiansPerDegree)),
          cosTurn(std::cos((90 - view.pan) * kRadiansPerDegree)),
          sinTurn(std::sin((90 - view.pan) * kRadiansPerDegree)),
          cosTilt(std::cos(-view.swing * kRadiansPerDegree)),
          sinTilt(std::sin(-view.swing * kRadiansPerDegree)) {
        direction = {cosPan * cosSwing, sinPan * cosSwing, sinSwing};
    }

    // Depth along the view direction in front of the eye (perspective only).
    double Depth(const cadpt& p) const {
        const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        return (dx * cosPan + dy * sinPan) * cosSwing + dz * sinSwing;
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
