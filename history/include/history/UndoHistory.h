#pragma once
// The window's undo and redo: a bounded stack of the steps of the work, each the state before
// it and a label that names it ("右立面の取り込み"). The window records a step after each action
// with the state it holds then; undo and redo give the state to put back.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "history/Snapshot.h"

class UndoHistory {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kDefaultDepth = 100;
    // Steps of one run (clicks of an arrow, its key held down) that follow each other within
    // this time are one step.
    static constexpr Clock::duration kRunPause = std::chrono::seconds(1);

    explicit UndoHistory(std::size_t depth = kDefaultDepth);

    // No steps; present is what the window holds.
    void Reset(Snapshot present);
    // The state of the last step, undo or redo: what the window holds. Snapshots taken of the
    // window share their lines with it.
    const Snapshot& Present() const { return present_; }

    // After an action, with what the window holds now. When the work is the same as before
    // (only a refused text or the way a camera view was drawn differs) no step is made; the
    // present takes the drawing, not the texts: an undo goes back to the last good texts, not
    // to half a typed number. Else the present becomes a step to undo, the oldest
    // step beyond the depth is dropped, and the steps to redo are gone. A step of the same
    // non-empty run as the step before, within kRunPause of it, joins that step.
    void Record(const std::string& label, Snapshot now, const std::string& run = {});

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // The label of the step that Undo or Redo would take; empty when there is none.
    std::string UndoLabel() const { return undo_.empty() ? std::string() : undo_.back().label; }
    std::string RedoLabel() const { return redo_.empty() ? std::string() : redo_.back().label; }

    // Go one step back or forward; the state to put back, which is the present afterwards,
    // or nullptr when there is no step.
    const Snapshot* Undo();
    const Snapshot* Redo();

    // Where the time of a step comes from; tests set their own.
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };

private:
    struct Step {
        std::string label;
        Snapshot state;  // before the step on the undo stack, after it on the redo stack
    };

    std::size_t depth_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    Snapshot present_;
    // The run of the last step and when it was recorded; a run ends at an undo or redo.
    std::string lastRun_;
    Clock::time_point lastRecorded_{};
};
