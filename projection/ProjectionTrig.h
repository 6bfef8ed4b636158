#pragma once
// The sines and cosines of one recompute, taken once instead of per point. The parallel
// projection composes the same two rotations as RotateZ and RotateX, operation for operation,
// so single calls and the recompute agree to the last bit.
#include <cmath>
#include <numbers>
#include <optional>

#include "projection/PictureOptions.h"
#include "projection/Projection.h"

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;

struct ParallelTrig {
    double cosTurn, sinTurn;  // RotateZ by (90 - pan) degrees
    double cosTilt, sinTilt;  // RotateX by -swing degrees

    ParallelTrig(double pan, double swing)
        : cosTurn(std::cos((90 - pan) * kRadiansPerDegree)),
          sinTurn(std::sin((90 - pan) * kRadiansPerDegree)),
          cosTilt(std::cos(-swing * kRadiansPerDegree)),
          sinTilt(std::sin(-swing * kRadiansPerDegree)) {}

    cadpt Project(const cadpt& p) const {
        const double qx = p.x * cosTurn - p.y * sinTurn;
        const double qy = p.x * sinTurn + p.y * cosTurn;
        const double ry = qy * cosTilt - p.z * sinTilt;
        const double rz = qy * sinTilt + p.z * cosTilt;
        return {qx, rz, ry};  // picture x, picture y, depth
    }
};

struct PerspectiveTrig {
    double cosPan, sinPan, cosSwing, sinSwing;

    PerspectiveTrig(double pan, double swing)
        : cosPan(std::cos(pan * kRadiansPerDegree)),
          sinPan(std::sin(pan * kRadiansPerDegree)),
          cosSwing(std::cos(swing * kRadiansPerDegree)),
          sinSwing(std::sin(swing * kRadiansPerDegree)) {}

    // A point seen from the eye: to the right of the view line, up, and its depth along the
    // view direction; the picture point is (right, up) / depth.
    struct EyePoint {
        double right, up, depth;
    };

    EyePoint Eye(const cadpt& p, const cadpt& camera) const {
        const double dx = p.x - camera.x, dy = p.y - camera.y, dz = p.z - camera.z;
        const double along = dx * cosPan + dy * sinPan;
        return {dx * sinPan - dy * cosPan, along * sinSwing + dz * cosSwing, along * cosSwing + dz * sinSwing};
    }

    cadpt Project(const cadpt& p, const cadpt& camera) const {
        const EyePoint e = Eye(p, camera);
        if (e.depth == 0) ThrowDepthZero();
        return {e.right / e.depth, e.up / e.depth, 0};
    }

    // The part of the line at a depth of at least `near` (> 0), projected; nullopt when the
    // whole line is nearer. A line wholly at that depth or beyond is projected as Project does.
    std::optional<Tacline> ProjectLine(const Tacline& line, const cadpt& camera, double near) const {
        const EyePoint a = Eye(line.stpt, camera), b = Eye(line.edpt, camera);
        if (a.depth < near || b.depth < near) return CutLine(a, b, near, line);
        return LineFrom(line, {a.right / a.depth, a.up / a.depth, 0}, {b.right / b.depth, b.up / b.depth, 0});
    }
    // The same for a line with a point nearer than `near`.
    static std::optional<Tacline> CutLine(const EyePoint& a, const EyePoint& b, double near, const Tacline& line);

    [[noreturn]] static void ThrowDepthZero();
};

// Both projections of whole lines, for one recompute.
struct LineProjector {
    ParallelTrig parallel;
    PerspectiveTrig perspective;
    cadpt camera;

    double near;  // the section distance

    LineProjector(const Scene& scene, const ViewSettings& view, const PictureOptions& options)
        : parallel(view.pan, view.swing),
          perspective(view.pan, view.swing),
          camera{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)},
          near(options.sectionDistance) {}

    Tacline Parallel(const Tacline& line) const {
        return LineFrom(line, parallel.Project(line.stpt), parallel.Project(line.edpt));
    }
    std::optional<Tacline> Perspective(const Tacline& line) const {
        return perspective.ProjectLine(line, camera, near);
    }
};
