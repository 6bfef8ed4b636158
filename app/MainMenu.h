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
    // The document: 新規, 開く…, 保存, 名前を付けて保存… and 最近使ったファイル, whose items the
    // window makes from the list it keeps.
    QAction *newItem = nullptr, *openItem = nullptr, *saveItem = nullptr, *saveAsItem = nullptr;
    QMenu* recentFiles = nullptr;
    // ファイル > ファイルから取り込む: a view from a DXF file instead of the CAD, one item per
    // view, indexed by CaptureView.
    QMenu* captureFromFile = nullptr;
    std::array<QAction*, 3> captureFromFileItems{};
    QAction* exportPicture = nullptr;  // 書き出し…
    QAction* printPicture = nullptr;   // 印刷… (Ctrl+P); none in a build without Qt Print Support
    QMenu* edit = nullptr;  // 編集
    QAction* undo = nullptr;  // 元に戻す, Ctrl+Z
    QAction* redo = nullptr;  // やり直し, Ctrl+Y and Ctrl+Shift+Z
    // ビュー: 保存…, then the named views, which the window lists, each applied when chosen;
    // 名前の変更 and 削除 hold the same list.
    QMenu* views = nullptr;
    QAction* saveViewItem = nullptr;
    QMenu *renameView = nullptr, *deleteView = nullptr;
};

// The bar across the top of window, with ファイル: 新規 (Ctrl+N), 開く… (Ctrl+O), 保存 (Ctrl+S),
// 名前を付けて保存… (Ctrl+Shift+S), 最近使ったファイル, ファイルから取り込む (右立面…, 左立面…,
// 平面／３Ｄ…), 書き出し…, 印刷… (Ctrl+P) and 終了 (Ctrl+Q), which closes the window; 編集 with
// 元に戻す and やり直し, disabled until the window has a step; and ビュー. The window connects
// the other items.
MainMenus BuildMainMenus(QWidget& window);

// Moves every other control of window down by the bar's height, so that the layout that was
// made for the window without a bar stays as it was below it. Returns that height.
int MoveControlsBelowMenuBar(QWidget& window, const QMenuBar& bar);
