#pragma once
// The whole stand-in CAD without its window and sockets: the drawing and command line, the
// user who answers when the CAD needs one, and how the CAD answers calls (the call gate).
#include <functional>
#include <optional>
#include <string>

#include "cadsim/CadContext.h"
#include "cadsim/CommandLine.h"

class CadSession;

// Who acts when the CAD waits for the user: a scenario, or a person at the window.
class SimUser {
public:
    virtual ~SimUser() = default;
    // The user's turn: a pending selection or point may be answered now.
    virtual void Turn(CadSession& /*session*/) {}
    // A point for GetPoint; nothing when the user cancels.
    virtual std::optional<SimPoint> PickPoint(CadSession& session, const std::string& prompt) = 0;
    // Escape reached the CAD while PickPoint runs.
    virtual void CancelPick() {}
};

// Counters that the scenario sets: the next calls answer "retry later" or are rejected, and
// the next IsQuiescent polls answer false whatever the CAD is doing.
struct CallGate {
    enum class Answer { Serve, RetryLater, Reject };
    int busy = 0;
    int reject = 0;
    int holdPolls = 0;

    Answer Admit();
};

class CadSession {
public:
    explicit CadSession(SimDrawing drawing, EventLog log = EventLog());

    CadContext& Cad() { return cad_; }
    CommandLine& Commands() { return commands_; }
    CallGate& Gate() { return gate_; }
    void SetUser(SimUser* user) { user_ = user; }

    // Whether an automation call is served now: a modal dialog refuses every call as busy
    // until the user closes it.
    CallGate::Answer Admit();

    // The automation members.
    void SendCommand(const std::string& text);
    bool IsQuiescent();
    std::optional<SimPoint> GetPoint(const std::string& prompt);
    // A GetPoint waits for the user (other clients are served meanwhile).
    bool Picking() const { return picking_; }
    // Escape goes to the open dialog, as a key does, and cancels it; else to the command line.
    void Escape();
    // The user cancels the open file dialog.
    void CloseFileDialog();

    // Gives the user a turn unless the scenario holds the CAD busy.
    void UserTurn();
    // Called after anything that may change what the window shows.
    std::function<void()> changed;

private:
    void Changed();

    CadContext cad_;
    CommandLine commands_{cad_};
    CallGate gate_;
    SimUser* user_ = nullptr;
    bool picking_ = false;
};
