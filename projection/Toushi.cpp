#include "projection/Drawing.h"
#include "projection/Projection.h"

void Toushi(Scene& scene, const ViewSettings& view, Canvas& image1) {
    // Projection first: when it fails, Image1 keeps the picture it had.
    const ProjectedExtents extents = RecomputeProjections(scene, view);
    ImageClear(image1);
    if (view.parallel)
        ImageDisp(image1, scene.ParallelLines, extents.parallel, colors::gray, view);
    else
        ImageDisp(image1, scene.PerspLines, extents.persp, colors::aqua, view);
}
