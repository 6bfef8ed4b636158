/*
 * Turns visible spans, given as parameters along the scene's input lines, into drawable pieces of
 * the computed picture. Each span picks its computed line by index, and only an end cut by a panel
 * is projected afresh from the world line.
 */
#include "Sight.h"
#include "hiddenlines/HiddenLines.h"

namespace {

const Tacline& InputLine(const Scene& scene, std::size_t k) {
    if (k < scene.RightLines.size()) return scene.RightLines[k];
    k -= scene.RightLines.size();
    if (k < scene.LeftLines.size()) return scene.LeftLines[k];
    return scene.PlanLines[k - scene.LeftLines.size()];
}

}  // namespace

void VisiblePieces(const Scene& scene, const ViewSettings& view, const TLineSet& picture,
                   const std::vector<VisibleSpan>& spans, TLineSet& pieces, std::optional<double> sectionDistance) {
    pieces.clear();
    const Sight sight(scene, view, sectionDistance);
    for (const VisibleSpan& span : spans) {
        const Tacline& whole = picture[span.line];
        if (span.from == 0 && span.to == 1) {
            pieces.push_back(whole);
            continue;
        }
        // An end at the section is the computed line's end there.
        const Tacline& line = InputLine(scene, span.line);
        // The spans must come from the same section distance as here. The end tests below compare
        // parameters exactly, which works because a cut at the section passes unchanged from Seen
        // into the span.
        const Interval seen = sight.Seen(line.stpt, line.edpt).value_or(Interval{0, 1});
        const cadpt from = span.from == seen.from ? whole.stpt : sight.Picture(Along(line.stpt, line.edpt, span.from));
        const cadpt to = span.to == seen.to ? whole.edpt : sight.Picture(Along(line.stpt, line.edpt, span.to));
        pieces.push_back(LineFrom(whole, from, to));
    }
}
