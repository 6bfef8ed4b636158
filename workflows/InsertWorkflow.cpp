/*
 * Saves the current picture as a DXF file and has the CAD insert it as a block. InsertIntoCad
 * builds the content, saves it under a free name and only then looks for the CAD, so the file
 * exists even when the command was not sent. Errors while sending become an Abandoned outcome with
 * a text, whereas those from recomputing, building or saving reach the caller as exceptions.
 */
#include "workflows/InsertWorkflow.h"

#include <ctime>
#include <filesystem>

#include "cadlink/Connection.h"
#include "ExchangeFiles.h"
#include "workflows/InsertContent.h"
#include "usertexts/UserTexts.h"
#include "platform/NativePath.h"

namespace {

constexpr int kPlacementPollMs = 200;

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    return *std::localtime(&now);  // one thread: the shared result is read at once
}

bool FileExists(const std::string& path) {
    std::error_code unknown;  // a name that cannot be checked is tried; the writer reports why it fails
    // On an error this overload returns false, so the name counts as free and the search for one
    // ends.
    return std::filesystem::exists(platform::NativePath(path), unknown);
}

void SendInsertCommand(const InsertOutcome& written, WorkflowWindow& window, const std::string& progId) {
    AutomationRef application = RunningCadObject(progId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    // Both CAD objects are fetched before this, so a failure there leaves the window up.
    window.Minimize();
    BringCadWindowToFront(InvokeInteger(*application, "HWND"));
    document->Invoke("SendCommand", {InsertCommand(written.file, written.scale)});
}

}  // namespace

// Nothing is caught here: an error from the CAD during the wait goes to the caller.
void WaitForPlacement(const std::string& targetProgId) {
    AutomationRef application = RunningCadObject(targetProgId);
    WaitCADQuiescent(targetProgId, *application, kPlacementPollMs);
}

InsertOutcome InsertIntoCad(WorkflowScene target, WorkflowWindow& window, const std::string& targetProgId,
                            const std::string& exePath) {
    // Must come first, since the content is built from the scene and the window's state.
    window.Recompute();
    const std::optional<InsertContent> content = BuildInsertContent(target.scene, window.CurrentView(),
                                                                    window.VisiblePieces(),
                                                                    window.CurrentPictureOptions(),
                                                                    window.CurrentPictureSize());
    if (!content) return {InsertOutcome::End::NothingToInsert, {}, 0, {}};

    target.DxfFileName = FreeInsertFileName(InsertFileName(exePath, LocalTimeNow()), FileExists);
    DxfSaveOutput(content->list, target.DxfFileName);
    // Starts as CadNotActive, which the early return hands back unchanged; Sent replaces it once
    // the send has returned.
    InsertOutcome outcome{InsertOutcome::End::CadNotActive, target.DxfFileName, content->InsertScale, {}};
    if (!IsTargetCADActive(targetProgId)) return outcome;
    // The window stays minimised after the send, so that the user can place the block.
    try {
        SendInsertCommand(outcome, window, targetProgId);
        outcome.end = InsertOutcome::End::Sent;
    } catch (const AutomationError& error) {
        outcome.end = InsertOutcome::End::Abandoned;
        outcome.error = CadErrorText(error);
    } catch (const std::exception& error) {
        outcome.end = InsertOutcome::End::Abandoned;
        outcome.error = UserText(error);
    } catch (...) {
        outcome.end = InsertOutcome::End::Abandoned;
        outcome.error = UnknownErrorText();
    }
    return outcome;
}
