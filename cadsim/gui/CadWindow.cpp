#include "CadWindow.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include "SaveDrawing.h"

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
    picked_.reset();
    pickLoop_ = &loop;
    pickPrompt_ = QString::fromStdString(prompt);
    view_->pointPicked = [this](const SimPoint& p) {
        picked_ = p;
        if (pickLoop_) pickLoop_->quit();
    };
    ShowState();
    loop.exec();
    view_->pointPicked = nullptr;
    pickLoop_ = nullptr;
    pickPrompt_.clear();
    ShowState();
    return picked_;
}

void CadWindow::CancelPick() {
    if (pickLoop_) pickLoop_->quit();
}

void CadWindow::ShowState() {
    status_->setText(pickLoop_ ? pickPrompt_ : QString::fromStdString(session_.Commands().Prompt()));
    view_->update();
}

void CadWindow::Save() {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存"), drawingPath_,
                                                QStringLiteral("DXF 2000 (*.dxf)"));
    if (path.isEmpty()) return;
    if (!SaveDrawing(session_.Cad().drawing, path.toStdString())) {
        QMessageBox::warning(this, QStringLiteral("保存"), QStringLiteral("保存できませんでした: %1").arg(path));
    }
}
