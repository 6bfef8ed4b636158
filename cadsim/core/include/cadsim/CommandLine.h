#pragma once
// The command line of the stand-in CAD. Typed text arrives in pieces of any size; each
// complete answer goes to the running command, or starts a command at the command prompt.
#include <memory>
#include <string>
#include <string_view>

#include "cadsim/CadCommand.h"
#include "cadsim/CadContext.h"
#include "cadsim/CommandText.h"

class CommandLine {
public:
    explicit CommandLine(CadContext& cad) : cad_(cad) {}

    void Type(std::string_view text);
    // Cancels the running command and drops what was typed but not yet ended.
    void Escape();

    bool Idle() const { return !running_; }
    // A modal dialog of the running command is open: typed text waits until the user closes it.
    bool DialogOpen() const { return running_ && running_->DialogOpen(); }
    // The user cancels the open dialog: the command is cancelled, and what was typed meanwhile
    // runs at the command prompt, as after a cancelled dialog on a real CAD.
    void CloseDialog();
    std::string Prompt() const;
    // What the running command waits for from the pointing device, once the typed input is used up.
    UserInput Wants() const;

    void UserPicks(const SelectionSet& entities);
    void UserEnter();
    void UserPoint(const SimPoint& point);

private:
    void RunTyped();
    void Feed(const std::string& answer);
    void Start(const std::string& word);
    void RunLisp(const std::string& expression);
    void LogCut(const std::string& kept);

    CadContext& cad_;
    TypedText typed_;
    std::unique_ptr<CadCommand> running_;
};
