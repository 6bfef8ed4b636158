/*
 * Filters the events of the whole application, calls back on those that show the user turning to
 * one window, and lets each go on to its receiver.
 */
#include "UserTurnWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

UserTurnWatcher::UserTurnWatcher(QWidget& window, std::function<void()> turned)
    : QObject(&window), window_(window), turned_(std::move(turned)) {
    // On the application: a click lands on a child control (a disabled one too), not on the window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool UserTurnWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (IsTurn(watched, *event)) turned_();
    return false;
}

bool UserTurnWatcher::IsTurn(QObject* watched, const QEvent& event) const {
    switch (event.type()) {
    case QEvent::WindowActivate: return watched == &window_;
    // Minimising changes the state too and must not count.
    case QEvent::WindowStateChange: return watched == &window_ && !window_.isMinimized();
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress: {
        // Qt also delivers input to window objects that are not widgets; the cast drops those. A
        // child's window() is its top-level window, so presses in a separate dialog do not count.
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget != nullptr && widget->window() == &window_;
    }
    default: return false;
    }
}
