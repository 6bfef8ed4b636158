/*
 * Asks for a point as two typed numbers and refuses to close with OK until both can be read.
 * Value() parses the boxes afresh on each call and decides both whether OK is accepted and whether
 * the error line may go, so the two cannot disagree. The error line appears only from accept(),
 * while the hint line belongs to the caller.
 */
#include "BasePointDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "UserNumbers.h"

namespace {

constexpr char kNoNumberMessage[] = "数ではありません。X と Y に数を入れてください";

QLabel* WrappedLine(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

BasePointDialog::BasePointDialog(QWidget* owner) : QDialog(owner) {
    // A tool window like the prompt dialog: small caption, closing only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) setFont(owner->font());

    promptLabel = WrappedLine(this);
    xBox = new QLineEdit(this);
    yBox = new QLineEdit(this);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("X:"), xBox);
    boxes->addRow(QStringLiteral("Y:"), yBox);
    hintLabel = WrappedLine(this);
    hintLabel->hide();
    messageLabel = WrappedLine(this);
    QPalette palette = messageLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    messageLabel->setPalette(palette);
    messageLabel->hide();
    for (QLineEdit* box : {xBox, yBox}) {
        // textEdited comes from the user's typing, not from setText. The message goes only once
        // both boxes parse: with X mended and Y still wrong it stays.
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (Value()) messageLabel->hide();
        });
    }

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QString::fromUtf8("キャンセル"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addLayout(boxes);
    layout->addWidget(hintLabel);
    layout->addWidget(messageLabel);
    layout->addLayout(buttons);
    // The dialog's size follows the layout's size hint, so it grows and shrinks as the hint and
    // message lines are shown and hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(260);
}

std::optional<cadpt> BasePointDialog::Value() const {
    const std::optional<double> x = ParseUserNumber(xBox->text()), y = ParseUserNumber(yBox->text());
    if (!x || !y) return std::nullopt;
    return cadpt{*x, *y, 0};
}

void BasePointDialog::SetHint(const QString& hint) {
    hintLabel->setText(hint);
    hintLabel->setVisible(!hint.isEmpty());
}

void BasePointDialog::accept() {
    if (Value()) {
        QDialog::accept();
        return;
    }
    messageLabel->setText(QString::fromUtf8(kNoNumberMessage));
    messageLabel->show();
    // X gets the focus when it cannot be read, even if Y is wrong too; Y is chosen only when X
    // parses.
    QLineEdit* wrong = ParseUserNumber(xBox->text()) ? yBox : xBox;
    wrong->setFocus();
    wrong->selectAll();
}
