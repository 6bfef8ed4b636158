#pragma once
// The main window as the capture and the insert see it: its minimise and restore, its
// dialogs (through the window's replaceable ShowMessageBox, ShowPrompt and ShowModal) and its
// recompute.
#include "workflows/WorkflowWindow.h"

class TForm3;

class MainWindowWorkflowPort : public WorkflowWindow {
public:
    explicit MainWindowWorkflowPort(TForm3& form) : form_(form) {}

    void Minimize() override;
    void Restore() override;
    WindowHandle Handle() override;
    AppendAnswer AskAppend(const std::string& question, const std::string& caption) override;
    std::optional<double> AskDistance(const DistancePrompt& prompt) override;
    std::optional<cadpt> AskBasePoint(const BasePointPrompt& prompt) override;
    void ShowStep(const std::string& text) override;
    char DecimalSeparator() override;
    void ReportMalformedDxf(const std::string& text) override;
    ViewSettings CurrentView() override;
    PictureOptions CurrentPictureOptions() override;
    PictureSize CurrentPictureSize() override;
    void Recompute() override;
    const TLineSet* VisiblePieces() override;

private:
    TForm3& form_;
};
