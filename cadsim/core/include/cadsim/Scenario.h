#pragma once
// The scenario of a headless run: what the user does when the CAD needs the user, and how the
// CAD answers calls (busy, rejecting, slow to become idle), and what happens to its window.
// One step a line; "#" starts a comment; numbers use a decimal point.
//
//   select window X1 Y1 X2 Y2   select all   select none   select cancel
//   pick X Y Z                  pick cancel
//   insert-point X Y Z
//   busy N   reject N   quiescent-after N
//   minimise   foreground-away
//   close-file-dialog
#include <stdexcept>
#include <string>
#include <vector>

#include "cadsim/WindowSelection.h"

struct ScenarioStep {
    enum class Kind {
        SelectWindow,
        SelectAll,
        SelectNone,
        SelectCancel,
        Pick,
        PickCancel,
        InsertPoint,
        Busy,
        Reject,
        QuiescentAfter,
        Minimise,
        ForegroundAway,
        CloseFileDialog,
    };
    Kind kind = Kind::SelectNone;
    SelectionWindow window;
    SimPoint point;
    int count = 0;
    int line = 0;      // line number in the file, from 1
    std::string text;  // the line as written, for the log
};

class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Throws ScenarioError at the first line that is not a step.
std::vector<ScenarioStep> ParseScenario(const std::string& text);
std::vector<ScenarioStep> ReadScenarioFile(const std::string& path);
