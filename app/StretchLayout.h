#pragma once
// How the controls follow a window that grows beyond its designed size: each keeps its
// designed place and size, moved right or down by what the window has grown, or grown by it.
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

struct Stretch {
    bool moveRight = false, moveDown = false;  // by the growth in width, in height
    bool widen = false, heighten = false;      // by the same
};

class StretchLayout {
public:
    // Remembers the control's place now as its designed place.
    void Add(QWidget* control, Stretch stretch);
    // Every control at its designed place as the window's growth beyond its designed size moves
    // and grows it; a growth of 0 is the designed layout.
    void Arrange(QSize growth) const;

private:
    struct Entry {
        QWidget* control;
        QRect designed;
        Stretch stretch;
    };
    std::vector<Entry> entries_;
};
