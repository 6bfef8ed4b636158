#pragma once
// The message filter's question while a call to the CAD waits, asked in the manner of the
// system's server-busy box: 切り替え brings the CAD forward and waits on, 再試行 waits on,
// キャンセル gives the call up.
#include <functional>

#include "cadlink/CallWaitDecisions.h"

class QMessageBox;
class QWidget;

// Shows the box through show (the window's ShowMessageBox, so that tests answer it) beside
// mainWindow's normal place, and tells what the user chose; a box closed without a button counts
// as キャンセル.
CadWaitChoice AskCadWait(CadWaitReason reason, const std::function<int(QMessageBox&)>& show, const QWidget& mainWindow);
