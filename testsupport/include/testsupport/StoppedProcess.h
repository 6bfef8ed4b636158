#pragma once
// A process held with SIGSTOP while the object lives: it keeps its sockets and answers nothing,
// as a hung program does.
#include <signal.h>
#include <sys/types.h>

class StoppedProcess {
public:
    explicit StoppedProcess(pid_t pid) : pid_(pid) { kill(pid_, SIGSTOP); }
    ~StoppedProcess() { kill(pid_, SIGCONT); }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

private:
    pid_t pid_;
};
