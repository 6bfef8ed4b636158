#pragma once
// Serves the stand-in automation server from the Qt event loop: a notifier on each descriptor
// that the server watches, kept in step with it as clients come and go and while a call runs
// (a pick waits in a nested loop, and the other clients are served meanwhile), and a timer
// while its listener rests.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "cadlink/standin/AutomationServer.h"

class ServerPump : public QObject {
    Q_OBJECT
public:
    explicit ServerPump(AutomationServer& server);
    ~ServerPump() override;
    // Called after each round of served requests.
    std::function<void()> served;

private:
    void Serve();
    void Watch();
    void Notify(int fd, QSocketNotifier::Type type);
    // While the listener rests, a timer calls the server again when the rest is over.
    void WaitForListener();

    AutomationServer& server_;
    std::map<std::pair<int, QSocketNotifier::Type>, std::unique_ptr<QSocketNotifier>> notifiers_;
    QTimer listenerRest_;
};
