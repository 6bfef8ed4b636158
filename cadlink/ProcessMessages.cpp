#include "cadlink/Platform.h"

#include <utility>

namespace {

ProcessMessagesHook& InstalledHook() {
    static ProcessMessagesHook hook;
    return hook;
}

}  // namespace

ProcessMessagesHook SetProcessMessagesHook(ProcessMessagesHook hook) {
    return std::exchange(InstalledHook(), std::move(hook));
}

// Without a window there is nothing to service: tools and tests run without a hook.
void ProcessPendingMessages() {
    if (InstalledHook()) InstalledHook()();
}
