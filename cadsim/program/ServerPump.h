#pragma once
// Serves the stand-in automation server from the Qt event loop: a notifier on each of its
// descriptors, renewed after every round since clients come and go.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <vector>

#include "AutomationServer.h"

class ServerPump : public QObject {
    Q_OBJECT
public:
    explicit ServerPump(AutomationServer& server);
    // Called after each round of served requests.
    std::function<void()> served;

private:
    void Serve();
    void Watch();

    AutomationServer& server_;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
};
