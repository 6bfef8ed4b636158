#include "Projection.h"

#include <cmath>
#include <numbers>

#include "ProjectionTrig.h"

cadpt RotateZ(const cadpt& p, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

cadpt RotateX(const cadpt& p, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

cadpt ProjectParallel(const cadpt& p, double pan, double swing)
{
    return ParallelTrig(pan, swing).Project(p);
}

cadpt ProjectPerspective(const cadpt& p, const cadpt& camera, double pan, double swing)
{
    return PerspectiveTrig(pan, swing).Project(p, camera);
}

namespace {

// One output index runs on across the three input sets, so the computed sets keep the order
// right, left, plan.
void ProjectSet(const TLineSet& input, std::size_t& k, const ParallelTrig& parallel,
                const PerspectiveTrig& perspective, const cadpt& camera, Tacline* parallelOut,
                Tacline* perspOut)
{
    for (const Tacline& line : input) {
        parallelOut[k] = {parallel.Project(line.stpt), parallel.Project(line.edpt), line.men};
        perspOut[k] = {perspective.Project(line.stpt, camera), perspective.Project(line.edpt, camera),
                       line.men};
        ++k;
    }
}

}  // namespace

void RecomputeProjections(Scene& scene, const ViewSettings& view)
{
    const ParallelTrig parallel(view.pan, view.swing);
    const PerspectiveTrig perspective(view.pan, view.swing);
    const cadpt camera{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)};
    const std::size_t n = scene.RightLines.size() + scene.LeftLines.size() + scene.PlanLines.size();
    scene.ParallelLines.resize(n);
    scene.PerspLines.resize(n);

    std::size_t k = 0;
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        ProjectSet(*input, k, parallel, perspective, camera, scene.ParallelLines.data(),
                   scene.PerspLines.data());
}

void PerspectiveTrig::ThrowDepthZero()
{
    throw ZeroDivideError("0 で除算しました（視点と同じ奥行きにある点は透視できません）");
}
