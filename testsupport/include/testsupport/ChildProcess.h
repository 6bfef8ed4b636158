#pragma once
// A program, or a function of the test, run in a process of its own. The process is always
// ended when the object goes (asked with SIGTERM, killed when it will not go), so that no
// test leaves one behind.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where a child's standard output and error go; by default they stay the test's own.
struct ChildStreams {
    bool pipeOutput = false;  // read with ChildProcess::ReadLine
    std::string outputFile, errorFile;

    static ChildStreams PipedOutput() { return {true, {}, {}}; }
    static ChildStreams ToFiles(std::string output, std::string error) {
        return {false, std::move(output), std::move(error)};
    }
};

class ChildProcess {
public:
    // Runs program with arguments. beforeStart runs in the child after the streams are set,
    // just before the program replaces it.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, ChildStreams streams = {},
                 const std::function<void()>& beforeStart = {});
    // Runs body in a copy of the test process; what it returns is the exit code.
    explicit ChildProcess(const std::function<int()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The next line of the piped output without its line end; empty at the end of the output.
    std::string ReadLine();

    // The wait status (as waitpid gives it) once the process has ended; none when it still
    // runs at the deadline.
    std::optional<int> WaitFor(std::chrono::milliseconds deadline);
    // Waits for the end, however long; returns the wait status.
    int Wait();
    // Sends signal and waits for the end; returns the wait status.
    int Kill(int signal);
    // SIGTERM, and SIGKILL when the process has not gone within five seconds; returns the
    // wait status. Does nothing but return it once the process has ended.
    int End();

private:
    void Start(const ChildStreams& streams, const std::function<void()>& inChild);

    pid_t pid_ = -1;
    int status_ = -1;
    int output_ = -1;
};

// The exit code of a wait status; -1 when the process did not exit by itself (a signal).
int ExitCodeOf(int waitStatus);
