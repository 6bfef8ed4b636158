/*
 * Forks a child, sets up its streams and runs either a program or a function in it, while the
 * parent keeps the pid and the reading end of the pipe. Start does the forking for both
 * constructors; the waiting methods collect the status once and set pid_ to -1. After that they
 * only return the stored status, so a pid the system may have given to another process is never
 * signalled.
 */
#include "testsupport/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace {

// In the child: a stream onto a file, or the child ends at once.
void RedirectTo(const std::string& path, int stream) {
    if (path.empty()) return;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // process.
    if (file < 0 || ::dup2(file, stream) < 0) ::_exit(126);
    ::close(file);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, ChildStreams streams,
                           const std::function<void()>& beforeStart) {
    Start(streams, [&] {
        if (beforeStart) beforeStart();
        std::vector<std::string> texts{program};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // argv points into texts, so texts must be complete by now and live until execv, which
        // returns only on failure.
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    });
}

ChildProcess::ChildProcess(const std::function<int()>& body) {
    Start({}, [&] {
        // Stays the exit code when body throws; the exception must not travel on into the copied
        // test code.
        int code = 125;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    });
}

ChildProcess::~ChildProcess() {
    End();
    if (output_ >= 0) ::close(output_);
}

void ChildProcess::Start(const ChildStreams& streams, const std::function<void()>& inChild) {
    int pipeEnds[2] = {-1, -1};
    if (streams.pipeOutput && ::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (streams.pipeOutput) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        }
        // Comes after the pipe, so a named output file takes its place.
        RedirectTo(streams.outputFile, STDOUT_FILENO);
        RedirectTo(streams.errorFile, STDERR_FILENO);
        inChild();
        ::_exit(127);
    }
    // With the writing end still open here, ReadLine would never see the end of the output.
    if (streams.pipeOutput) {
        ::close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
}

std::string ChildProcess::ReadLine() {
    std::string line;
    // Reads byte by byte, so nothing after the line end is taken from the pipe.
    for (char c; output_ >= 0 && ::read(output_, &c, 1) == 1 && c != '\n';) line += c;
    return line;
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds deadline) {
    if (pid_ <= 0) return status_;
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
            pid_ = -1;
            return status_;
        }
        // Checked after waitpid, so a zero deadline still asks once.
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return status_;
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
}

int ChildProcess::Kill(int signal) {
    if (pid_ <= 0) return status_;
    ::kill(pid_, signal);
    return Wait();
}

int ChildProcess::End() {
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGTERM);
    if (std::optional<int> status = WaitFor(std::chrono::seconds(5))) return *status;
    return Kill(SIGKILL);
}

int ExitCodeOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }
