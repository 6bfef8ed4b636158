#pragma once
// A program of the build run to its end as a user runs it from a shell, but with no shell in
// between: each argument reaches it as it is (UTF-8, spaces and all), its standard input comes
// from a file and its output and error go to files, when named.
#include <string>
#include <vector>

struct ProgramFiles {
    std::string input, output, error;
};

// The exit code: 127 when the program cannot be started (as a shell says), -1 when it did not
// exit by itself. On Windows a start that wine fails before the program runs is tried again
// (StartTestProcess).
int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramFiles& files);

// A command line split as a shell splits it: at spaces outside double quotes, the quotes
// dropped. Enough for the tests' own lines, which hold no quote inside an argument.
std::vector<std::string> ShellWords(const std::string& line);
