#pragma once
// Arrows coupled to an edit box: each click steps the number in the box by 1 within the
// range, stopping at its ends, writes it into the box and then runs onClick. The ↑ and ↓ keys
// in the box step it the same way, as the system's up-down control does for its buddy.
// The control keeps the last number that the box held within the range: text typed into the
// box that is no number or lies outside the range is refused (the box is marked, the value
// stays), and the arrows step on from that value. Refused rather than clamped: a clamped value
// would draw another angle than the box shows, or rewrite the text under the user's fingers.
#include <functional>

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDownControl : public QWidget {
public:
    // Horizontal: ◀ ▶ side by side; vertical: ▲ over ▼.
    UpDownControl(Qt::Orientation orientation, QLineEdit& buddy, int min, int max, int position,
                  QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // The last good number of the box, and the whole number the arrows step from.
    double Value() const { return value_; }
    int Position() const;
    // Reads the box again against the new range. The value may lie outside it afterwards,
    // until the caller sets a position: a mode switch decides what becomes of it.
    void SetRange(int min, int max);
    // Clamped into the range and written into the box.
    void SetPosition(int position);
    // Both as they were at a step of the history: a text that the box refuses keeps the value.
    void SetValueAndText(double value, const QString& text);

    // What a click on an arrow does: +1 for ▶ and ▲, −1 for ◀ and ▼.
    void Step(int delta);

    // The tool tip of a refused box; %1 and %2 stand for the ends of the range.
    void SetRefusedTip(const QString& tip) { refusedTip_ = tip; }

    QToolButton* increaseButton() const { return increase_; }
    QToolButton* decreaseButton() const { return decrease_; }

    std::function<void()> onClick;
    // After a keystroke (or paste, undo) that leaves a good number in the box.
    std::function<void()> onTyped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the box's text as the value when it is a number within the range, else marks the
    // box; true when taken.
    bool TakeValueFromBuddy();

    QLineEdit& buddy_;
    QToolButton* increase_;
    QToolButton* decrease_;
    int min_, max_;
    double value_;
    QString refusedTip_;
};
