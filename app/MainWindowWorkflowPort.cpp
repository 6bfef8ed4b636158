/*
 * Turns the workflow's requests into calls on the main window and its dialogs, and the user's
 * answers back into plain values. The port's only state is a reference to the form, which must
 * outlive it. Each question builds its dialog, runs it through one of the form's show functions
 * and reads the answer before the dialog is destroyed. Texts arrive as UTF-8 and become QString
 * here.
 */
#include "MainWindowWorkflowPort.h"

#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "AcadToushiUnit.h"
#include "BasePointDialog.h"
#include "CanvasView.h"
#include "ToushiUnit2.h"
#include "UserNumbers.h"

void MainWindowWorkflowPort::Minimize() { form_.showMinimized(); }

void MainWindowWorkflowPort::Restore() { form_.showNormal(); }

// In Qt, winId() creates the native window if there is none yet, so this call can do more than
// read a number.
WindowHandle MainWindowWorkflowPort::Handle() { return static_cast<WindowHandle>(form_.winId()); }

AppendAnswer MainWindowWorkflowPort::AskAppend(const std::string& question, const std::string& caption) {
    // Three standard buttons with the answers' own words: Escape and the close box are
    // キャンセル, and a test answers with the standard codes.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &form_);
    box.setInformativeText(
        QStringLiteral("「追加」は今の線を残して新しい線を加え、「置き換え」は今の線を新しい線に"
                       "替えます．"));
    // Only the captions change; the buttons keep their standard codes, which the switch below
    // tells apart.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("追加"));
    box.button(QMessageBox::No)->setText(QStringLiteral("置き換え"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // Enter thus chooses to append, the answer that keeps the lines already there.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (form_.ShowMessageBox(box)) {
    case QMessageBox::Yes: return AppendAnswer::Append;
    case QMessageBox::No: return AppendAnswer::Replace;
    // Whatever is not a plain Yes or No counts as a cancel, so no unexpected code can replace
    // lines.
    default: return AppendAnswer::Cancel;
    }
}

std::optional<double> MainWindowWorkflowPort::AskDistance(const DistancePrompt& prompt) {
    // A new dialog for every prompt, gone before the capture goes on.
    const auto dialog = std::make_unique<TForm4>(&form_);
    dialog->setWindowTitle(QString::fromStdString(prompt.caption));
    dialog->Label1->setText(QString::fromStdString(prompt.prompt));
    dialog->Edit1->setText(QString::fromStdString(prompt.defaultText));
    dialog->SetHint(QString::fromStdString(prompt.hint));
    // An empty optional means that the user gave up, which differs from any distance, 0 included.
    if (form_.ShowPrompt(*dialog) != QDialog::Accepted) return std::nullopt;
    return dialog->Value();
}

std::optional<cadpt> MainWindowWorkflowPort::AskBasePoint(const BasePointPrompt& prompt) {
    BasePointDialog dialog(&form_);
    dialog.setWindowTitle(QString::fromStdString(prompt.caption));
    dialog.promptLabel->setText(QString::fromStdString(prompt.prompt));
    dialog.xBox->setText(QString::fromStdString(prompt.xText));
    dialog.yBox->setText(QString::fromStdString(prompt.yText));
    dialog.SetHint(QString::fromStdString(prompt.hint));
    // The outcome is taken from result(), which the dialog still holds after it has closed, and
    // not from this call.
    form_.ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

void MainWindowWorkflowPort::ShowStep(const std::string& text) { form_.ShowCadStep(QString::fromStdString(text)); }

char MainWindowWorkflowPort::DecimalSeparator() { return UserDecimalSeparator(); }

void MainWindowWorkflowPort::ReportMalformedDxf(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("DxfReport"), QString::fromStdString(text), QMessageBox::Ok,
                    &form_);
    form_.ShowMessageBox(box);
}

ViewSettings MainWindowWorkflowPort::CurrentView() { return form_.CurrentView(); }
PictureOptions MainWindowWorkflowPort::CurrentPictureOptions() { return form_.pictureOptions; }

// The size is that of the bitmap in pixels, not that of the Image1 control.
PictureSize MainWindowWorkflowPort::CurrentPictureSize() {
    return {form_.Image1Bitmap.width(), form_.Image1Bitmap.height()};
}

// Toushi runs at once, while update() only asks for a repaint: the screen shows the new picture
// when the event loop next runs, not yet on return.
void MainWindowWorkflowPort::Recompute() {
    form_.Toushi();
    form_.Image1->update();
}

const TLineSet* MainWindowWorkflowPort::VisiblePieces() { return form_.VisiblePieces(); }
