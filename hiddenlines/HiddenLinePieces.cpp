#include "hiddenlines/HiddenLines.h"

TLineSet HiddenLinePieces(const Scene& scene, const ViewSettings& view, ScenePanels& panels) {
    const TLineSet& computed = view.parallel ? scene.ParallelLines : scene.PerspLines;
    panels.Update(scene);
    std::vector<VisibleSpan> spans;
    FindVisibleSpans(scene, view, panels.panels(), computed, spans);
    TLineSet pieces;
    VisiblePieces(scene, view, computed, spans, pieces);
    return pieces;
}
