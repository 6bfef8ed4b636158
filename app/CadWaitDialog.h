#pragma once
// The message filter's question while a call to the CAD waits, asked in the manner of the
// system's server-busy box: 切り替え brings the CAD forward and waits on, 再試行 waits on,
// キャンセル gives the call up.
#include <functional>

#include "cadlink/CallWaitDecisions.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QMessageBox;
class QWidget;

// Shows the box through show (the window's ShowMessageBox, so that tests answer it) beside
// mainWindow's normal place, and tells what the user chose; a box closed without a button counts
// as キャンセル.
CadWaitChoice AskCadWait(CadWaitReason reason, const std::function<int(QMessageBox&)>& show, const QWidget& mainWindow);

// Where the box's frame goes beside the window's frame within the screen's area: on the side
// toward the nearer edge of the screen, away from the middle where the CAD draws, else on the
// other side; at the screen's outer edge when neither has room. The top edges are level.
QPoint BesideWindow(const QRect& windowFrame, const QSize& boxFrame, const QRect& screenArea);
