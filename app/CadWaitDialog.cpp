#include "CadWaitDialog.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kGapPx = 8;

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

QMargins FrameMarginsOf(const QWidget& window) {
    const QRect inner = window.geometry(), outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The main window's frame where it stands when shown normally: it is minimised while the CAD
// is used.
QRect NormalFrameOf(const QWidget& window) { return window.normalGeometry().marginsAdded(FrameMarginsOf(window)); }

QRect ScreenAreaAround(const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : frame;
}

// Places itself once its size is known, just before it appears.
class CadWaitBox : public QMessageBox {
public:
    CadWaitBox(CadWaitReason reason, const QWidget& mainWindow)
        : QMessageBox(QMessageBox::Warning,
                      reason == CadWaitReason::Busy ? QStringLiteral("サーバー ビジー")
                                                    : QStringLiteral("サーバーが応答していません"),
                      TextFor(reason), QMessageBox::Yes | QMessageBox::Retry | QMessageBox::Cancel),
          besideFrame_(NormalFrameOf(mainWindow)),
          mainFrameMargins_(FrameMarginsOf(mainWindow)) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // An X11 window manager frames the box only once it is shown; until then its frame is
        // taken to be the main window's.
        QMargins frame = FrameMarginsOf(*this);
        if (frame.isNull()) frame = mainFrameMargins_;
        const QPoint at = BesideWindow(besideFrame_, size().grownBy(frame), ScreenAreaAround(besideFrame_));
        setGeometry(QRect(at + QPoint(frame.left(), frame.top()), size()));
    }

private:
    QRect besideFrame_;
    QMargins mainFrameMargins_;
};

}  // namespace

CadWaitChoice AskCadWait(CadWaitReason reason, const std::function<int(QMessageBox&)>& show,
                         const QWidget& mainWindow) {
    // Without an owner, since the owner is minimised; not above every window either: the user
    // must be able to bring the CAD over it.
    CadWaitBox box(reason, mainWindow);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("切り替え"));
    box.button(QMessageBox::Retry)->setText(QStringLiteral("再試行"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (show(box)) {
    case QMessageBox::Yes: return CadWaitChoice::SwitchToCad;
    case QMessageBox::Retry: return CadWaitChoice::Retry;
    default: return CadWaitChoice::Cancel;
    }
}

QPoint BesideWindow(const QRect& window, const QSize& box, const QRect& area) {
    const int leftX = window.left() - kGapPx - box.width();
    const int rightX = window.right() + 1 + kGapPx;
    const bool fitsLeft = leftX >= area.left();
    const bool fitsRight = rightX + box.width() <= area.right() + 1;
    const bool leftIsOuter = window.center().x() < area.center().x();
    int x;
    if (fitsLeft && (leftIsOuter || !fitsRight)) {
        x = leftX;
    } else if (fitsRight) {
        x = rightX;
    } else {
        x = leftIsOuter ? area.left() : std::max(area.left(), area.right() + 1 - box.width());
    }
    const int y = std::clamp(window.top(), area.top(), std::max(area.top(), area.bottom() + 1 - box.height()));
    return {x, y};
}
