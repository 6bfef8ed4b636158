#include "projection/Drawing.h"
#include "projection/PictureLines.h"
#include "projection/Projection.h"

void Toushi(Scene& scene, const ViewSettings& view, Canvas& image1, const PictureOptions& options) {
    // Projection first: when it fails, Image1 keeps the picture it had.
    PictureLines picture;
    ProjectPicture(scene, view, picture, view.parallel ? &scene.ParallelLines : &scene.PerspLines, options);
    (view.parallel ? scene.PerspLines : scene.ParallelLines).clear();
    ImageClear(image1);
    DrawPicture(image1, picture, view.parallel ? colors::gray : colors::aqua, options);
}
