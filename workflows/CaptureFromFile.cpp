#include <cmath>
#include <optional>
#include <system_error>

#include "CaptureDistance.h"
#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "platform/RegularFile.h"
#include "usertexts/SystemReason.h"
#include "usertexts/UserTexts.h"
#include "usertexts/WorkflowTexts.h"
#include "workflows/CapturePlacement.h"
#include "workflows/CaptureWorkflow.h"

namespace {

// Why the file cannot be read; empty when it can. The reader itself takes a missing file, a
// folder or a pipe for an empty drawing, which here would say "no lines" where the user
// picked the wrong name.
std::string WhyUnreadable(const std::string& path) {
    std::error_code error;
    if (platform::OpenRegularFile(path, kDxfFileLimit, error)) return {};
    return FileUnreadableText(path, SystemReasonText(error));
}

bool InRange(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate; }

BasePointPrompt BasePromptFor(const CaptureViewRow& row, const DxfRecordArrays& arrays, char decimalSeparator) {
    const std::optional<TAcadPoint>& insBase = arrays.InsBase;
    const bool offered = insBase && InRange(insBase->x) && InRange(insBase->y);
    const double x = offered ? insBase->x : 0, y = offered ? insBase->y : 0;
    return {kBasePointCaption, TypeBasePointText(row.name, row.baseCorner), FormatMaxHeight(x, decimalSeparator),
            FormatMaxHeight(y, decimalSeparator), offered ? InsBaseOfferedText() : NoInsBaseText()};
}

CaptureOutcome Ended(CaptureOutcome::End end) { return {end, 0, {}}; }

CaptureOutcome CaptureReadFile(const CaptureViewRow& row, WorkflowScene target, WorkflowWindow& window,
                               const std::string& path) {
    if (std::string why = WhyUnreadable(path); !why.empty()) return {CaptureOutcome::End::Abandoned, 0, why};
    DxfRecordArrays arrays;
    std::string report;
    DxfRead(arrays, path, [&report](const std::string& text) { report = text; });
    FlattenForCapture(arrays);
    // A file that is no DXF stops the reader at its first pairs: the status line says so. What
    // was read before a fault further on is captured, and the fault shown, as from the CAD.
    if (arrays.DxfLines.empty())
        return report.empty() ? Ended(CaptureOutcome::End::NoLinesInFile)
                              : CaptureOutcome{CaptureOutcome::End::Abandoned, 0, NotDxfText(report)};
    if (!report.empty()) window.ReportMalformedDxf(report);

    // Asked once the file is known to hold lines, so that a wrong file costs no answers.
    const std::size_t existing = CaptureLineSet(target.scene, row.view).size();
    const AppendAnswer answer =
        existing > 0 ? window.AskAppend(row.appendQuestion, kAppendCaption) : AppendAnswer::Replace;
    if (answer == AppendAnswer::Cancel) return Ended(CaptureOutcome::End::Declined);

    const std::optional<cadpt> base = window.AskBasePoint(BasePromptFor(row, arrays, window.DecimalSeparator()));
    if (!base) return Ended(CaptureOutcome::End::PickCancelled);
    return PlaceAtAskedDistance(row, answer == AppendAnswer::Append, target, window, arrays, {base->x, base->y, 0});
}

}  // namespace

CaptureOutcome CaptureFromFile(CaptureView view, WorkflowScene target, WorkflowWindow& window,
                               const std::string& path) {
    try {
        return CaptureReadFile(CaptureViewTable(view), target, window, path);
    } catch (const std::exception& error) {
        return {CaptureOutcome::End::Abandoned, 0, UserText(error)};
    } catch (...) {
        return {CaptureOutcome::End::Abandoned, 0, UnknownErrorText()};
    }
}
