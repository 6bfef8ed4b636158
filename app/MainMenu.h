#pragma once
// The window's menu bar, above the designed window. Each menu is filled by the part of the
// window whose commands it holds; the bar keeps the designed controls below it.
class QMenu;
class QMenuBar;
class QWidget;

struct MainMenus {
    QMenuBar* bar = nullptr;
    QMenu* file = nullptr;  // ファイル
};

// The bar across the top of window, with ファイル and its 終了 (Ctrl+Q), which closes the window.
MainMenus BuildMainMenus(QWidget& window);

// Moves every other control of window down by the bar's height, so that the layout that was
// made for the window without a bar stays as it was below it. Returns that height.
int MoveControlsBelowMenuBar(QWidget& window, const QMenuBar& bar);
