#pragma once
// Test support: the fake CAD server as a process of its own, on the link folder of the test
// (see testsupport/LinkFolder.h). It ends with the object.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/ChildProcess.h"
#include "testsupport/LinkFolder.h"

// Holds back the fake CADs started behind it until Open, so that they start at the same moment.
class StartGate {
public:
    StartGate() {
        if (pipe(ends_) != 0) throw std::runtime_error("pipe failed");
    }
    ~StartGate() {
        Open();
        close(ends_[0]);
    }
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;

    void Open() {
        if (ends_[1] >= 0) close(ends_[1]);
        ends_[1] = -1;
    }
    // In a started child: returns once the gate opens.
    void Pass() const {
        close(ends_[1]);
        char c;
        while (read(ends_[0], &c, 1) > 0) {
        }
    }

private:
    int ends_[2];
};

// The fake CAD, started with a ProgID and script options.
class FakeCadProcess {
public:
    // Started and ready; throws when it does not start.
    explicit FakeCadProcess(const std::string& progId, std::vector<std::string> options = {})
        : FakeCadProcess(progId, std::move(options), nullptr) {
        if (!AwaitReady()) {
            End(SIGKILL);
            throw std::runtime_error("the fake CAD did not start: " + firstLine_);
        }
    }
    // Started behind gate; call AwaitReady once the gate is open.
    FakeCadProcess(const std::string& progId, const StartGate& gate) : FakeCadProcess(progId, {}, &gate) {}

    // Reads the first line that the fake CAD prints: true for "ready <hwnd>".
    bool AwaitReady() {
        firstLine_ = process_.ReadLine();
        if (firstLine_.rfind("ready ", 0) != 0) return false;
        window_ = std::stoll(firstLine_.substr(6));
        return true;
    }

    // Ends the process with signal (SIGKILL leaves its socket behind, as a crash would).
    void End(int signal) { process_.Kill(signal); }
    std::int64_t window() const { return window_; }
    const std::string& firstLine() const { return firstLine_; }

private:
    FakeCadProcess(const std::string& progId, std::vector<std::string> options, const StartGate* gate)
        : process_(ZEPRA_FAKE_CAD, WithProgId(progId, std::move(options)), ChildStreams::PipedOutput(), [gate] {
              if (gate) gate->Pass();
          }) {}

    static std::vector<std::string> WithProgId(const std::string& progId, std::vector<std::string> options) {
        options.insert(options.begin(), progId);
        return options;
    }

    ChildProcess process_;
    std::string firstLine_;
    std::int64_t window_ = 0;
};
