#pragma once
// Thrown by an object that the stand-in server hosts, to refuse a call as a busy COM server
// does: retryLater answers "retry later" (the client's message filter decides), otherwise
// the call is rejected outright.
#include <stdexcept>

class ServerRejection : public std::runtime_error {
public:
    explicit ServerRejection(bool retryLater)
        : std::runtime_error(retryLater ? "retry later" : "call rejected"), retryLater_(retryLater) {}
    bool retryLater() const { return retryLater_; }

private:
    bool retryLater_;
};
