/*
 * Runs a program to its end through ChildProcess, redirecting standard input in the child.
 */
#include <fcntl.h>
#include <unistd.h>

#include "testsupport/ChildProcess.h"
#include "testsupport/ProgramRun.h"

int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramFiles& files) {
    ChildProcess child(program, arguments, ChildStreams::ToFiles(files.output, files.error), [&] {
        if (files.input.empty()) return;
        const int input = ::open(files.input.c_str(), O_RDONLY);
        // Leaves the child before the program replaces it, so an unreadable input file shows as
        // exit code 126.
        if (input < 0 || ::dup2(input, STDIN_FILENO) < 0) ::_exit(126);
        ::close(input);
    });
    return ExitCodeOf(child.Wait());
}
