#pragma once
// The code of the automation error that a call raises; 0 when it raises none.
#include <cstdint>
#include <functional>

#include "cadlink/Automation.h"

inline std::int32_t ErrorCodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AutomationError& error) {
        return error.code();
    }
    return 0;
}
