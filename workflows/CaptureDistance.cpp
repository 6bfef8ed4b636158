/*
 * Finishes a capture whose lines and base point are known: it asks for the distance, checks where
 * the lines would land, places them and has the picture recomputed. Both early ends, a cancelled
 * dialog and lines out of range, come before the first change to the scene.
 */
#include "CaptureDistance.h"

#include <optional>

#include "usertexts/WorkflowTexts.h"
#include "workflows/CaptureLayers.h"
#include "workflows/CapturePlacement.h"

namespace {

DistancePrompt PromptFor(const CaptureViewRow& row, const WorkflowScene& target, char decimalSeparator) {
    // Stays "0" when the view neither offers the maximum height nor has a remembered distance.
    std::string defaultText = "0";
    if (row.dialogDefaultIsMaxHeight) {
        defaultText = FormatMaxHeight(target.scene.MaxHeight, decimalSeparator);
    } else if (target.distances) {
        if (const std::optional<double> last = target.distances->byView[static_cast<int>(row.view)])
            defaultText = FormatMaxHeight(*last, decimalSeparator);
    }
    return {row.dialogCaption, row.dialogPrompt, defaultText, row.dialogHint};
}

}  // namespace

CaptureOutcome PlaceAtAskedDistance(const CaptureViewRow& row, bool append, WorkflowScene target,
                                    WorkflowWindow& window, const DxfRecordArrays& read, const cadpt& base) {
    const std::vector<TAcadLineBlk>& lines = read.DxfLines;
    const std::optional<double> d = window.AskDistance(PromptFor(row, target, window.DecimalSeparator()));
    if (!d) return {CaptureOutcome::End::DistanceCancelled, 0, {}};
    if (!PlacedLinesInRange(lines, base, *d)) return {CaptureOutcome::End::Abandoned, 0, CoordinatesTooLargeText()};
    // Stored only after the range check, so a refused distance is not offered as the next default.
    if (target.distances) target.distances->byView[static_cast<int>(row.view)] = *d;

    TLineSet& set = CaptureLineSet(target.scene, row.view);
    // Must run before the placing: it may reset MaxHeight to 0, which the new lines then raise,
    // and it needs the set's size before the resize.
    const std::size_t kept = DecideKeptLines(row.view, set.size(), append, target.scene.MaxHeight);
    CaptureLayerMap layers(target.scene.Layers, read);
    PlaceCapturedLines(set, kept, row.view, lines, base, *d, target.scene.MaxHeight, &layers);
    window.Recompute();
    return {CaptureOutcome::End::Placed, lines.size(), {}};
}
