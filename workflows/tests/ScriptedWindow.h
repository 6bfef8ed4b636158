/*
 * Stands in for the user and the main window, so that a workflow runs without either. A test sets
 * the answers first, runs the workflow, and then reads the recorded questions, steps and reports.
 * The answers stay as set, so one answer serves every later question until the test changes it.
 * Recompute works on the scene given to the constructor, which has to outlive the window.
 */
#pragma once
// The workflows' window in tests: answers given beforehand, every request recorded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "projection/Projection.h"
#include "workflows/WorkflowWindow.h"

class ScriptedWindow : public WorkflowWindow {
public:
    // Answers.
    AppendAnswer appendAnswer = AppendAnswer::Replace;
    std::optional<double> distanceAnswer;  // nullopt: the dialog is cancelled
    std::optional<cadpt> basePointAnswer;  // nullopt: the base-point dialog is cancelled
    ViewSettings view;
    // Runs inside AskDistance, while the capture waits for the user.
    std::function<void()> duringDialog;

    // What the workflow asked.
    std::vector<std::string> appendQuestions;
    std::vector<DistancePrompt> prompts;
    std::vector<BasePointPrompt> basePointPrompts;
    std::vector<std::string> reports;
    std::vector<std::string> steps;
    bool minimized = false;
    // Restore clears the flag but not the count, so a test can tell a window that came back from
    // one that was never minimised.
    int minimizeCount = 0;

    explicit ScriptedWindow(Scene& scene) : scene_(scene) {}

    void Minimize() override {
        minimized = true;
        ++minimizeCount;
    }
    void Restore() override { minimized = false; }
    WindowHandle Handle() override { return 0; }
    AppendAnswer AskAppend(const std::string& question, const std::string& caption) override {
        appendQuestions.push_back(caption + ": " + question);
        return appendAnswer;
    }
    std::optional<double> AskDistance(const DistancePrompt& prompt) override {
        prompts.push_back(prompt);
        // Runs after the prompt is recorded and before the answer is read, so the hook can still
        // change distanceAnswer.
        if (duringDialog) duringDialog();
        return distanceAnswer;
    }
    std::optional<cadpt> AskBasePoint(const BasePointPrompt& prompt) override {
        basePointPrompts.push_back(prompt);
        return basePointAnswer;
    }
    void ShowStep(const std::string& text) override { steps.push_back(text); }
    // A comma, so that a number formatted with a fixed point shows up in a test.
    char DecimalSeparator() override { return ','; }
    void ReportMalformedDxf(const std::string& text) override { reports.push_back(text); }
    ViewSettings CurrentView() override { return view; }
    void Recompute() override { RecomputeProjections(scene_, view); }
    const TLineSet* VisiblePieces() override { return nullptr; }

private:
    Scene& scene_;
};
