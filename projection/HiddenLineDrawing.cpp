/*
 * Draws line pieces on Image1, placed by the extent of the whole projected set, so leaving pieces
 * out does not shift or rescale the picture.
 */
#include "projection/Drawing.h"
#include "projection/PictureLines.h"
#include "projection/Projection.h"

// The whole set's box must replace the picture's after CollectPicture; a cut perspective is framed
// by the angle of view instead.
void DrawVisiblePieces(Canvas& image1, const Scene& scene, const ViewSettings& view, const TLineSet& pieces,
                       const PictureOptions& options) {
    // Clearing comes first, so a set without an extent leaves Image1 blank.
    ImageClear(image1);
    const TLineSet& whole = view.parallel ? scene.ParallelLines : scene.PerspLines;
    const std::optional<LineSetBox> box = ExtentOf(whole);
    if (!box) return;
    PictureLines picture;
    CollectPicture(pieces, view, picture);
    picture.box = box;
    picture.cut = !view.parallel && PerspectiveIsCut(scene, view, options);
    const QColor co = view.parallel ? colors::gray : colors::aqua;
    if (options.keepLayers)
        DrawPictureInColours(image1, picture, pieces, view, scene.Layers, co, options);
    else
        DrawPicture(image1, picture, co, options);
}
