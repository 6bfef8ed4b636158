#include "projection/Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ProjectionTrig.h"

AxisTurn TurnBy(double a) { return {std::cos(a), std::sin(a)}; }

cadpt RotateZ(const cadpt& p, const AxisTurn& t) { return {p.x * t.c - p.y * t.s, p.x * t.s + p.y * t.c, p.z}; }

cadpt RotateX(const cadpt& p, const AxisTurn& t) { return {p.x, p.y * t.c - p.z * t.s, p.y * t.s + p.z * t.c}; }

cadpt RotateZ(const cadpt& p, double a) { return RotateZ(p, TurnBy(a)); }

cadpt RotateX(const cadpt& p, double a) { return RotateX(p, TurnBy(a)); }

// Pan 90 and swing 0 leave both turns at zero, so (x, y, z) comes out as (x, z, y), with y as the
// depth.
cadpt ProjectParallel(const cadpt& p, double pan, double swing) { return ParallelTrig(pan, swing).Project(p); }

// With the camera at the origin and pan and swing 0, (10, -2, 5) has depth 10 and lands at (0.2,
// 0.5, 0).
cadpt ProjectPerspective(const cadpt& p, const cadpt& camera, double pan, double swing) {
    return PerspectiveTrig(pan, swing).Project(p, camera);
}

namespace {

// One output index runs on across the three input sets, so the computed sets keep the order
// right, left, plan; a line that the section cuts away wholly keeps its place, marked. The
// boxes live in locals, out of the way of the stores.
void ProjectSet(const TLineSet& input, const LineProjector& projector, Tacline*& parallelOut, Tacline*& perspOut,
                LineSetBox& parallelBox, LineSetBox& perspBox) {
    LineSetBox flatBox = parallelBox, deepBox = perspBox;
    Tacline *flat = parallelOut, *deep = perspOut;
    for (const Tacline& line : input) {
        *flat = projector.Parallel(line);
        flatBox.Add(*flat++);
        const std::optional<Tacline> seen = projector.Perspective(line);
        *deep++ = seen ? *seen : CutAwayLine();
        if (seen) deepBox.Add(*seen);
    }
    parallelOut = flat;
    perspOut = deep;
    parallelBox = flatBox;
    perspBox = deepBox;
}

// The perspective of the first line not wholly cut away; nullopt when every line is.
std::optional<Tacline> FirstPerspective(const Scene& scene, const LineProjector& projector) {
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *input)
            if (std::optional<Tacline> seen = projector.Perspective(line)) return seen;
    return std::nullopt;
}

}  // namespace

// Needs at least one line in the scene, which the caller's early return on n == 0 guarantees.
const Tacline& FirstLine(const Scene& scene) {
    return !scene.RightLines.empty()  ? scene.RightLines[0]
           : !scene.LeftLines.empty() ? scene.LeftLines[0]
                                      : scene.PlanLines[0];
}

std::size_t InputLineCount(const Scene& scene) {
    return scene.RightLines.size() + scene.LeftLines.size() + scene.PlanLines.size();
}

ProjectedExtents RecomputeProjections(Scene& scene, const ViewSettings& view, const PictureOptions& options) {
    const std::size_t n = InputLineCount(scene);
    scene.ParallelLines.resize(n);
    scene.PerspLines.resize(n);
    if (n == 0) return {};

    const LineProjector projector(scene, view, options);
    // The first line starts the parallel box, the first line not wholly cut away the
    // perspective's (a stand-in when all are, whose box is then not given).
    LineSetBox parallelBox(projector.Parallel(FirstLine(scene)));
    const std::optional<Tacline> firstSeen = FirstPerspective(scene, projector);
    LineSetBox perspBox(firstSeen.value_or(Tacline{}));
    Tacline *parallelOut = scene.ParallelLines.data(), *perspOut = scene.PerspLines.data();
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        ProjectSet(*input, projector, parallelOut, perspOut, parallelBox, perspBox);
    if (view.parallel) RequireFinitePicture(parallelBox);
    if (!view.parallel && firstSeen) RequireFinitePicture(perspBox);
    if (!firstSeen) return {parallelBox, std::nullopt};
    return {parallelBox, perspBox};
}

std::optional<LineSetBox> ExtentOf(const TLineSet& lines) {
    const auto first = std::find_if_not(lines.begin(), lines.end(), IsCutAway);
    if (first == lines.end()) return std::nullopt;
    LineSetBox box(*first);
    for (const Tacline& line : lines)
        if (!IsCutAway(line)) box.Add(line);
    return box;
}

void RequireFinitePicture(const LineSetBox& box) {
    if (!box.IsFinite()) throw NonFinitePictureError(NonFinitePictureError::Value::Point);
}

void PerspectiveTrig::ThrowDepthZero() { throw ZeroDivideError(ZeroDivideError::Divisor::EyeDepth); }
