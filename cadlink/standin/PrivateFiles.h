#pragma once
// Small text files inside the private folder, written whole or not at all.
#include <filesystem>
#include <optional>
#include <string>

namespace standin {

// Writes through a temporary file and a rename, so that a reader never sees half a file.
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);
// The first line of a regular file (no link followed); nullopt when it cannot be read.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path);
// Opens path (made when missing, no link followed) and locks it for as long as the returned
// descriptor stays open, released by the system even when the process is killed; -1 when
// another process holds the lock. Throws AutomationError when the file cannot be opened.
int LockFile(const std::filesystem::path& path);

}  // namespace standin
