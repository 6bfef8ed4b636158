/*
 * Ties the commands, the call gate and the simulated user together: polls give the user a turn,
 * and typed text, Escape and user turns end by notifying the changed callback.
 */
#include "cadsim/CadSession.h"

CallGate::Answer CallGate::Admit() {
    // Busy answers come before rejections: busy 2 and reject 1 give two RetryLater, one Reject,
    // then Serve.
    if (busy > 0) {
        --busy;
        return Answer::RetryLater;
    }
    if (reject > 0) {
        --reject;
        return Answer::Reject;
    }
    return Answer::Serve;
}

CadSession::CadSession(SimDrawing drawing, EventLog log) {
    cad_.drawing = std::move(drawing);
    cad_.log = std::move(log);
}

CallGate::Answer CadSession::Admit() { return commands_.DialogOpen() ? CallGate::Answer::RetryLater : gate_.Admit(); }

void CadSession::SendCommand(const std::string& text) {
    commands_.Type(text);
    Changed();
}

bool CadSession::IsQuiescent() {
    if (gate_.holdPolls > 0) {
        --gate_.holdPolls;
        return false;
    }
    // The user acts before the state is read, so the answer already reflects that turn.
    UserTurn();
    return commands_.Idle();
}

std::optional<SimPoint> CadSession::GetPoint(const std::string& prompt) {
    // Set while the user picks, so SimUtility can turn away a second GetPoint.
    picking_ = true;
    std::optional<SimPoint> point = user_ ? user_->PickPoint(*this, prompt) : std::nullopt;
    picking_ = false;
    cad_.log.Write(point ? JsonLine().Text("event", "point").Text("point", PointText(*point))
                         : JsonLine().Text("event", "point cancelled"));
    return point;
}

void CadSession::Escape() {
    // An open dialog takes the Escape; the running command and the pick stay untouched.
    if (commands_.DialogOpen()) return CloseFileDialog();
    commands_.Escape();
    if (user_) user_->CancelPick();
    Changed();
}

void CadSession::CloseFileDialog() {
    commands_.CloseDialog();
    Changed();
}

void CadSession::UserTurn() {
    if (gate_.holdPolls > 0 || !user_) return;
    user_->Turn(*this);
    Changed();
}

void CadSession::Changed() {
    if (changed) changed();
}
