#pragma once
// How long zepra-cad waits for the CAD to answer one call: a CAD that is stopped, shows a
// dialog or stays busy must not hold a script for ever. Nobody is there to be asked, so the
// message filter cancels the call when its time is up.
#include <string>
#include <vector>

class TMessageFilter;

inline constexpr double kDefaultTimeoutSeconds = 30;

// Takes "--timeout SECONDS" out of args (a positive number with a decimal point); the default
// when it is not there. Throws UsageError.
double TakeTimeoutOption(std::vector<std::string>& args);

// The process's message filter with the timeout, registered while the object lives.
class CallTimeoutFilter {
public:
    explicit CallTimeoutFilter(double seconds);
    ~CallTimeoutFilter();
    CallTimeoutFilter(const CallTimeoutFilter&) = delete;
    CallTimeoutFilter& operator=(const CallTimeoutFilter&) = delete;

    // Whether a call has been cancelled because the CAD did not answer in time.
    bool TimedOut() const;
    // What zepra-cad says then.
    std::string Message() const;

private:
    double seconds_;
    TMessageFilter* filter_;
};
