#pragma once
// cadsim's log: one JSON object a line, for each call it served and each event of its user.
// Read afresh at every question, since cadsim goes on writing it.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class CadsimLog {
public:
    explicit CadsimLog(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    std::string Text() const;
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    // How many lines hold fragment.
    long Count(std::string_view fragment) const;
    // The text once it holds fragment; cadsim's user answers in their own time. Gives up
    // after deadline and returns the text as it is then.
    std::string TextShowing(std::string_view fragment, std::chrono::milliseconds deadline) const;

    // text as the log writes it inside a JSON string (quotes and CR escaped).
    static std::string AsLogged(std::string_view text);

private:
    std::string path_;
};
