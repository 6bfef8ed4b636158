/*
 * Answers questions about the log by reading the whole file again through Text each time, so no
 * state is kept between calls and an answer can change from one call to the next.
 */
#include "testsupport/CadsimLog.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "testsupport/FileBytes.h"

std::string CadsimLog::Text() const { return ReadBytes(path_); }

// A last line still without its line end is returned too.
std::vector<std::string> CadsimLog::Lines() const {
    std::vector<std::string> lines;
    std::istringstream stream(Text());
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Searches the text as a whole, while Count looks inside single lines and counts a line once
// however often it holds the fragment.
bool CadsimLog::Contains(std::string_view fragment) const { return Text().find(fragment) != std::string::npos; }

long CadsimLog::Count(std::string_view fragment) const {
    const std::vector<std::string> lines = Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// Reads at least once, even with a deadline of zero, then again every 100 ms.
std::string CadsimLog::TextShowing(std::string_view fragment, std::chrono::milliseconds deadline) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string text = Text();
    while (text.find(fragment) == std::string::npos && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        text = Text();
    }
    return text;
}

std::string CadsimLog::AsLogged(std::string_view text) {
    std::string json;
    for (char c : text) {
        if (c == '"') {
            json += "\\\"";
        } else if (c == '\r') {
            json += "\\r";
        } else {
            json += c;
        }
    }
    return json;
}
