#include "ServerPump.h"

#include <set>

ServerPump::ServerPump(AutomationServer& server) : server_(server) {
    listenerRest_.setSingleShot(true);
    connect(&listenerRest_, &QTimer::timeout, this, [this] {
        server_.ProcessRequests(0);
        WaitForListener();  // it may have run out again, and then the set has not changed
    });
    server_.SetDescriptorsChanged([this] { Watch(); });
    Watch();
}

ServerPump::~ServerPump() { server_.SetDescriptorsChanged(nullptr); }

void ServerPump::Serve() {
    server_.ProcessRequests(0);
    if (served) served();
}

// Only the notifiers whose descriptors changed are replaced.
void ServerPump::Watch() {
    std::set<std::pair<int, QSocketNotifier::Type>> wanted;
    for (const AutomationServer::WatchedDescriptor& descriptor : server_.Descriptors()) {
        if (descriptor.read) wanted.emplace(descriptor.fd, QSocketNotifier::Read);
        if (descriptor.write) wanted.emplace(descriptor.fd, QSocketNotifier::Write);
    }
    for (auto it = notifiers_.begin(); it != notifiers_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        // It may be inside its own signal: disabled now, deleted once Qt is done with it.
        it->second->setEnabled(false);
        it->second.release()->deleteLater();
        it = notifiers_.erase(it);
    }
    for (const auto& [fd, type] : wanted) {
        if (!notifiers_.contains({fd, type})) Notify(fd, type);
    }
    WaitForListener();
}

void ServerPump::WaitForListener() {
    const int rest = server_.ListenerRestMs();
    if (rest >= 0) listenerRest_.start(rest);
}

void ServerPump::Notify(int fd, QSocketNotifier::Type type) {
    auto notifier = std::make_unique<QSocketNotifier>(fd, type);
    connect(notifier.get(), &QSocketNotifier::activated, this, &ServerPump::Serve);
    notifiers_.emplace(std::pair{fd, type}, std::move(notifier));
}
