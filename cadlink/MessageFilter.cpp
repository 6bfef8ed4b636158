#include "cadlink/MessageFilter.h"

namespace {

TMessageFilter*& RegisteredFilter() {
    static TMessageFilter* filter = nullptr;
    return filter;
}

}  // namespace

TMessageFilter* TMessageFilter::Create() { return new TMessageFilter(); }

TMessageFilter* TMessageFilter::Registered() { return RegisteredFilter(); }

void TMessageFilter::RegisterFilter() {
    if (FOldFilter) FOldFilter->Release();
    FOldFilter = nullptr;
    RegisterThreadMessageFilter(this, &FOldFilter);
    RegisteredFilter() = this;
}

void TMessageFilter::RevokeFilter() {
    if (RegisteredFilter() == this) RegisteredFilter() = nullptr;
    MessageFilterBase* replaced = nullptr;
    RegisterThreadMessageFilter(FOldFilter, &replaced);
    // Normally this filter itself: its last reference, so it goes now. Nothing after this line.
    if (replaced) replaced->Release();
}

TMessageFilter::~TMessageFilter() {
    if (FOldFilter) FOldFilter->Release();
}
