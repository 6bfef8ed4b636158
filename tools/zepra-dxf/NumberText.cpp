/*
 * Appends a double through std::to_chars; 32 characters hold any shortest form.
 */
#include "NumberText.h"

#include <charconv>

void AppendShortest(std::string& out, double value) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    out.append(text, r.ptr);
}
