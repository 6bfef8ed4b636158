/*
 * Builds a small dialog whose label, edit box and two buttons are laid out by hand from pixel
 * constants. The buttons only close it as accepted or rejected, so the caller fills in the texts
 * before showing it and reads the box afterwards. The child widgets have the dialog as their Qt
 * parent and are deleted with it.
 */
#include "ToushiUnit2.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "WindowPlacement.h"

namespace {

constexpr int kClientWidth = 245, kClientHeight = 106;
constexpr int kMargin = 8, kLabelY = 4, kEditY = 38, kEditHeight = 21;
constexpr int kButtonY = 70, kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 12;

QScreen* ScreenOf(const QWidget* owner) {
    return owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

TForm4::TForm4(QWidget* owner) : QDialog(owner) {
    // A tool window: small caption, no system menu beyond closing, fixed size.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    if (owner) setFont(owner->font());

    // The elevations' prompts are wider than the dialog: they go on to a second line.
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Leaves 245 - 16 = 229 by 38 - 4 - 2 = 32 pixels, ending 2 pixels above the edit box.
    Label1->setGeometry(kMargin, kLabelY, kClientWidth - 2 * kMargin, kEditY - kLabelY - 2);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(kMargin, kEditY, kClientWidth - 2 * kMargin, kEditHeight);

    // The buttons and their gap take 162 of the 245 pixels; half the remaining 83, truncated, puts
    // the left button at 41.
    const int buttonsLeft = (kClientWidth - 2 * kButtonWidth - kButtonGap) / 2;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(buttonsLeft, kButtonY, kButtonWidth, kButtonHeight);
    // Enter in the edit box then accepts the dialog.
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Button2->setGeometry(buttonsLeft + kButtonWidth + kButtonGap, kButtonY, kButtonWidth, kButtonHeight);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The screen's own origin is added below because a second monitor need not begin at 0, 0.
    const QRect screen = ScreenOf(owner)->geometry();
    move(screen.x() + CentredEdge(screen.width(), kClientWidth),
         screen.y() + CentredEdge(screen.height(), kClientHeight));
}
