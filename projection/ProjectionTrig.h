#pragma once
// The sines and cosines of one recompute, taken once instead of per point. The parallel
// projection composes the same two rotations as RotateZ and RotateX, operation for operation,
// so single calls and the recompute agree to the last bit.
#include <cmath>
#include <numbers>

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

    cadpt Project(const cadpt& p, const cadpt& camera) const {
        const double dx = p.x - camera.x, dy = p.y - camera.y, dz = p.z - camera.z;
        const double along = dx * cosPan + dy * sinPan;
        const double right = dx * sinPan - dy * cosPan;
        const double depth = Depth(along, dz);
        if (depth == 0) ThrowDepthZero();
        return {right / depth, (along * sinSwing + dz * cosSwing) / depth, 0};
    }

    // Project's failure alone, for a picture that does not need the perspective but must fail
    // where it would.
    void CheckDepth(const cadpt& p, const cadpt& camera) const {
        const double dx = p.x - camera.x, dy = p.y - camera.y, dz = p.z - camera.z;
        if (Depth(dx * cosPan + dy * sinPan, dz) == 0) ThrowDepthZero();
    }

    [[noreturn]] static void ThrowDepthZero();

private:
    double Depth(double along, double dz) const { return along * cosSwing + dz * sinSwing; }
};

// Both projections of whole lines, for one recompute.
struct LineProjector {
    ParallelTrig parallel;
    PerspectiveTrig perspective;
    cadpt camera;

    LineProjector(const Scene& scene, const ViewSettings& view)
        : parallel(view.pan, view.swing),
          perspective(view.pan, view.swing),
          camera{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)} {}

    Tacline Parallel(const Tacline& line) const {
        return {parallel.Project(line.stpt), parallel.Project(line.edpt), line.men};
    }
    Tacline Perspective(const Tacline& line) const {
        return {perspective.Project(line.stpt, camera), perspective.Project(line.edpt, camera), line.men};
    }
};
