/*
 * Finds the visible parts of the line set that belongs to the view's mode, and turns them into a
 * screen picture or a scene for the insert. HiddenLinePieces yields the pieces; the other two
 * functions take them as an argument, yet measure their frame on the whole computed set.
 */
#include "HiddenLinePicture.h"

#include <vector>

#include "hiddenlines/HiddenLines.h"
#include "outlines/Outlines.h"
#include "projection/Drawing.h"
#include "projection/PictureLines.h"

namespace {

const TLineSet& ComputedSet(const Scene& scene, const ViewSettings& view) {
    return view.parallel ? scene.ParallelLines : scene.PerspLines;
}

// Needs at least one line, since the box starts from lines[0]; both callers return early on an
// empty set.
LineSetBox WholeBox(const TLineSet& lines) {
    LineSetBox box(lines[0]);
    for (const Tacline& line : lines) box.Add(line);
    return box;
}

}  // namespace

TLineSet HiddenLinePieces(const Scene& scene, const ViewSettings& view) {
    ScenePanels panels;
    panels.Update(scene);
    std::vector<VisibleSpan> spans;
    FindVisibleSpans(scene, view, panels.panels(), ComputedSet(scene, view), spans);
    TLineSet pieces;
    VisiblePieces(scene, view, ComputedSet(scene, view), spans, pieces);
    return pieces;
}

void DrawHiddenLinePicture(Canvas& image1, const Scene& scene, const ViewSettings& view, const TLineSet& pieces) {
    ImageClear(image1);
    const TLineSet& whole = ComputedSet(scene, view);
    if (whole.empty()) return;
    PictureLines picture;
    CollectPicture(pieces, view, picture);
    picture.box = WholeBox(whole);
    DrawPicture(image1, picture, view.parallel ? colors::gray : colors::aqua);
}

Scene HiddenLineInsertScene(Scene scene, const ViewSettings& view, const TLineSet& pieces) {
    TLineSet& set = view.parallel ? scene.ParallelLines : scene.PerspLines;
    if (set.empty()) return scene;
    // The box has to be measured before assign overwrites the set it comes from.
    const LineSetBox box = WholeBox(set);
    set.assign(1, Tacline{{box.minX, box.minY, 0}, {box.maxX, box.maxY, 0}, -1});
    set.insert(set.end(), pieces.begin(), pieces.end());
    return scene;
}
