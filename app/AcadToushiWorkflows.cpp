// The main window's capture and insert buttons, and how the window keeps out of the way of a
// running workflow: no second one started inside it, and no close under its feet.
#include <stdexcept>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "AcadToushiUnit.h"
#include "workflows/CaptureWorkflow.h"
#include "workflows/InsertWorkflow.h"
#include "workflows/OutcomeTexts.h"
#include "MainWindowWorkflowPort.h"
#include "usertexts/UserTexts.h"
#include "usertexts/WorkflowTexts.h"
#include "cadlink/Connection.h"
#include "cadlink/Platform.h"

namespace {

// Thrown out of a wait on the CAD when the window has been asked to close; the workflow's
// guard takes it as any other failure and ends with the window restored.
class MainWindowClosing : public std::runtime_error {
public:
    MainWindowClosing() : std::runtime_error(WindowClosingText()) {}
};

}  // namespace

void TForm3::Button1Click() { Capture(CaptureView::Right); }

void TForm3::Button3Click() { Capture(CaptureView::Left); }

void TForm3::Button5Click() { Capture(CaptureView::Plan); }

void TForm3::Capture(CaptureView view) {
    RunWorkflow([this, view](WorkflowWindow& port) {
        const CaptureOutcome outcome =
            CaptureFromCad(view, {scene, DxfFileName, &distances_}, port, TargetProgID, files_.exePath.toStdString());
        ShowStatus(QString::fromStdString(CaptureOutcomeText(view, outcome, TargetProgID)));
        // The camera views show the captured lines too. Not part of the port's recompute: the
        // insert recomputes as well and must not fail on the camera views' scale.
        if (outcome.end == CaptureOutcome::End::Placed) ImageBase23Disp();
    });
}

void TForm3::CaptureFromFileClick(CaptureView view) {
    const std::optional<QString> path = AskCaptureFile(view);
    if (!path) return;
    // No CAD and no wait: the dialogs are modal, so nothing else starts meanwhile.
    MainWindowWorkflowPort port(*this);
    const CaptureOutcome outcome =
        CaptureFromFile(view, {scene, DxfFileName, &distances_}, port, QDir::toNativeSeparators(*path).toStdString());
    ShowStatus(QString::fromStdString(CaptureOutcomeText(view, outcome, TargetProgID)));
    if (outcome.end == CaptureOutcome::End::Placed) ImageBase23Disp();
}

std::optional<QString> TForm3::AskCaptureFile(CaptureView view) {
    QFileDialog dialog(this, QString::fromUtf8(CaptureViewTable(view).name) + QString::fromUtf8("を取り込む DXF ファイル"),
                       captureFileFolder_, QString::fromUtf8("DXF ファイル (*.dxf)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    captureFileFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void TForm3::Button2Click() {
    RunWorkflow([this](WorkflowWindow& port) {
        const InsertOutcome outcome =
            InsertIntoCad({scene, DxfFileName}, port, TargetProgID, files_.exePath.toStdString());
        std::string said = InsertOutcomeText(outcome, TargetProgID);
        if (outcome.end != InsertOutcome::End::Sent && !outcome.file.empty())
            said = InsertFileWrittenText(outcome.file) + "．" + said;
        if (outcome.end != InsertOutcome::End::Sent) return ShowStatus(QString::fromStdString(said));
        ShowCadStep(QString::fromStdString(said));
        // Whether the user placed the block or cancelled, the CAD is idle again afterwards;
        // the members we call do not tell the two apart.
        try {
            WaitForPlacement(TargetProgID);
            said = InsertEndedText(outcome.file);
        } catch (const AutomationError& error) {
            said = CadErrorText(error);
        } catch (const std::exception& error) {
            said = UserText(error);
        }
        ComeBackWithoutFocus();
        ShowStatus(QString::fromStdString(said));
    });
}

void TForm3::ComeBackWithoutFocus() {
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    showNormal();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void TForm3::ShowStatus(const QString& text) {
    statusText_ = text;
    // A long file name may not fit the line: cut with "…", and whole in the tool tip.
    statusLine->setText(statusLine->fontMetrics().elidedText(text, Qt::ElideRight, statusLine->width()));
    statusLine->setToolTip(text);
}

void TForm3::RunWorkflow(const std::function<void(WorkflowWindow&)>& workflow) {
    // Undone on every way out, also when an error goes on to the report.
    struct Running {
        TForm3& form;
        ~Running() { form.EndWorkflow(); }
    };
    BeginWorkflow();
    const Running running{*this};
    MainWindowWorkflowPort port(*this);
    workflow(port);
}

void TForm3::BeginWorkflow() {
    workflowRunning_ = true;
    closeRequested_ = false;
    SetWorkflowButtonsEnabled(false);
    UpdateUndoActions();
    hookBeforeWorkflow_ = SetProcessMessagesHook([this] {
        QCoreApplication::processEvents();
        if (closeRequested_) throw MainWindowClosing();
    });
}

void TForm3::EndWorkflow() {
    SetProcessMessagesHook(std::move(hookBeforeWorkflow_));
    hookBeforeWorkflow_ = nullptr;
    SetWorkflowButtonsEnabled(true);
    workflowRunning_ = false;
    UpdateUndoActions();
    if (closeRequested_) close();
}

void TForm3::SetWorkflowButtonsEnabled(bool enabled) {
    for (QPushButton* button : {Button1, Button3, Button5, Button2, Button4}) button->setEnabled(enabled);
    menus.captureFromFile->menuAction()->setEnabled(enabled);
    if (enabled) cancelInCadButton->hide();
}

void TForm3::ShowCadStep(const QString& text) {
    ShowStatus(text);
    cancelInCadButton->show();
}

void TForm3::closeEvent(QCloseEvent* event) {
    if (!workflowRunning_) {
        if (!CloseDocument()) return event->ignore();
        RunFormDestroyOnce();
        event->accept();
        return;
    }
    // The CAD may be waiting for the user's selection, point or block; Escape ends that there
    // too, and the workflow ends at its next wait.
    closeRequested_ = true;
    CancelInCad();
    event->ignore();
}
