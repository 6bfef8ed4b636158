#pragma once
// The window that zepra-cad gives the workflows: there is nothing to minimise or bring to
// the front, and the questions were answered on the command line before the run.
#include <optional>
#include <ostream>

#include "outlines/Outlines.h"
#include "projection/PictureOptions.h"
#include "scene/Scene.h"
#include "workflows/WorkflowWindow.h"

struct ConsoleAnswers {
    bool append = false;             // to the append question
    std::optional<double> distance;  // to the prompt dialog; else the dialog's default
    PictureOptions picture;          // what the insert writes
    std::optional<cadpt> basePoint;  // to the base-point dialog of a capture from a file; else the offered point
};

class ConsoleWindow : public WorkflowWindow {
public:
    // Reports what the prompts took on out and malformed exchange files on err.
    ConsoleWindow(Scene& scene, const ViewSettings& view, ConsoleAnswers answers, std::ostream& out, std::ostream& err);

    void Minimize() override {}
    void Restore() override {}
    WindowHandle Handle() override { return 0; }
    AppendAnswer AskAppend(const std::string&, const std::string&) override {
        return answers_.append ? AppendAnswer::Append : AppendAnswer::Replace;
    }
    std::optional<double> AskDistance(const DistancePrompt& prompt) override;
    std::optional<cadpt> AskBasePoint(const BasePointPrompt& prompt) override;
    // The CAD shows its own prompts, and standard output is for what the capture took.
    void ShowStep(const std::string&) override {}
    char DecimalSeparator() override { return '.'; }
    void ReportMalformedDxf(const std::string& text) override;
    ViewSettings CurrentView() override { return view_; }
    PictureOptions CurrentPictureOptions() override { return answers_.picture; }
    void Recompute() override;
    const TLineSet* VisiblePieces() override { return answers_.picture.hiddenLines ? &pieces_ : nullptr; }

private:
    Scene& scene_;
    ViewSettings view_;
    ConsoleAnswers answers_;
    std::ostream& out_;
    std::ostream& err_;
    ScenePanels panels_;
    TLineSet pieces_;
};
