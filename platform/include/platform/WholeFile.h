#pragma once
// Files read and written whole, by their UTF-8 path. Failures carry the system's reason.
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The bytes of the file; nullopt and the reason when it cannot be read (a folder cannot).
std::optional<std::string> ReadWholeFile(std::string_view utf8Path, std::error_code& error);

// Creates or truncates the file and writes bytes into it; false and the reason when that fails.
bool WriteWholeFile(std::string_view utf8Path, std::string_view bytes, std::error_code& error);

}  // namespace platform
