/*
 * Builds the menu bar with its three menus and hands back plain pointers to what the window must
 * connect, fill or enable later. Qt's parent chain owns the objects, from the window through the
 * bar to the menus, so the pointers are good only while those parents live. A second step then
 * shifts the window's other controls to make room for the bar.
 */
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
    const auto item = [&menus](const char* caption, const QKeySequence& shortcut) {
        QAction* action = menus.file->addAction(QString::fromUtf8(caption));
        action->setShortcut(shortcut);
        return action;
    };
    menus.newItem = item("新規(&N)", QKeySequence(Qt::CTRL | Qt::Key_N));
    menus.openItem = item("開く(&O)…", QKeySequence(Qt::CTRL | Qt::Key_O));
    menus.saveItem = item("保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S));
    menus.saveAsItem = item("名前を付けて保存(&A)…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menus.file->addSeparator();
    menus.recentFiles = menus.file->addMenu(QString::fromUtf8("最近使ったファイル(&R)"));
    menus.file->addSeparator();
    menus.captureFromFile = menus.file->addMenu(QString::fromUtf8("ファイルから取り込む"));
    // The enum value is the index into an array of three, so each view must have a value from 0 to
    // 2. The order of this list decides only the order in the menu.
    for (const CaptureView view : {CaptureView::Right, CaptureView::Left, CaptureView::Plan}) {
        // "…": the item asks for the file before it does anything.
        menus.captureFromFileItems[static_cast<int>(view)] =
            menus.captureFromFile->addAction(QString::fromUtf8(CaptureViewTable(view).buttonCaption) + QChar(0x2026));
    }
    menus.file->addSeparator();
    menus.exportPicture = menus.file->addAction(QString::fromUtf8("書き出し(&E)…"));
#if ZEPRA_WITH_PRINT
    menus.printPicture = menus.file->addAction(QString::fromUtf8("印刷(&P)…"));
    menus.printPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
#endif
    menus.file->addSeparator();
    QAction* quit = menus.file->addAction(QString::fromUtf8("終了(&X)"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Goes through close() and not through the application's quit, so the window's close event
    // runs and can still refuse.
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);

    menus.edit = menus.bar->addMenu(QString::fromUtf8("編集(&E)"));
    menus.undo = menus.edit->addAction(QString::fromUtf8("元に戻す"));
    menus.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menus.redo = menus.edit->addAction(QString::fromUtf8("やり直し"));
    // Ctrl+Y as Windows programs have it, Ctrl+Shift+Z as others do.
    menus.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // A disabled action ignores its shortcuts too.
    menus.undo->setEnabled(false);
    menus.redo->setEnabled(false);

    menus.views = menus.bar->addMenu(QString::fromUtf8("ビュー(&V)"));
    // Kept by the bar: the window lists the views anew under it, clearing the menu.
    menus.saveViewItem = new QAction(QString::fromUtf8("保存(&S)…"), menus.bar);
    menus.views->addAction(menus.saveViewItem);
    // The parent only owns these two menus and does not show them: they appear once they are added
    // to a menu. Clearing that menu then takes them out without deleting them.
    menus.renameView = new QMenu(QString::fromUtf8("名前の変更(&R)"), menus.views);
    menus.deleteView = new QMenu(QString::fromUtf8("削除(&D)"), menus.views);
    return menus;
}

// Shifts from the places the controls have now, so a second call would move them down again.
int MoveControlsBelowMenuBar(QWidget& window, const QMenuBar& bar) {
    // The size hint is there before the bar has been shown or laid out.
    const int height = bar.sizeHint().height();
    // Direct children only: deeper ones move with their parent and would otherwise be shifted
    // twice.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own, such as a dialog, is placed on the screen and not
        // inside this window.
        if (child == &bar || child->isWindow()) continue;
        child->move(child->x(), child->y() + height);
    }
    return height;
}
