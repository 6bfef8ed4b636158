#pragma once
// Notices the user turning to the main window (activating it, restoring it, clicking in it)
// and tells the message filter, which offers the way out of a call that the CAD leaves
// unanswered only then.
#include <functional>

#include <QObject>

class QWidget;

class UserTurnWatcher : public QObject {
public:
    // Watches the application's events for window; gone with window.
    UserTurnWatcher(QWidget& window, std::function<void()> turned);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsTurn(QObject* watched, const QEvent& event) const;

    QWidget& window_;
    std::function<void()> turned_;
};
