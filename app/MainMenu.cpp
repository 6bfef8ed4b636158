#include "MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "workflows/CaptureViews.h"

MainMenus BuildMainMenus(QWidget& window) {
    MainMenus menus;
    menus.bar = new QMenuBar(&window);
    // Alt+F opens it, as in the menus of other Windows programs.
    menus.file = menus.bar->addMenu(QString::fromUtf8("ファイル(&F)"));
    menus.captureFromFile = menus.file->addMenu(QString::fromUtf8("ファイルから取り込む"));
    for (const CaptureView view : {CaptureView::Right, CaptureView::Left, CaptureView::Plan}) {
        // "…": the item asks for the file before it does anything.
        menus.captureFromFileItems[static_cast<int>(view)] =
            menus.captureFromFile->addAction(QString::fromUtf8(CaptureViewTable(view).buttonCaption) + QChar(0x2026));
    }
    menus.file->addSeparator();
    QAction* quit = menus.file->addAction(QString::fromUtf8("終了(&X)"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);

    menus.edit = menus.bar->addMenu(QString::fromUtf8("編集(&E)"));
    menus.undo = menus.edit->addAction(QString::fromUtf8("元に戻す"));
    menus.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menus.redo = menus.edit->addAction(QString::fromUtf8("やり直し"));
    // Ctrl+Y as Windows programs have it, Ctrl+Shift+Z as others do.
    menus.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menus.undo->setEnabled(false);
    menus.redo->setEnabled(false);
    return menus;
}

int MoveControlsBelowMenuBar(QWidget& window, const QMenuBar& bar) {
    const int height = bar.sizeHint().height();
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == &bar || child->isWindow()) continue;
        child->move(child->x(), child->y() + height);
    }
    return height;
}
