#pragma once
// Where a window opens: the top-left of its outer frame, in screen pixels. Halves truncate
// toward zero.
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

// A window's outer frame: its size, and the height of the frame above the client area (the
// title bar, by which the user drags the window back).
struct WindowFrame {
    QSize size;
    int titleBarHeight = 0;
};

int CentredEdge(int screenExtent, int windowExtent);
QPoint CentredOn(const QRect& screen, QSize frame);

// No screen lies farther out than Qt lets a widget go; a stored place beyond is taken at this
// bound on each axis, so that a window's size added to it stays far from overflowing.
inline constexpr int kFarthestWindowCoordinate = (1 << 24) - 1;

// The stored place (taken within the farthest coordinate), except that a window sticking out past the right or bottom
// edge of the primary screen is centred on it again on that axis, and a window whose title bar would not lie wholly on
// the screens is centred on the primary screen.
QPoint PlacedWindow(QPoint stored, const WindowFrame& frame, const QRect& primary, const std::vector<QRect>& screens);
