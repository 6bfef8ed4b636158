#pragma once
// The stand-in CAD's log: one JSON object a line, so that tests can see exactly what the
// client sent (command texts as received, a carriage return as \r) and what the CAD did.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

std::string JsonString(std::string_view text);
// A logged value longer than this is cut: no client can make a line as long as its request.
inline constexpr std::size_t kLoggedTextBytes = 4096;
// A value as JSON: a string, or when longer than kLoggedTextBytes its beginning (whole characters
// only) and its length, {"cut":"beginning","bytes":length}.
std::string JsonText(std::string_view text);
// Shortest text that reads back as the same double, with a decimal point; NaN and the
// infinities, which JSON lacks, as the texts "NaN", "Infinity" and "-Infinity".
std::string JsonNumber(double value);

// Builds one flat JSON object; values are given as JSON text or through the helpers.
class JsonLine {
public:
    JsonLine& Raw(std::string_view key, std::string_view json);
    JsonLine& Text(std::string_view key, std::string_view value) { return Raw(key, JsonText(value)); }
    JsonLine& Number(std::string_view key, double value) { return Raw(key, JsonNumber(value)); }
    std::string Result() const { return body_ + "}"; }

private:
    std::string body_ = "{";
};

class EventLog {
public:
    using Sink = std::function<void(const std::string& line)>;
    explicit EventLog(Sink sink = {}) : sink_(std::move(sink)) {}
    void Write(const JsonLine& line) const {
        if (sink_) sink_(line.Result());
    }
    // {"event":what,"text":detail}
    void Event(std::string_view what, std::string_view detail = {}) const;

private:
    Sink sink_;
};
