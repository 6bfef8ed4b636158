#include "ServerPump.h"

ServerPump::ServerPump(AutomationServer& server) : server_(server) { Watch(); }

void ServerPump::Serve() {
    for (auto& notifier : notifiers_) notifier->setEnabled(false);
    server_.ProcessRequests(0);
    Watch();
    if (served) served();
}

void ServerPump::Watch() {
    // Old notifiers may be inside their own signal: let Qt delete them later.
    for (auto& notifier : notifiers_) notifier.release()->deleteLater();
    notifiers_.clear();
    for (int descriptor : server_.Descriptors()) {
        auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, &ServerPump::Serve);
        notifiers_.push_back(std::move(notifier));
    }
}
