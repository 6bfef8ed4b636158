/*
 * Keeps the present state between a stack of steps to undo and one to redo. Undo and Redo swap the
 * present with the state of the step they take, and the step crosses to the other stack under the
 * same label.
 */
#include "history/UndoHistory.h"

#include <utility>

UndoHistory::UndoHistory(std::size_t depth) : depth_(depth) {}

void UndoHistory::Reset(Snapshot present) {
    undo_.clear();
    redo_.clear();
    present_ = std::move(present);
    lastRun_.clear();
}

void UndoHistory::Record(const std::string& label, Snapshot now, const std::string& run) {
    const Clock::time_point at = Now();
    // Worked out before the run and its time are overwritten below. The pause counts from the last
    // recorded change: clicks at 0, 0.8 and 1.6 seconds are one step.
    const bool sameRun = !run.empty() && run == lastRun_ && !undo_.empty() && at - lastRecorded_ <= kRunPause;
    if (SameWork(now, present_)) {
        present_.drawing = now.drawing;
        return;
    }
    lastRun_ = run;
    lastRecorded_ = at;
    redo_.clear();
    if (sameRun) {
        // The step on the stack keeps the state from before the run's first change.
        present_ = std::move(now);
        // A run that came back to where it began is no step; what follows begins another.
        if (SameWork(present_, undo_.back().state)) {
            undo_.pop_back();
            lastRun_.clear();
        }
        return;
    }
    undo_.push_back({label, std::move(present_)});
    if (undo_.size() > depth_) undo_.pop_front();
    present_ = std::move(now);
}

const Snapshot* UndoHistory::Undo() {
    if (undo_.empty()) return nullptr;
    lastRun_.clear();
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({step.label, std::move(present_)});
    present_ = std::move(step.state);
    return &present_;
}

const Snapshot* UndoHistory::Redo() {
    if (redo_.empty()) return nullptr;
    lastRun_.clear();
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({step.label, std::move(present_)});
    present_ = std::move(step.state);
    return &present_;
}
