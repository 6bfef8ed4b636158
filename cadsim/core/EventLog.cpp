/*
 * Builds the JSON text of log lines: strings are escaped, numbers formatted, and key-value pairs
 * appended to a JsonLine through calls that can be chained. Event is the short form for a line
 * with a name and an optional detail, which is left out when empty.
 */
#include "cadsim/EventLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // Only control bytes need the numeric escape; bytes from 0x80 pass unchanged, so UTF-8
            // text stays whole.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
    // A body longer than one character already holds a pair, so a comma must separate the next.
    if (body_.size() > 1) body_ += ",";
    body_ += JsonString(key);
    body_ += ":";
    body_ += json;
    return *this;
}

std::string JsonNumber(double value) {
    // JSON has no number for these; a text keeps the line valid and still says what came.
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char text[64];
    // to_chars ignores the locale and gives the shortest text that reads back as the same value.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void EventLog::Event(std::string_view what, std::string_view detail) const {
    JsonLine line;
    line.Text("event", what);
    if (!detail.empty()) line.Text("text", detail);
    Write(line);
}
