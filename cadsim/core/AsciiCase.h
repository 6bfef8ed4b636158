#pragma once
// Command names, options and table names compare without regard to case, ASCII letters only.
#include <string>
#include <string_view>

inline std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return out;
}
