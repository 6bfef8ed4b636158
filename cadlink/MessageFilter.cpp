#include "cadlink/MessageFilter.h"

TMessageFilter* TMessageFilter::Create() { return new TMessageFilter(); }

void TMessageFilter::RegisterFilter() {
    if (FOldFilter) FOldFilter->Release();
    FOldFilter = nullptr;
    RegisterThreadMessageFilter(this, &FOldFilter);
}

void TMessageFilter::RevokeFilter() {
    MessageFilterBase* replaced = nullptr;
    RegisterThreadMessageFilter(FOldFilter, &replaced);
    // Normally this filter itself: its last reference, so it goes now. Nothing after this line.
    if (replaced) replaced->Release();
}

TMessageFilter::~TMessageFilter() {
    if (FOldFilter) FOldFilter->Release();
}
