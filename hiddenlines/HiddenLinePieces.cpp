/*
 * Cuts the chosen view's lines into visible pieces in two passes, which must share one line set
 * and section distance, once the panels are up to date.
 */
#include "hiddenlines/HiddenLines.h"

TLineSet HiddenLinePieces(const Scene& scene, const ViewSettings& view, ScenePanels& panels,
                          const PictureOptions& options) {
    const TLineSet& computed = view.parallel ? scene.ParallelLines : scene.PerspLines;
    panels.Update(scene);
    std::vector<VisibleSpan> spans;
    FindVisibleSpans(scene, view, panels.panels(), computed, spans, options.sectionDistance);
    TLineSet pieces;
    VisiblePieces(scene, view, computed, spans, pieces, options.sectionDistance);
    return pieces;
}
