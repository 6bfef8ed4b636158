#pragma once
// A file opened for reading only when it is a regular file of bounded size. A pipe (FIFO)
// would block the open until some writer came, and a device such as /dev/zero never ends: a
// reader that takes whatever a path names would hang or run out of memory on them.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform {

// The error of a path that names something other than a regular file or a folder.
std::error_code NotARegularFileError();

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct RegularFile {
    std::unique_ptr<std::FILE, FileCloser> file;
    std::uintmax_t size = 0;  // when it was opened
};

// The file open for reading ("rb"), or nullopt and the reason: the system's, is_a_directory for
// a folder, NotARegularFileError for a pipe or a device, file_too_large beyond maxBytes. Never
// waits for a writer.
std::optional<RegularFile> OpenRegularFile(std::string_view utf8Path, std::uintmax_t maxBytes, std::error_code& error);

}  // namespace platform
