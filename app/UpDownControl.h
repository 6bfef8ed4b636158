#pragma once
// Arrows coupled to an edit box: each click steps the number in the box by 1 within the
// range, stopping at its ends, writes it into the box and then runs onClick. The ↑ and ↓ keys
// in the box step it the same way, as the system's up-down control does for its buddy.
#include <functional>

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
    int Position() const { return position_; }
    void SetRange(int min, int max);
    // Clamped into the range and written into the box.
    void SetPosition(int position);

    // What a click on an arrow does: +1 for ▶ and ▲, −1 for ◀ and ▼.
    void Step(int delta);

    QToolButton* increaseButton() const { return increase_; }
    QToolButton* decreaseButton() const { return decrease_; }

    std::function<void()> onClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakePositionFromBuddy();

    QLineEdit& buddy_;
    QToolButton* increase_;
    QToolButton* decrease_;
    int min_, max_, position_;
};
