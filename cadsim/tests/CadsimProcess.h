#pragma once
// Test support: cadsim as a real process on a private link folder. Both clean up after
// themselves, so that no test leaves a process or a socket behind.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A folder of its own with the link folder (ZEPRA_CADLINK_DIR) inside it, and room beside it
// for scenarios, logs and exchange files; gone with the object.
class PrivateFolder {
public:
    PrivateFolder() {
        char pattern[] = "/tmp/cadsim-e2e-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        setenv("ZEPRA_CADLINK_DIR", Link().c_str(), 1);
    }
    ~PrivateFolder() {
        unsetenv("ZEPRA_CADLINK_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Link() const { return path_ / "link"; }
    std::filesystem::path Running() const { return Link() / "running"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// cadsim started with args; ended with SIGTERM (SIGKILL when it will not go) when the object goes.
class CadsimProcess {
public:
    explicit CadsimProcess(std::vector<std::string> args) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
            args.insert(args.begin(), CADSIM_PROGRAM);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ends[1]);
        std::string line;
        for (char c; read(ends[0], &c, 1) == 1 && c != '\n';) line += c;
        close(ends[0]);
        ready_ = line.rfind("ready ", 0) == 0;
        if (ready_) window_ = std::stoll(line.substr(6));
    }
    ~CadsimProcess() { Stop(); }
    CadsimProcess(const CadsimProcess&) = delete;
    CadsimProcess& operator=(const CadsimProcess&) = delete;

    bool ready() const { return ready_; }
    pid_t pid() const { return pid_; }
    // The window handle that cadsim announced with "ready".
    std::int64_t window() const { return window_; }

    // Returns the exit status.
    int Stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid_, &status_, WNOHANG) == 0; ++i) usleep(50'000);
        if (waitpid(pid_, &status_, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
        }
        pid_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool ready_ = false;
    std::int64_t window_ = 0;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
