/*
 * Turns how a capture or an insert ended into the message for the user, adding the view's name,
 * the CAD's program id or the error text where the message needs it.
 */
#include "workflows/OutcomeTexts.h"

#include "usertexts/WorkflowTexts.h"

std::string CaptureOutcomeText(CaptureView view, const CaptureOutcome& outcome, const std::string& progId) {
    const std::string name = CaptureViewTable(view).name;
    using End = CaptureOutcome::End;
    switch (outcome.end) {
    case End::Placed: return LinesCapturedText(name, outcome.lines);
    case End::Declined: return CaptureDeclinedText(name);
    case End::CadNotActive: return CadNotRunningText(progId);
    case End::NothingSelected: return NothingSelectedText(name);
    // Here the selection did export entities, but flattening them left no lines.
    case End::NothingRead: return NoLinesSelectedText(name);
    case End::NoLinesInFile: return NoLinesInFileText(name);
    case End::PickCancelled: return PickCancelledText(name);
    case End::DistanceCancelled: return DistanceCancelledText(name);
    // Leaves the switch for the return below it, which also catches a value outside the enum.
    case End::Abandoned: break;
    }
    return CaptureAbandonedText(name, outcome.error);
}

std::string InsertOutcomeText(const InsertOutcome& outcome, const std::string& progId) {
    switch (outcome.end) {
    case InsertOutcome::End::NothingToInsert: return NothingToInsertText();
    // InsertIntoCad has saved the file by then; just the command is lacking.
    case InsertOutcome::End::CadNotActive: return InsertNotSentText(progId);
    case InsertOutcome::End::Sent: return PlaceBlockInCadText();
    case InsertOutcome::End::Abandoned: break;
    }
    return InsertNotSentBecauseText(outcome.error);
}
