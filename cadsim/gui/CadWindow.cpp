/*
 * Shows the session's drawing and prompt, and lets a person act as the user that the CAD waits
 * for. ShowState is the common refresh: it sets the status text, repaints the view and brings the
 * file dialog box in line with the session. PickPoint holds its caller in a nested event loop
 * until a click or CancelPick ends it. Save writes the session's drawing directly, without going
 * through the command line.
 */
#include "CadWindow.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include "cadsim/SaveDrawing.h"

CadWindow::CadWindow(CadSession& session, const QString& drawingPath)
    : session_(session), view_(new DrawingView(session, this)), status_(new QLabel(this)), drawingPath_(drawingPath) {
    setWindowTitle(QStringLiteral("cadsim - %1").arg(QFileInfo(drawingPath).fileName()));
    setCentralWidget(view_);
    QToolBar* tools = addToolBar(QStringLiteral("ファイル"));
    tools->addAction(QStringLiteral("保存"), this, &CadWindow::Save);
    tools->addAction(QStringLiteral("全体表示"), view_, &DrawingView::FitToWindow);
    statusBar()->addWidget(status_, 1);
    resize(1000, 700);
    ShowState();
}

bool CadWindow::IsIconic() { return isMinimized(); }

void CadWindow::Restore() { showNormal(); }

void CadWindow::SetForeground() {
    raise();
    activateWindow();
}

void CadWindow::Minimise() { showMinimized(); }

void CadWindow::LoseForeground() { lower(); }

std::optional<SimPoint> CadWindow::PickPoint(CadSession&, const std::string& prompt) {
    QEventLoop loop;
    // Cleared first, so that a cancelled pick returns nothing instead of an earlier point.
    picked_.reset();
    // The loop lives on this call's stack, so the pointer must be cleared again before returning.
    pickLoop_ = &loop;
    pickPrompt_ = QString::fromStdString(prompt);
    view_->pointPicked = [this](const SimPoint& p) {
        picked_ = p;
        if (pickLoop_) pickLoop_->quit();
    };
    // With pickLoop_ set, the status line shows the pick prompt instead of the command line's.
    ShowState();
    loop.exec();
    view_->pointPicked = nullptr;
    pickLoop_ = nullptr;
    pickPrompt_.clear();
    ShowState();
    return picked_;
}

void CadWindow::CancelPick() {
    // Leaves picked_ alone, so a PickPoint still waiting for a click returns nothing; with no pick
    // running this does nothing.
    if (pickLoop_) pickLoop_->quit();
}

void CadWindow::ShowState() {
    status_->setText(pickLoop_ ? pickPrompt_ : QString::fromStdString(session_.Commands().Prompt()));
    view_->update();
    ShowFileDialog();
}

// The stand-in's file dialog can only be cancelled; it stays until the user closes it or
// Escape reaches the CAD, and refuses automation calls meanwhile, as a real one does.
void CadWindow::ShowFileDialog() {
    const bool open = session_.Commands().DialogOpen();
    // Box and command already agree, both open or both closed, so repeated refreshes do not stack
    // a second box.
    if (open == !fileDialog_.isNull()) return;
    if (!open) {
        fileDialog_->reject();  // deleted later; a new DXFOUT gets a box of its own
        // Cleared by hand, because the QPointer would stay set until the deferred deletion
        // happens.
        fileDialog_ = nullptr;
        return;
    }
    fileDialog_ =
        new QMessageBox(QMessageBox::Information, QStringLiteral("DXF 書き出し"),
                        QStringLiteral("ファイル ダイアログ（FILEDIA 1）です．閉じると DXFOUT は取り消されます．"),
                        QMessageBox::Cancel, this);
    fileDialog_->setAttribute(Qt::WA_DeleteOnClose);
    // Only the user's button (or Escape) cancels: a box that closes as cadsim quits does not.
    fileDialog_->setWindowFlag(Qt::WindowCloseButtonHint, false);
    connect(fileDialog_, &QMessageBox::buttonClicked, this, [this] {
        // Asks the session again, so a click cancels nothing once the command's dialog is closed.
        if (session_.Commands().DialogOpen()) session_.CloseFileDialog();
    });
    // Returns at once, unlike exec(), so the refresh that opened the box can finish.
    fileDialog_->open();
}

void CadWindow::Save() {
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("保存"), drawingPath_, QStringLiteral("DXF 2000 (*.dxf)"));
    // An empty path means that the user cancelled, which is not reported as a failure.
    if (path.isEmpty()) return;
    if (!SaveDrawing(session_.Cad().drawing, path.toStdString())) {
        QMessageBox::warning(this, QStringLiteral("保存"), QStringLiteral("保存できませんでした: %1").arg(path));
    }
}
