#pragma once
// The command line and the terminal of a console program. Our texts are UTF-8; Windows hands
// a program its arguments in the ANSI code page and would show our bytes on its console in the
// console's code page, so there both go through Windows' wide (UTF-16) calls. Output that is
// redirected (a file, a pipe) and every other system get the UTF-8 bytes unchanged.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments after the program's name, UTF-8; on Windows read from the wide command line,
// since main's argv has already lost what the ANSI code page cannot hold.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// While it lives, std::cout and std::cerr that are a Windows console write through the wide
// console calls; nothing changes elsewhere. Put back (and flushed) when it ends.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

// How many of the bytes written so far end on a whole character: a character whose bytes came
// in two writes is shown once it is complete. Bytes that start no character count as whole.
std::size_t WholeCharactersLength(std::string_view utf8);

}  // namespace platform
