#pragma once
// Test support: a private stand-in folder for one test, and the fake CAD server process that
// serves it. Both clean up after themselves.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Points ZEPRA_CADLINK_DIR at a new folder (mode 0700) for the lifetime of the object.
class PrivateCadlinkFolder {
public:
    PrivateCadlinkFolder() {
        char pattern[] = "/tmp/zepra-cadlink-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        setenv("ZEPRA_CADLINK_DIR", path_.c_str(), 1);
    }
    ~PrivateCadlinkFolder() {
        unsetenv("ZEPRA_CADLINK_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

// The fake CAD, started with a ProgID and script options; ended (SIGTERM, then SIGKILL if it
// does not go) when the object goes.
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
    ~FakeCadProcess() {
        End(SIGTERM);
        if (output_ >= 0) close(output_);
    }
    FakeCadProcess(const FakeCadProcess&) = delete;
    FakeCadProcess& operator=(const FakeCadProcess&) = delete;

    // Reads the first line that the fake CAD prints: true for "ready <hwnd>".
    bool AwaitReady() {
        char c;
        while (read(output_, &c, 1) == 1 && c != '\n') firstLine_ += c;
        if (firstLine_.rfind("ready ", 0) != 0) return false;
        window_ = std::stoll(firstLine_.substr(6));
        return true;
    }

    // Ends the process with signal (SIGKILL leaves its socket behind, as a crash would).
    void End(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    std::int64_t window() const { return window_; }
    const std::string& firstLine() const { return firstLine_; }

private:
    FakeCadProcess(const std::string& progId, std::vector<std::string> options, const StartGate* gate) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            if (gate) gate->Pass();
            std::vector<char*> argv{const_cast<char*>(ZEPRA_FAKE_CAD), const_cast<char*>(progId.c_str())};
            for (std::string& option : options) argv.push_back(option.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string firstLine_;
    std::int64_t window_ = 0;
};
