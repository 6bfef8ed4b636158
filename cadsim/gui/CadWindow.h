#pragma once
// The stand-in CAD's main window: the drawing, a status line with the prompt, and "保存".
// It is the CAD's window for the window operations, and the user when no scenario plays one.
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <optional>

#include "cadsim/CadSession.h"
#include "DrawingView.h"
#include "cadsim/SimWindowPort.h"

class QEventLoop;
class QMessageBox;

class CadWindow : public QMainWindow, public SimWindowPort, public SimUser {
    Q_OBJECT
public:
    CadWindow(CadSession& session, const QString& drawingPath);

    // SimWindowPort
    bool IsIconic() override;
    void Restore() override;
    void SetForeground() override;
    void Minimise() override;
    void LoseForeground() override;

    // SimUser: a person picks by clicking; Escape cancels.
    std::optional<SimPoint> PickPoint(CadSession& session, const std::string& prompt) override;
    void CancelPick() override;

    void ShowState();

private:
    void Save();
    void ShowFileDialog();

    CadSession& session_;
    DrawingView* view_;
    QLabel* status_;
    QString drawingPath_;
    QEventLoop* pickLoop_ = nullptr;
    std::optional<SimPoint> picked_;
    QString pickPrompt_;
    QPointer<QMessageBox> fileDialog_;  // while DXFOUT's file dialog is open
};
