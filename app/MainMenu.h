#pragma once
// The window's menu bar, above the designed window. Each menu is filled by the part of the
// window whose commands it holds; the bar keeps the designed controls below it.
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct MainMenus {
    QMenuBar* bar = nullptr;
    QMenu* file = nullptr;  // ファイル
    // ファイル > ファイルから取り込む: a view from a DXF file instead of the CAD, one item per
    // view, indexed by CaptureView.
    QMenu* captureFromFile = nullptr;
    std::array<QAction*, 3> captureFromFileItems{};
    QMenu* edit = nullptr;  // 編集
    QAction* undo = nullptr;  // 元に戻す, Ctrl+Z
    QAction* redo = nullptr;  // やり直し, Ctrl+Y and Ctrl+Shift+Z
};

// The bar across the top of window, with ファイル: ファイルから取り込む (右立面…, 左立面…,
// 平面／３Ｄ…), a separator and 終了 (Ctrl+Q), which closes the window; and 編集 with 元に戻す
// and やり直し, disabled until the window has a step. The window connects the items of
// ファイルから取り込む and of 編集.
MainMenus BuildMainMenus(QWidget& window);

// Moves every other control of window down by the bar's height, so that the layout that was
// made for the window without a bar stays as it was below it. Returns that height.
int MoveControlsBelowMenuBar(QWidget& window, const QMenuBar& bar);
