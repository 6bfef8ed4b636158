#include "MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

MainMenus BuildMainMenus(QWidget& window) {
    MainMenus menus;
    menus.bar = new QMenuBar(&window);
    // Alt+F opens it, as in the menus of other Windows programs.
    menus.file = menus.bar->addMenu(QString::fromUtf8("ファイル(&F)"));
    QAction* quit = menus.file->addAction(QString::fromUtf8("終了(&X)"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);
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
