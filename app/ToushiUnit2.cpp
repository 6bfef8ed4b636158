#include "ToushiUnit2.h"

#include <algorithm>

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include "UserNumbers.h"
#include "WindowPlacement.h"

namespace {

constexpr int kClientWidth = 245, kClientHeight = 106;
constexpr int kMargin = 8, kLabelY = 4, kEditY = 38, kEditHeight = 21;
constexpr int kButtonY = 70, kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 12;
constexpr int kLineGap = 2;  // between the box and a line under it, and between two lines

constexpr char kNoNumberMessage[] = "数ではありません。数を入れてください";

QScreen* ScreenOf(const QWidget* owner) {
    return owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
}

QLabel* LineUnderTheBox(const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setWordWrap(true);
    label->hide();
    return label;
}

}  // namespace

TForm4::TForm4(QWidget* owner) : QDialog(owner) {
    // A tool window: small caption, no system menu beyond closing, fixed size.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) setFont(owner->font());

    // The elevations' prompts are wider than the dialog: they go on to a second line.
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Label1->setGeometry(kMargin, kLabelY, kClientWidth - 2 * kMargin, kEditY - kLabelY - 2);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(kMargin, kEditY, kClientWidth - 2 * kMargin, kEditHeight);
    HintLabel = LineUnderTheBox(palette().color(QPalette::WindowText), this);
    MessageLabel = LineUnderTheBox(QColor(0xc0, 0, 0), this);
    // Gone as soon as the box holds a number again; the dialog keeps its size meanwhile.
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        if (Value()) MessageLabel->clear();
    });

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    Arrange();

    const QRect screen = ScreenOf(owner)->geometry();
    move(screen.x() + CentredEdge(screen.width(), kClientWidth),
         screen.y() + CentredEdge(screen.height(), kClientHeight));
}

std::optional<double> TForm4::Value() const { return ParseUserNumber(Edit1->text()); }

void TForm4::SetHint(const QString& hint) {
    HintLabel->setText(hint);
    HintLabel->setVisible(!hint.isEmpty());
    Arrange();
}

void TForm4::accept() {
    if (Value()) {
        QDialog::accept();
        return;
    }
    MessageLabel->setText(QString::fromUtf8(kNoNumberMessage));
    MessageLabel->show();
    Arrange();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm4::Arrange() {
    constexpr int kLineWidth = kClientWidth - 2 * kMargin;
    int y = kEditY + kEditHeight + kLineGap;
    for (QLabel* line : {HintLabel, MessageLabel}) {
        if (line->isHidden()) continue;
        const int height = std::max(fontMetrics().height(), line->heightForWidth(kLineWidth));
        line->setGeometry(kMargin, y, kLineWidth, height);
        y += height + kLineGap;
    }
    // The designed look when no line shows; each line pushes the buttons down by its height.
    const int grown = y - (kEditY + kEditHeight + kLineGap);
    const int buttonsLeft = (kClientWidth - 2 * kButtonWidth - kButtonGap) / 2;
    Button1->setGeometry(buttonsLeft, kButtonY + grown, kButtonWidth, kButtonHeight);
    Button2->setGeometry(buttonsLeft + kButtonWidth + kButtonGap, kButtonY + grown, kButtonWidth, kButtonHeight);
    setFixedSize(kClientWidth, kClientHeight + grown);
}
