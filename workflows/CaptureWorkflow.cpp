#include "workflows/CaptureWorkflow.h"

#include <filesystem>

#include "CaptureDistance.h"
#include "cadlink/Connection.h"
#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "ExchangeFiles.h"
#include "ExportedEntities.h"
#include "usertexts/UserTexts.h"
#include "usertexts/WorkflowTexts.h"
#include "platform/NativePath.h"

namespace {

constexpr int kQuiescentPollMs = 200;
constexpr const char* kSelectCommand = "(command \"SELECT\")\r";

void RemoveIfPresent(const std::string& path) {
    std::error_code ignored;  // a file that stays is overwritten by the export anyway
    std::filesystem::remove(platform::NativePath(path), ignored);
}

void Send(AutomationObject& document, const std::string& text) { document.Invoke("SendCommand", {text}); }

// The CAD's previous selection set written to path: objects of the previous set, DXF 2000,
// 16 decimals. File names come from the command line, not from a file dialog, meanwhile.
void ExportPreviousSet(AutomationObject& document, const std::string& path) {
    RemoveIfPresent(path);
    Send(document, "FILEDIA 0 ");
    Send(document, "DXFOUT " + CommandLineFileName(path) + "\r" + "O P \rV 2000 16\r");
    Send(document, "FILEDIA 1 ");
}

// A selection that is cancelled or ends empty leaves the CAD's previous set as it was, and an
// export of "the previous set" would then hand over objects the user did not pick now. So the
// drawing's last entity becomes the previous set first, and is exported for comparison: an
// export after the selection that holds just that (or nothing) means nothing was selected.
// Only a view made of that one entity alone is taken for no selection.
// The marked set's export is read once the CAD is idle, with the capture's own.
void MarkPreviousSet(AutomationObject& document, const std::string& exePath) {
    Send(document, kMarkPreviousSetCommand);
    ExportPreviousSet(document, PreviousSetFileName(exePath));
}

// The base point that the user picks in the CAD; nullopt when the user cancels the pick.
std::optional<cadpt> PickBasePoint(AutomationObject& document, const std::string& prompt) {
    AutomationRef utility = InvokeObject(document, "Utility");
    Variant result;
    try {
        const UserPicksInCad usersTurn;  // the wait is the user's, not a CAD that does not answer
        result = utility->Invoke("GetPoint", {OptionalArgument{}, prompt});
    } catch (const AutomationError& error) {
        // A cancelled pick is the CAD's own exception; a lost CAD is not the user's cancel.
        if (error.failure() == AutomationFailure::CadSaid && error.code() == automation_code::kException)
            return std::nullopt;
        throw;
    }
    const auto* point = std::get_if<std::vector<double>>(&result);
    if (point == nullptr || point->size() < 3) return std::nullopt;
    return cadpt{(*point)[0], (*point)[1], (*point)[2]};
}

CaptureOutcome Ended(CaptureOutcome::End end) { return {end, 0, {}}; }

// From the CAD's object to the lines placed: everything that may fail on the CAD's side.
CaptureOutcome CaptureUnderGuard(const CaptureViewRow& row, bool append, WorkflowScene target, WorkflowWindow& window,
                                 const std::string& progId, const std::string& exePath) {
    AutomationRef application = RunningCadObject(progId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    window.Minimize();
    BringCadWindowToFront(InvokeInteger(*application, "HWND"));
    if (row.sendsLastPoint) Send(*document, kLastPointCommand);
    MarkPreviousSet(*document, exePath);
    window.ShowStep(SelectInCadText(row.name));
    Send(*document, kSelectCommand);
    WaitCADQuiescent(progId, *application, kQuiescentPollMs);

    target.DxfFileName = ExchangeFileName(exePath);
    ExportPreviousSet(*document, target.DxfFileName);
    WaitCADQuiescent(progId, *application, kQuiescentPollMs);
    const std::string marked = PreviousSetFileName(exePath);
    const ExportedEntities before = ReadExportedEntities(marked);
    const ExportedEntities selected = ReadExportedEntities(target.DxfFileName);
    RemoveIfPresent(marked);
    if (selected.pairs.empty() || selected == before) return Ended(CaptureOutcome::End::NothingSelected);

    DxfRecordArrays arrays;
    DxfRead(arrays, target.DxfFileName, [&window](const std::string& text) { window.ReportMalformedDxf(text); });
    FlattenForCapture(arrays);
    if (arrays.DxfLines.empty()) return Ended(CaptureOutcome::End::NothingRead);

    window.ShowStep(PickInCadText(row.name, row.baseCorner));
    const std::optional<cadpt> base = PickBasePoint(*document, row.basePointPrompt);
    if (!base) return Ended(CaptureOutcome::End::PickCancelled);

    if (const WindowHandle own = window.Handle()) ForceForeground(own);
    return PlaceAtAskedDistance(row, append, target, window, arrays, *base);
}

// Restores the window on every way out, exceptions included.
struct RestoreOnExit {
    WorkflowWindow& window;
    ~RestoreOnExit() { window.Restore(); }
};

}  // namespace

CaptureOutcome CaptureFromCad(CaptureView view, WorkflowScene target, WorkflowWindow& window,
                              const std::string& targetProgId, const std::string& exePath) {
    RestoreOnExit restore{window};
    const CaptureViewRow& row = CaptureViewTable(view);
    const std::size_t existing = CaptureLineSet(target.scene, view).size();
    const AppendAnswer answer =
        existing > 0 ? window.AskAppend(row.appendQuestion, kAppendCaption) : AppendAnswer::Replace;
    if (answer == AppendAnswer::Cancel) return Ended(CaptureOutcome::End::Declined);

    if (!IsTargetCADActive(targetProgId)) return Ended(CaptureOutcome::End::CadNotActive);
    try {
        return CaptureUnderGuard(row, answer == AppendAnswer::Append, target, window, targetProgId, exePath);
    } catch (const AutomationError& error) {
        return {CaptureOutcome::End::Abandoned, 0, CadErrorText(error)};
    } catch (const std::exception& error) {
        return {CaptureOutcome::End::Abandoned, 0, UserText(error)};
    } catch (...) {
        return {CaptureOutcome::End::Abandoned, 0, UnknownErrorText()};
    }
}
