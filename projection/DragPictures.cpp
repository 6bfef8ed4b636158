#include "projection/DragPictures.h"

#include "projection/Drawing.h"

void DragPictures::DrawFrame(Scene& scene, const ViewSettings& view, Canvas& image1, Canvas& image2, Canvas& image3,
                             const PictureOptions& options) {
    // At scale 0 the lines cannot be drawn: the full redraw fails where it always has.
    const bool drawable = scene.Image23Scale != 0 || InputLineCount(scene) == 0;
    if (!cameraViewLines_ && drawable) cameraViewLines_.emplace(scene, image2, image3);
    if (cameraViewLines_)
        ImageBase23Disp(image2, image3, scene, view, *cameraViewLines_);
    else
        ImageBase23Disp(image2, image3, scene, view);

    // Projection first: when it fails, Image1 keeps the picture it had.
    ProjectPicture(scene, view, picture_, nullptr, options);
    ImageClear(image1);
    DrawPicture(image1, picture_, view.parallel ? colors::gray : colors::aqua, options);
}
