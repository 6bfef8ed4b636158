#include "projection/Drawing.h"
#include "projection/PictureLines.h"

void DrawVisiblePieces(Canvas& image1, const Scene& scene, const ViewSettings& view, const TLineSet& pieces) {
    ImageClear(image1);
    const TLineSet& whole = view.parallel ? scene.ParallelLines : scene.PerspLines;
    if (whole.empty()) return;
    PictureLines picture;
    CollectPicture(pieces, view, picture);
    LineSetBox box(whole[0]);
    for (const Tacline& line : whole) box.Add(line);
    picture.box = box;
    DrawPicture(image1, picture, view.parallel ? colors::gray : colors::aqua);
}
