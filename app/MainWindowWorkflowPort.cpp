/*
 * Adapts the form to the interface that the workflows call, converting between std::string and
 * QString on the way. Message boxes and prompts are built here but run by the form's own
 * functions, so a replacement installed there answers these too. The form is held by reference and
 * must outlive the port.
 */
#include "MainWindowWorkflowPort.h"

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "AcadToushiUnit.h"
#include "CanvasView.h"
#include "ToushiUnit2.h"
#include "UserNumbers.h"

void MainWindowWorkflowPort::Minimize() { form_.showMinimized(); }

void MainWindowWorkflowPort::Restore() { form_.showNormal(); }

// winId() makes Qt create the native window if there is none yet.
WindowHandle MainWindowWorkflowPort::Handle() { return static_cast<WindowHandle>(form_.winId()); }

bool MainWindowWorkflowPort::AskAppend(const std::string& question, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, &form_);
    // Anything other than Yes counts as a no.
    return form_.ShowMessageBox(box) == QMessageBox::Yes;
}

std::optional<double> MainWindowWorkflowPort::AskDistance(const DistancePrompt& prompt) {
    // A new dialog for every prompt, gone before the capture goes on.
    const auto dialog = std::make_unique<TForm4>(&form_);
    dialog->setWindowTitle(QString::fromStdString(prompt.caption));
    dialog->Label1->setText(QString::fromStdString(prompt.prompt));
    dialog->Edit1->setText(QString::fromStdString(prompt.defaultText));
    if (form_.ShowPrompt(*dialog) != QDialog::Accepted) return std::nullopt;
    // An accepted text that is no number also gives nullopt, so the caller cannot tell it from a
    // cancelled dialog.
    return ParseUserNumber(dialog->Edit1->text());
}

char MainWindowWorkflowPort::DecimalSeparator() { return UserDecimalSeparator(); }

void MainWindowWorkflowPort::ReportMalformedDxf(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("DxfReport"), QString::fromStdString(text), QMessageBox::Ok,
                    &form_);
    form_.ShowMessageBox(box);
}

ViewSettings MainWindowWorkflowPort::CurrentView() { return form_.CurrentView(); }

void MainWindowWorkflowPort::Recompute() {
    form_.Toushi();
    // update() only schedules the repaint; the new drawing appears once events are processed
    // again.
    form_.Image1->update();
}
