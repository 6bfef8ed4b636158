#pragma once
// How the scene file writes a name (of a layer, of a named view) on a line among numbers: in
// double quotes, a quote as \", a backslash as \\, a control character as \u and four
// upper-case hex digits, everything else as it is. One written form for every UTF-8 text, so a
// name reads back exactly and a file written from what was read is the same file.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// What is wrong with a written name, in words for the user (without the line).
class NameTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name in its written form; nullopt when it is not UTF-8.
std::optional<std::string> WrittenName(std::string_view name);

// Reads the written name that starts at line[position] and moves position past its closing
// quote. Throws NameTextError for a missing quote, an escape other than the three, a raw
// control character or text that is not UTF-8.
std::string ReadWrittenName(std::string_view line, std::size_t& position);

// C0 controls, DEL and the C1 controls: what would break a line or hide in a name.
bool IsControlCharacter(char32_t c);

// Characters (code points) of a UTF-8 name, as the limits on a name count them.
std::size_t NameLength(std::string_view utf8);
