#pragma once
// Files read and written whole, by their UTF-8 path. Failures carry the system's reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// What a whole file read into memory may hold unless its reader says otherwise: far beyond
// any file of ours, and still well inside the memory of a desktop.
inline constexpr std::uintmax_t kWholeFileLimit = std::uintmax_t{1} << 30;

// The bytes of the file; nullopt and the reason when it cannot be read: a folder, a pipe or a
// device (see RegularFile.h), a file of more than maxBytes.
std::optional<std::string> ReadWholeFile(std::string_view utf8Path, std::error_code& error,
                                         std::uintmax_t maxBytes = kWholeFileLimit);

// Creates or truncates the file and writes bytes into it; false and the reason when that fails.
bool WriteWholeFile(std::string_view utf8Path, std::string_view bytes, std::error_code& error);

}  // namespace platform
