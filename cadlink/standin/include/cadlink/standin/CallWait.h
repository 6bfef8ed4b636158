#pragma once
// The client's wait for the answer to one call, as COM's modal loop does it: in slices, with the
// thread's messages serviced and the registered message filter asked between them, so that
// ZEPRA's windows keep painting and the filter can abandon a call that the CAD never answers.
#include <chrono>
#include <cstdint>

namespace standin {

inline constexpr int kWaitSliceMs = 50;

class CallWait {
public:
    CallWait() : start_(std::chrono::steady_clock::now()) {}
    std::uint32_t ElapsedMs() const;
    // Between two slices: services the thread's messages, then asks the filter. Throws
    // AutomationError(kCallCanceled) when the filter abandons the call.
    void BetweenSlices() const;
    // The pause that the filter asked for before a refused call is tried again, in slices.
    void Pause(std::uint32_t milliseconds) const;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace standin
