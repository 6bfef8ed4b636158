/*
 * Works out where a window opens from a stored corner: PlacedWindow bounds the corner, centres
 * each axis that overruns the primary screen, and falls back to the centre if screens do not
 * wholly cover the title bar.
 */
#include "WindowPlacement.h"

#include <algorithm>

#include <QRegion>

namespace {

bool TitleBarOnScreens(QPoint topLeft, const WindowFrame& frame, const std::vector<QRect>& screens) {
    // A frame the platform has not measured still needs its top row on a screen.
    QRegion offScreen(QRect(topLeft, QSize(frame.size.width(), std::max(frame.titleBarHeight, 1))));
    // Whatever remains after this is off screen, so a title bar may span two adjoining screens.
    for (const QRect& screen : screens) offScreen -= screen;
    return offScreen.isEmpty();
}

QPoint WithinFarthestCoordinate(QPoint stored) {
    return {std::clamp(stored.x(), -kFarthestWindowCoordinate, kFarthestWindowCoordinate),
            std::clamp(stored.y(), -kFarthestWindowCoordinate, kFarthestWindowCoordinate)};
}

}  // namespace

int CentredEdge(int screenExtent, int windowExtent) { return (screenExtent - windowExtent) / 2; }

QPoint CentredOn(const QRect& screen, QSize frame) {
    return screen.topLeft() +
           QPoint(CentredEdge(screen.width(), frame.width()), CentredEdge(screen.height(), frame.height()));
}

QPoint PlacedWindow(QPoint stored, const WindowFrame& frame, const QRect& primary, const std::vector<QRect>& screens) {
    const QPoint wanted = WithinFarthestCoordinate(stored);
    const QPoint centred = CentredOn(primary, frame.size);
    // Not QRect's right() and bottom(), which lie one pixel short: on a primary 1920 wide from 0,
    // a window 300 wide stays at 1620, but 1621 becomes 810.
    const QPoint farEdge = primary.topLeft() + QPoint(primary.width(), primary.height());
    const QPoint placed(wanted.x() + frame.size.width() > farEdge.x() ? centred.x() : wanted.x(),
                        wanted.y() + frame.size.height() > farEdge.y() ? centred.y() : wanted.y());
    return TitleBarOnScreens(placed, frame, screens) ? placed : centred;
}
