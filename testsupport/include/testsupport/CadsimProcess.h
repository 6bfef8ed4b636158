#pragma once
// cadsim as a real process, started with arguments and ended (see ChildProcess) when the
// object goes.
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/ChildProcess.h"

class CadsimProcess {
public:
    // Waits for cadsim's first line: "ready <window>" once it serves the link.
    explicit CadsimProcess(const std::vector<std::string>& arguments);

    bool ready() const { return ready_; }
    pid_t pid() const { return process_.pid(); }
    // The window handle that cadsim announced with "ready".
    std::int64_t window() const { return window_; }
    // Ends cadsim; returns its wait status.
    int Stop() { return process_.End(); }

private:
    ChildProcess process_;
    bool ready_ = false;
    std::int64_t window_ = 0;
};
