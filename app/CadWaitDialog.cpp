/*
 * Turns the reason a CAD call is waiting into a warning box, has the caller's function show it,
 * and maps the button code that comes back to a choice.
 */
#include "CadWaitDialog.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

// Every reason other than Busy gets the not-responding text; the title in AskCadWait is picked by
// the same test, so a new reason needs both changed.
QString TextFor(CadWaitReason reason) {
    return reason == CadWaitReason::Busy
               ? QStringLiteral(
                     "CAD がビジーなため、この操作を完了できません。[切り替え] をクリックして CAD を"
                     "アクティブにし、CAD 側で問題を解決してください。")
               : QStringLiteral(
                     "CAD が応答していないため、この操作を完了できません。CAD で点の指示や"
                     "ダイアログが終わっていないときは、[切り替え] をクリックして CAD に戻ってください。");
}

}  // namespace

CadWaitChoice AskCadWait(CadWaitReason reason, const std::function<int(QMessageBox&)>& show) {
    const QString title = reason == CadWaitReason::Busy ? QStringLiteral("サーバー ビジー")
                                                        : QStringLiteral("サーバーが応答していません");
    // Without an owner: ZEPRA's window is minimised while the CAD is used, and the box must be
    // seen above the CAD.
    QMessageBox box(QMessageBox::Warning, title, TextFor(reason),
                    QMessageBox::Yes | QMessageBox::Retry | QMessageBox::Cancel);
    // Only the captions change: pressing 切り替え still returns Yes, which the switch below relies on.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("切り替え"));
    box.button(QMessageBox::Retry)->setText(QStringLiteral("再試行"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setDefaultButton(QMessageBox::Yes);
    // Set before the box is shown, because Qt hides a visible widget when its window flags change.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (show(box)) {
    case QMessageBox::Yes: return CadWaitChoice::SwitchToCad;
    case QMessageBox::Retry: return CadWaitChoice::Retry;
    // Any other code, not just Cancel, gives the call up.
    default: return CadWaitChoice::Cancel;
    }
}
