#include "Platform.h"

namespace {

ProcessMessagesHook& InstalledHook() {
    static ProcessMessagesHook hook;
    return hook;
}

}  // namespace

void SetProcessMessagesHook(ProcessMessagesHook hook) { InstalledHook() = std::move(hook); }

// Without a window there is nothing to service: tools and tests run without a hook.
void ProcessPendingMessages() {
    if (InstalledHook()) InstalledHook()();
}
