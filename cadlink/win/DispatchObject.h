#pragma once
// An automation object reached through IDispatch: each call looks the member up by name
// and invokes it as a method or property get.
#include <windows.h>
#include <oleauto.h>

#include "cadlink/Automation.h"

class DispatchObject : public AutomationObject {
public:
    explicit DispatchObject(IDispatch* dispatch);  // takes its own reference
    ~DispatchObject() override;
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    Variant Invoke(const std::string& member, const std::vector<Variant>& args = {}) override;
    IDispatch* Dispatch() const { return dispatch_; }

private:
    DISPID MemberId(const std::string& member);

    IDispatch* dispatch_;
};
