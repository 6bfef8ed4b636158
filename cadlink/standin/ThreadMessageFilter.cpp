#include "cadlink/backend/MessageFilterAdapter.h"

namespace {

thread_local MessageFilterBase* registeredFilter = nullptr;

}  // namespace

void RegisterThreadMessageFilter(MessageFilterBase* filter, MessageFilterBase** previous) {
    if (filter != nullptr) filter->AddRef();
    MessageFilterBase* old = registeredFilter;
    registeredFilter = filter;
    if (previous != nullptr) {
        *previous = old;  // the caller takes over the reference that the registration held
    } else if (old != nullptr) {
        old->Release();
    }
}

MessageFilterBase* ThreadMessageFilter() { return registeredFilter; }
