/*
 * Couples two arrow buttons, and the arrow keys of an edit box it does not own, to one integer
 * kept within a range. Buttons and keys both go through Step, which reads the box, moves, writes
 * the box and then notifies. Position() is the last number taken or set, so it lags behind typing
 * until the next step. The constructor and SetRange leave the box's text alone; SetPosition is
 * what writes it.
 */
#include "UpDownControl.h"

#include <algorithm>
#include <cmath>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "UserNumbers.h"

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);  // held down, the arrows keep stepping like the system's up-down
    // A click on an arrow leaves the keyboard focus in the edit box.
    button->setFocusPolicy(Qt::NoFocus);
    // With their size hints ignored, the two buttons share whatever size the control is given.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

}  // namespace

UpDownControl::UpDownControl(Qt::Orientation orientation, QLineEdit& buddy, int min, int max, int position,
                             QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), position_(std::clamp(position, min, max)) {
    const bool horizontal = orientation == Qt::Horizontal;
    increase_ = ArrowButton(horizontal ? Qt::RightArrow : Qt::UpArrow, this);
    decrease_ = ArrowButton(horizontal ? Qt::LeftArrow : Qt::DownArrow, this);
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(horizontal ? decrease_ : increase_);
    layout->addWidget(horizontal ? increase_ : decrease_);
    connect(increase_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(decrease_, &QToolButton::clicked, this, [this] { Step(-1); });
    buddy_.installEventFilter(this);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &buddy_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // ↑ is ▲ or ▶, ↓ is ▼ or ◀, whichever way the arrows lie; held down, the key repeats.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Arrow keys on the keypad carry this flag and would otherwise fail the test for no modifiers.
    // Combinations such as Shift+Up are left to the box.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier || (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down))
        return QWidget::eventFilter(watched, event);
    Step(key.key() == Qt::Key_Up ? +1 : -1);
    // Consumes the key, so the edit box does not handle it as well.
    return true;
}

void UpDownControl::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
}

void UpDownControl::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    buddy_.setText(FormatUserFixed(position_, 0));
}

void UpDownControl::TakePositionFromBuddy() {
    // The user may have typed into the box since the last step; a box that holds no number
    // leaves the arrows where they were.
    const auto typed = ParseUserNumber(buddy_.text());
    // Clamping happens while the number is still a double, since converting one outside the range
    // of int is undefined. In a range of 0 to 100, "7.9" gives 7 and "1e12", if the parser takes
    // it, gives 100.
    if (typed && std::isfinite(*typed))
        position_ = static_cast<int>(std::clamp(std::trunc(*typed), double(min_), double(max_)));
}

void UpDownControl::Step(int delta) {
    // Must come first: with 10 typed over an old 5, a step of +1 has to give 11, not 6.
    TakePositionFromBuddy();
    SetPosition(position_ + delta);
    // Runs even when the range's end kept the number unchanged; a direct SetPosition does not run
    // it.
    if (onClick) onClick();
}
