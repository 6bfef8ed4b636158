/*
 * Keeps a number in step with an edit box that it only refers to. Arrow clicks and the ↑ and ↓
 * keys meet in Step, which writes a whole number into the box; the box's change signal then reads
 * it back through the same check that typed text passes. A text that fails the check leaves the
 * last good number in place, and the next step starts from there.
 */
#include "UpDownControl.h"

#include <algorithm>
#include <cmath>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "RefusedNumberMark.h"
#include "UserNumbers.h"

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);  // held down, the arrows keep stepping like the system's up-down
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

}  // namespace

UpDownControl::UpDownControl(Qt::Orientation orientation, QLineEdit& buddy, int min, int max, int position,
                             QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), value_(std::clamp(position, min, max)) {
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
    // Every change of the text, the arrows' own and the program's included, keeps the value
    // in step with a good text; only the user's typing asks for a redraw.
    connect(&buddy_, &QLineEdit::textChanged, this, [this] { TakeValueFromBuddy(); });
    // Takes the value here too, so that onTyped finds the new number whichever of the two signals
    // comes first.
    connect(&buddy_, &QLineEdit::textEdited, this, [this] {
        if (TakeValueFromBuddy() && onTyped) onTyped();
    });
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &buddy_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // ↑ is ▲ or ▶, ↓ is ▼ or ◀, whichever way the arrows lie; held down, the key repeats.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Arrows on the keypad, and the ordinary ones on macOS, carry this flag, so it must not count
    // as a modifier.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier || (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down))
        return QWidget::eventFilter(watched, event);
    Step(key.key() == Qt::Key_Up ? +1 : -1);
    return true;
}

int UpDownControl::Position() const {
    // Truncation goes toward zero, so 12.7 steps up to 13 and -12.7 steps down to -13. The clamp
    // matters after SetRange, when the kept value may lie outside: 90 in a range of -30 to 30
    // counts as 30.
    return static_cast<int>(std::clamp(std::trunc(value_), double(min_), double(max_)));
}

void UpDownControl::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    TakeValueFromBuddy();
}

void UpDownControl::SetPosition(int position) {
    value_ = std::clamp(position, min_, max_);
    buddy_.setText(FormatUserFixed(value_, 0));
}

void UpDownControl::SetValueAndText(double value, const QString& text) {
    // The value goes in first: if the text changes, the signal from setText replaces it with a
    // good number or leaves it.
    value_ = value;
    buddy_.setText(text);
}

bool UpDownControl::TakeValueFromBuddy() {
    const auto typed = ParseUserNumber(buddy_.text());
    if (!typed || *typed < min_ || *typed > max_) {
        MarkRefusedNumber(buddy_, refusedTip_.isEmpty() ? QString() : refusedTip_.arg(min_).arg(max_));
        return false;
    }
    ClearRefusedNumber(buddy_);
    value_ = *typed;
    return true;
}

void UpDownControl::Step(int delta) {
    SetPosition(Position() + delta);
    // Runs at an end of the range too, where the number stays as it was.
    if (onClick) onClick();
}
