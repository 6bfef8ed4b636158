// The perspective's cut at the section distance: what lies nearer than it, and everything
// behind the eye with it, is never drawn, so that nothing comes out mirrored.
#include "ProjectionTrig.h"
#include "projection/Projection.h"

namespace {

// The point of the segment from a (nearer than `near`) to b (at `near` or beyond) at depth
// `near`, projected.
cadpt CutPoint(const PerspectiveTrig::EyePoint& a, const PerspectiveTrig::EyePoint& b, double near) {
    const double t = (near - a.depth) / (b.depth - a.depth);
    return {(a.right + t * (b.right - a.right)) / near, (a.up + t * (b.up - a.up)) / near, 0};
}

}  // namespace

std::optional<Tacline> PerspectiveTrig::CutLine(const EyePoint& a, const EyePoint& b, double near,
                                                const Tacline& line) {
    const bool aNear = a.depth < near, bNear = b.depth < near;
    if (aNear && bNear) return std::nullopt;
    const cadpt start = aNear ? CutPoint(a, b, near) : cadpt{a.right / a.depth, a.up / a.depth, 0};
    const cadpt end = bNear ? CutPoint(b, a, near) : cadpt{b.right / b.depth, b.up / b.depth, 0};
    return LineFrom(line, start, end);
}

bool PerspectiveIsCut(const Scene& scene, const ViewSettings& view, const PictureOptions& options) {
    const PerspectiveTrig trig(view.pan, view.swing);
    const cadpt camera{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)};
    const double near = options.sectionDistance;
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *input)
            if (trig.Eye(line.stpt, camera).depth < near || trig.Eye(line.edpt, camera).depth < near) return true;
    return false;
}

std::optional<Tacline> ProjectPerspectiveLine(const Tacline& line, const cadpt& camera, double pan, double swing,
                                              const PictureOptions& options) {
    return PerspectiveTrig(pan, swing).ProjectLine(line, camera, options.sectionDistance);
}
