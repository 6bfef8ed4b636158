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

// The fake CAD, started with a ProgID and script options; ended (SIGTERM, then SIGKILL if it
// does not go) when the object goes.
class FakeCadProcess {
public:
    explicit FakeCadProcess(const std::string& progId, std::vector<std::string> options = {}) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            std::vector<char*> argv{const_cast<char*>(ZEPRA_FAKE_CAD), const_cast<char*>(progId.c_str())};
            for (std::string& option : options) argv.push_back(option.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        ReadReadyLine(pipeEnds[0]);
        close(pipeEnds[0]);
    }
    ~FakeCadProcess() { End(SIGTERM); }
    FakeCadProcess(const FakeCadProcess&) = delete;
    FakeCadProcess& operator=(const FakeCadProcess&) = delete;

    // Ends the process with signal (SIGKILL leaves its socket behind, as a crash would).
    void End(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    std::int64_t window() const { return window_; }

private:
    void ReadReadyLine(int fd) {
        std::string line;
        char c;
        while (read(fd, &c, 1) == 1 && c != '\n') line += c;
        if (line.rfind("ready ", 0) != 0) {
            End(SIGKILL);
            throw std::runtime_error("the fake CAD did not start: " + line);
        }
        window_ = std::stoll(line.substr(6));
    }
    pid_t pid_ = -1;
    std::int64_t window_ = 0;
};
