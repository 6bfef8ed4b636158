/*
 * Turns log events into single JSON lines for the sink. Event fills a JsonLine, whose Raw joins
 * the members; strings are escaped and long values cut on the way, and Write passes on the closed
 * object.
 */
#include "cadsim/EventLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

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

std::string JsonText(std::string_view text) {
    if (text.size() <= kLoggedTextBytes) return JsonString(text);
    std::size_t end = kLoggedTextBytes;
    // Back to the start of the character that the cut would split (at most three bytes).
    for (int i = 0; i < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++i) --end;
    return "{\"cut\":" + JsonString(text.substr(0, end)) + ",\"bytes\":" + std::to_string(text.size()) + "}";
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
    // The body starts as "{", so a longer one already holds a member and needs a comma.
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
    // to_chars ignores the locale and adds no terminator, so the string is built up to result.ptr.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void EventLog::Event(std::string_view what, std::string_view detail) const {
    JsonLine line;
    line.Text("event", what);
    if (!detail.empty()) line.Text("text", detail);
    Write(line);
}
