/*
 * Plays the user of a CAD session from a list of steps, with next_ as the position in it. Turn
 * looks at what the running command wants and gives it the current step if the kind fits;
 * PickPoint does the same for a point asked for directly. Gate and window steps answer no prompt:
 * they are applied as soon as they become current, at construction and after each used step. A
 * step that does not fit is logged and stays current.
 */
#include "cadsim/ScenarioUser.h"

#include "cadsim/WindowSelection.h"

using Kind = ScenarioStep::Kind;

namespace {

bool IsSelection(Kind kind) {
    return kind == Kind::SelectWindow || kind == Kind::SelectAll || kind == Kind::SelectNone ||
           kind == Kind::SelectCancel;
}

}  // namespace

ScenarioUser::ScenarioUser(std::vector<ScenarioStep> steps, CadSession& session, SimWindowPort& window)
    : window_(window), steps_(std::move(steps)) {
    ApplyGateSteps(session);
}

void ScenarioUser::ApplyGateSteps(CadSession& session) {
    CallGate& gate = session.Gate();
    // Runs through consecutive gate and window steps and stops at the first one that needs a
    // prompt, or at the end of the list.
    for (const ScenarioStep* step = Current(); step; step = Current()) {
        if (step->kind == Kind::Busy)
            gate.busy = step->count;
        else if (step->kind == Kind::Reject)
            gate.reject = step->count;
        else if (step->kind == Kind::QuiescentAfter)
            gate.holdPolls = step->count;
        else if (!ApplyWindowStep(step->kind))
            return;
        session.Cad().log.Event("scenario", step->text);
        ++next_;
    }
}

// Another program that takes the foreground keeps it against the CAD's next SetForeground.
bool ScenarioUser::ApplyWindowStep(Kind kind) {
    if (kind == Kind::Minimise) {
        window_.Minimise();
    } else if (kind == Kind::ForegroundAway) {
        window_.LoseForeground();
        ++window_.foregroundRefusals;
    } else {
        return false;
    }
    return true;
}

// Needs a current step, so callers check Current first. They also call this before they pass the
// input on, so that a busy or reject step written after it is in force when the command reacts.
void ScenarioUser::Use(CadSession& session) {
    session.Cad().log.Event("scenario", steps_[next_].text);
    ++next_;
    ApplyGateSteps(session);
}

void ScenarioUser::Mismatch(CadSession& session, const char* needed) {
    // Turn can meet the same unfit step many times; remembering its index logs it once.
    if (reportedMismatch_ == next_) return;
    reportedMismatch_ = next_;
    const ScenarioStep* step = Current();
    session.Cad().log.Write(JsonLine()
                                .Text("event", "scenario mismatch")
                                .Text("needed", needed)
                                .Text("text", step ? step->text : "(no steps left)"));
}

void ScenarioUser::Turn(CadSession& session) {
    if (session.Commands().DialogOpen()) return CloseDialog(session);
    UserInput wanted = session.Commands().Wants();
    // While the command wants nothing from the user, the current step waits.
    if (wanted == UserInput::None) return;
    const ScenarioStep* step = Current();
    CommandLine& commands = session.Commands();
    if (wanted == UserInput::Point) {
        if (!step || step->kind != Kind::InsertPoint) return Mismatch(session, "insert-point");
        SimPoint point = step->point;
        Use(session);
        return commands.UserPoint(point);
    }
    if (!step || !IsSelection(step->kind)) return Mismatch(session, "select");
    ScenarioStep chosen = *step;
    Use(session);
    const SimDrawing& drawing = session.Cad().drawing;
    switch (chosen.kind) {
    // Escape replaces the closing Enter, so this case must return and not break.
    case Kind::SelectCancel: return session.Escape();
    case Kind::SelectWindow: commands.UserPicks(SelectInsideWindow(drawing, chosen.window)); break;
    case Kind::SelectAll: commands.UserPicks(SelectAllEntities(drawing)); break;
    // SelectNone picks nothing and goes straight to the Enter that ends the selection.
    default: break;
    }
    commands.UserEnter();
}

void ScenarioUser::CloseDialog(CadSession& session) {
    const ScenarioStep* step = Current();
    if (!step || step->kind != Kind::CloseFileDialog) return Mismatch(session, "close-file-dialog");
    Use(session);
    session.CloseFileDialog();
}

// An empty result means a cancelled pick or an unfit step; only the cancelled pick uses up its
// step.
std::optional<SimPoint> ScenarioUser::PickPoint(CadSession& session, const std::string& /*prompt*/) {
    const ScenarioStep* step = Current();
    if (!step || (step->kind != Kind::Pick && step->kind != Kind::PickCancel)) {
        Mismatch(session, "pick");
        return std::nullopt;
    }
    std::optional<SimPoint> point;
    if (step->kind == Kind::Pick) point = step->point;
    Use(session);
    return point;
}
