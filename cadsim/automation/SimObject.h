#pragma once
// Common part of the stand-in's automation objects: the log line of each call, the call
// gate, and the checks of the arguments.
#include <string>
#include <vector>

#include "cadlink/Automation.h"
#include "cadsim/CadSession.h"

class SimObject : public AutomationObject {
public:
    SimObject(CadSession& session, std::string role, bool gated)
        : session_(session), role_(std::move(role)), gated_(gated) {}

    Variant Invoke(const std::string& member, const std::vector<Variant>& args) final;

protected:
    // member is upper-cased.
    virtual Variant Call(const std::string& member, const std::vector<Variant>& args) = 0;
    [[noreturn]] void UnknownMember(const std::string& member) const;
    CadSession& session_;

private:
    std::string role_;
    bool gated_;
};

void ExpectArgumentCount(const std::vector<Variant>& args, std::size_t least, std::size_t most);
const std::string& TextArgument(const std::vector<Variant>& args, std::size_t index);
