/*
 * Turns a number into text as a double, at most 24 characters.
 */
#include "NumberText.h"

#include <charconv>

void AppendShortest(std::string& out, long double value) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, static_cast<double>(value));
    out.append(text, r.ptr);
}
