/*
 * Brings lines that the user selects in the running CAD into one view's line set of the scene.
 * CaptureFromCad settles how many old lines stay, then CaptureUnderGuard drives the CAD by
 * command-line text, lets it export the selection to a DXF file, reads that file back and places
 * the lines. The order matters: selection, export, base point, reading, distance. Errors thrown on
 * that path become an Abandoned outcome with a text for the user.
 */
#include "workflows/CaptureWorkflow.h"

#include <filesystem>

#include "workflows/CapturePlacement.h"
#include "cadlink/Connection.h"
#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "ExchangeFiles.h"
#include "usertexts/UserTexts.h"
#include "platform/NativePath.h"

namespace {

constexpr int kQuiescentPollMs = 200;
constexpr const char* kSelectCommand = "(command \"SELECT\")\r";

void RemoveIfPresent(const std::string& path) {
    std::error_code ignored;  // a file that stays is overwritten by the export anyway
    std::filesystem::remove(platform::NativePath(path), ignored);
}

void Send(AutomationObject& document, const std::string& text) { document.Invoke("SendCommand", {text}); }

// The export of the selection just made: objects of the previous set, DXF 2000, 16 decimals.
std::string DxfOutCommand(const std::string& path) {
    return "DXFOUT " + CommandLineFileName(path) + "\r" + "O P \rV 2000 16\r";
}

// The base point that the user picks in the CAD; nullopt when the pick gives no point.
std::optional<cadpt> PickBasePoint(AutomationObject& document, const std::string& prompt) {
    AutomationRef utility = InvokeObject(document, "Utility");
    const Variant result = utility->Invoke("GetPoint", {OptionalArgument{}, prompt});
    const auto* point = std::get_if<std::vector<double>>(&result);
    // The variant must hold at least three doubles; the size test guards the three indexed reads
    // below.
    if (point == nullptr || point->size() < 3) return std::nullopt;
    return cadpt{(*point)[0], (*point)[1], (*point)[2]};
}

DistancePrompt PromptFor(const CaptureViewRow& row, double maxHeight, char decimalSeparator) {
    return {row.dialogCaption, row.dialogPrompt,
            row.dialogDefaultIsMaxHeight ? FormatMaxHeight(maxHeight, decimalSeparator) : "0"};
}

// From the CAD's object to the lines placed: everything that may fail on the CAD's side.
CaptureOutcome CaptureUnderGuard(const CaptureViewRow& row, CaptureView view, std::size_t kept, WorkflowScene target,
                                 WorkflowWindow& window, const std::string& progId, const std::string& exePath) {
    AutomationRef application = RunningCadObject(progId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    window.Minimize();
    BringCadWindowToFront(InvokeInteger(*application, "HWND"));
    if (row.sendsLastPoint) Send(*document, kLastPointCommand);
    Send(*document, kSelectCommand);
    // The export takes the previous selection set, so the user has to finish selecting first;
    // going on earlier could export an older set or mix the commands with the selection.
    WaitCADQuiescent(progId, *application, kQuiescentPollMs);

    target.DxfFileName = ExchangeFileName(exePath);
    // Without this, an export that writes nothing could leave an earlier capture's file to be read
    // as the new one.
    RemoveIfPresent(target.DxfFileName);
    // With FILEDIA 0 the CAD takes the file name from the command line instead of opening a
    // dialog.
    Send(*document, "FILEDIA 0 ");
    Send(*document, DxfOutCommand(target.DxfFileName));
    Send(*document, "FILEDIA 1 ");

    const std::optional<cadpt> base = PickBasePoint(*document, row.basePointPrompt);
    if (!base) return {CaptureOutcome::End::Abandoned, 0, "基点を取得できませんでした．"};

    DxfRecordArrays arrays;
    DxfRead(arrays, target.DxfFileName, [&window](const std::string& text) { window.ReportMalformedDxf(text); });
    FlattenForCapture(arrays);
    // The ways out up to here leave the view's line set untouched, as kept is just a number until
    // PlaceCapturedLines resizes the set.
    if (arrays.DxfLines.empty()) return {CaptureOutcome::End::NothingRead, 0, {}};

    if (const WindowHandle own = window.Handle()) ForceForeground(own);
    // No answer counts as distance 0, so the lines are placed all the same.
    const double d = window.AskDistance(PromptFor(row, target.scene.MaxHeight, window.DecimalSeparator())).value_or(0);
    PlaceCapturedLines(CaptureLineSet(target.scene, view), kept, view, arrays.DxfLines, *base, d,
                       target.scene.MaxHeight);
    window.Recompute();
    return {CaptureOutcome::End::Placed, arrays.DxfLines.size(), {}};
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
    // An empty set skips the question: append is then false and kept is 0.
    const bool append = existing > 0 && window.AskAppend(row.appendQuestion, kAppendCaption);
    const std::size_t kept = DecideKeptLines(view, existing, append, target.scene.MaxHeight);

    if (!IsTargetCADActive(targetProgId)) return {CaptureOutcome::End::CadNotActive, 0, {}};
    try {
        return CaptureUnderGuard(row, view, kept, target, window, targetProgId, exePath);
    } catch (const AutomationError& error) {
        // This handler stands before the one for std::exception so that the error's code still
        // reaches CadErrorText.
        return {CaptureOutcome::End::Abandoned, 0, CadErrorText(error)};
    } catch (const std::exception& error) {
        return {CaptureOutcome::End::Abandoned, 0, UserText(error)};
    } catch (...) {
        return {CaptureOutcome::End::Abandoned, 0, UnknownErrorText()};
    }
}
