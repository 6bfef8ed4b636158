#pragma once
// Windows-1252, the code page of a Western Windows: what stands in for a code page that an
// older file does not name, and the form of an unmarked text file brought over from Windows.
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Replaces out with the UTF-8 form of bytes. The five bytes that 1252 leaves unassigned
// become the C1 controls of the same value, as on Windows, so every byte survives a read and a
// write.
void Utf8FromWindows1252(std::string_view bytes, std::string& out);
// nullopt when the text holds a character that 1252 has no byte for.
std::optional<std::string> Windows1252FromUtf8(std::string_view utf8);

}  // namespace text
