/*
 * Rebuilds the computed set of the view's mode, empties the other mode's, then clears the image
 * and draws the new lines, in one colour or by layer.
 */
#include "projection/Drawing.h"
#include "projection/PictureLines.h"
#include "projection/Projection.h"

void Toushi(Scene& scene, const ViewSettings& view, Canvas& image1, const PictureOptions& options) {
    // Projection first: when it fails, Image1 keeps the picture it had.
    PictureLines picture;
    TLineSet& computed = view.parallel ? scene.ParallelLines : scene.PerspLines;
    ProjectPicture(scene, view, picture, &computed, options);
    (view.parallel ? scene.PerspLines : scene.ParallelLines).clear();
    ImageClear(image1);
    const QColor co = view.parallel ? colors::gray : colors::aqua;
    // The picture holds only coordinates, so colouring line by line needs the computed set too.
    if (options.keepLayers)
        DrawPictureInColours(image1, picture, computed, view, scene.Layers, co, options);
    else
        DrawPicture(image1, picture, co, options);
}
