#pragma once
// The one message filter of the process. What it answers while a call to the CAD waits is
// decided by its Decisions (CallWaitDecisions.h); the platform's adapter makes it a COM
// IMessageFilter on Windows and the stand-in layer's filter elsewhere.
#include "cadlink/backend/MessageFilterAdapter.h"

class TMessageFilter final : public MessageFilterAdapter {
public:
    static TMessageFilter* Create();  // FOldFilter empty, reference count 0

    void RegisterFilter();
    void RevokeFilter();
    // The filter registered and not yet revoked, or nullptr: the process has one.
    static TMessageFilter* Registered();

    MessageFilterBase* FOldFilter = nullptr;

private:
    TMessageFilter() = default;
    ~TMessageFilter() override;  // only through Release; gives back the reference held in FOldFilter
};
